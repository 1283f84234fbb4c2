#include "uci/input.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "engine/fixedtext.h"
#include "platform/console.h"

namespace {

constexpr int32_t RAW_CAPACITY = 2 * INPUT_LINE_CAPACITY;  // bytes read but not yet made lines
constexpr int32_t HELD_LINES = 16;                          // lines kept for after a search
constexpr int STANDARD_INPUT = 0;
constexpr int WAIT_FOREVER = -1;
constexpr int NO_WAIT = 0;

char raw[RAW_CAPACITY];            // bytes from standard input, raw[rawStart..rawEnd)
int32_t rawStart = 0;              // 0..rawEnd
int32_t rawEnd = 0;                // 0..RAW_CAPACITY
bool skippingLongLine = false;     // the rest of an over-long line is being dropped
bool inputEnded = false;           // standard input reached its end (or failed)

char held[HELD_LINES][INPUT_LINE_CAPACITY];  // ring of lines that arrived during a search
int32_t heldFirst = 0;                       // 0..HELD_LINES-1
int32_t heldCount = 0;                       // 0..HELD_LINES

bool searching = false;        // between beginSearchInput and endSearchInput
bool searchInfinite = false;   // the running search ends only by "stop"
bool stopKey = false;          // a space is waiting for the search
bool stopSeen = false;         // "stop" arrived during this search

void reportLongLine() {
  FixedText text;
  text.append("info string line too long (more than ").appendInt(INPUT_LINE_CAPACITY - 1).append(" characters), ignored\n");
  WriteStdout(text.c_str());
}

// Reads more bytes, waiting at most `timeout` milliseconds for them (-1:
// until they come). Keeps what is unread.
void readMore(int timeout) {
  if (inputEnded) return;
  if (rawStart > 0) {
    std::memmove(raw, raw + rawStart, static_cast<size_t>(rawEnd - rawStart));
    rawEnd -= rawStart;
    rawStart = 0;
  }
  if (rawEnd == RAW_CAPACITY) return;
  pollfd request{STANDARD_INPUT, POLLIN, 0};
  int ready;
  do ready = poll(&request, 1, timeout); while (ready < 0 && errno == EINTR);
  if (ready <= 0) return;
  ssize_t got;
  do got = read(STANDARD_INPUT, raw + rawEnd, static_cast<size_t>(RAW_CAPACITY - rawEnd)); while (got < 0 && errno == EINTR);
  if (got <= 0) {
    inputEnded = true;
    return;
  }
  rawEnd += static_cast<int32_t>(got);
}

// Takes one complete line out of the raw bytes; at the end of the input
// the unterminated rest counts as a line.
bool takeLine(char out[INPUT_LINE_CAPACITY]) {
  for (;;) {
    const char* start = raw + rawStart;
    const int32_t available = rawEnd - rawStart;
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(available)));
    if (skippingLongLine) {
      if (newline == nullptr) {
        rawStart = rawEnd;
        if (inputEnded) skippingLongLine = false;
        return false;
      }
      rawStart += static_cast<int32_t>(newline - start) + 1;
      skippingLongLine = false;
      continue;
    }
    int32_t length;
    if (newline != nullptr) {
      length = static_cast<int32_t>(newline - start);
    } else if (available >= INPUT_LINE_CAPACITY) {
      // No line end within the capacity: drop this line up to its end.
      reportLongLine();
      rawStart = rawEnd;
      skippingLongLine = true;
      return false;
    } else if (inputEnded && available > 0) {
      length = available;
    } else {
      return false;
    }
    if (length >= INPUT_LINE_CAPACITY) {
      reportLongLine();
      rawStart += length + (newline != nullptr ? 1 : 0);
      continue;
    }
    std::memcpy(out, start, static_cast<size_t>(length));
    out[length] = 0;
    if (length > 0 && out[length - 1] == '\r') out[length - 1] = 0;
    rawStart += length + (newline != nullptr ? 1 : 0);
    return true;
  }
}

// Sorts the lines that have arrived during a search, keeping the order of
// the held ones. A front end that sends more than HELD_LINES commands into
// one search is told that the surplus is dropped.
void sortArrivedLines() {
  static char line[INPUT_LINE_CAPACITY];
  while (takeLine(line)) {
    if (firstWordIs(line, "isready")) {
      WriteStdout("readyok\n");
    } else if (firstWordIs(line, "stop")) {
      stopKey = true;
      stopSeen = true;
    } else if (firstWordIs(line, "quit")) {
      EndProcess(0);
    } else if (heldCount == HELD_LINES) {
      WriteStdout("info string too many commands during the search, one ignored\n");
    } else {
      std::memcpy(held[(heldFirst + heldCount) % HELD_LINES], line, INPUT_LINE_CAPACITY);
      ++heldCount;
    }
  }
  if (inputEnded && searchInfinite && !stopSeen) {
    stopKey = true;
    stopSeen = true;
  }
}

}  // namespace

bool firstWordIs(const char* line, const char* word) {
  while (*line == ' ' || *line == '\t') ++line;
  const size_t length = std::strlen(word);
  if (std::strncmp(line, word, length) != 0) return false;
  const char after = line[length];
  return after == 0 || after == ' ' || after == '\t' || after == '\r';
}

bool nextCommandLine(char out[INPUT_LINE_CAPACITY]) {
  if (heldCount > 0) {
    std::memcpy(out, held[heldFirst], INPUT_LINE_CAPACITY);
    heldFirst = (heldFirst + 1) % HELD_LINES;
    --heldCount;
    return true;
  }
  for (;;) {
    if (takeLine(out)) return true;
    if (inputEnded) return false;
    readMore(WAIT_FOREVER);
  }
}

void beginSearchInput(bool infinite) {
  searching = true;
  searchInfinite = infinite;
  stopKey = false;
  stopSeen = false;
}

void endSearchInput() {
  searching = false;
  searchInfinite = false;
  stopKey = false;
}

void pollSearchInput() {
  if (!searching) return;
  readMore(NO_WAIT);
  sortArrivedLines();
}

bool stopKeyWaiting() { return stopKey; }

bool takeStopKey() {
  const bool was = stopKey;
  stopKey = false;
  return was;
}

bool stopArrived() { return stopSeen; }

void waitForStop() {
  while (!stopSeen && !inputEnded) {
    readMore(WAIT_FOREVER);
    sortArrivedLines();
  }
}
