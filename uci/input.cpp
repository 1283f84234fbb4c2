#include "uci/input.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "engine/fixedtext.h"
#include "platform/console.h"

namespace {

// Bytes read but not yet taken as commands, in arrival order. During a
// search the urgent lines are taken out wherever they stand; the others stay
// in place for the command loop, so that nothing is lost or reordered, up
// to HOLD_CAPACITY bytes. Beyond it the other lines are dropped, so that the
// rest of the buffer always has room to read: a GUI that keeps writing must
// never keep "stop" or "isready" from being seen.
constexpr int32_t RAW_CAPACITY = 1 << 20;
// Room left for reading during a search: the unfinished last line (shorter
// than INPUT_LINE_CAPACITY) and at least as much again of new bytes.
constexpr int32_t HOLD_CAPACITY = RAW_CAPACITY - 2 * INPUT_LINE_CAPACITY;
constexpr uint64_t PROGRESS_INTERVAL_MS = 1000;  // between two progress lines of a search
constexpr int STANDARD_INPUT = 0;
constexpr int WAIT_FOREVER = -1;
constexpr int NO_WAIT = 0;
constexpr int32_t FIRST_WORD_BYTES = 32;  // the urgent commands are told by their first word
constexpr char DROPPED_LINE_MARK = 0;     // opens the marker line left by a dropped line

char raw[RAW_CAPACITY];            // raw[rawStart..rawEnd): unread bytes
int32_t rawStart = 0;              // 0..rawEnd
int32_t rawEnd = 0;                // 0..RAW_CAPACITY
int32_t scannedEnd = 0;            // rawStart..rawEnd: complete lines before it are sorted and held
bool skippingLongLine = false;     // incoming bytes up to the next line end are dropped
bool inputEnded = false;           // standard input reached its end (or failed)
bool lastLineDropped = false;      // the line nextCommandLine gave last was too long (its first word only)

bool searching = false;        // between beginSearchInput and endSearchInput
SearchInput searchMode;        // how the running search meets its input
bool stopKey = false;          // a space is waiting for the search
bool stopSeen = false;         // "stop" arrived (or the input ended and stopped it) during this search
bool droppedReported = false;  // this search has said that lines beyond HOLD_CAPACITY were dropped
uint64_t lastProgress = 0;     // MonotonicMilliseconds of the last progress line (or the search's start)

void reportLongLine() {
  FixedText text;
  text.append("info string line too long (more than ").appendInt(INPUT_LINE_CAPACITY - 1).append(" characters), ignored\n");
  WriteStdout(text.c_str());
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The first line end (LF or CR) in raw[from..rawEnd), or nullptr.
const char* findLineEnd(int32_t from) {
  const size_t length = static_cast<size_t>(rawEnd - from);
  const char* newline = static_cast<const char*>(std::memchr(raw + from, '\n', length));
  const size_t before = newline != nullptr ? static_cast<size_t>(newline - (raw + from)) : length;
  const char* carriageReturn = static_cast<const char*>(std::memchr(raw + from, '\r', before));
  return carriageReturn != nullptr ? carriageReturn : newline;
}

// The first word of text[0..length) (blanks before it passed over), at most
// FIRST_WORD_BYTES of it, into word.
void copyFirstWord(const char* text, int32_t length, char word[FIRST_WORD_BYTES + 1]) {
  int32_t at = 0;
  while (at < length && (text[at] == ' ' || text[at] == '\t')) ++at;
  int32_t size = 0;
  while (at < length && size < FIRST_WORD_BYTES && text[at] != ' ' && text[at] != '\t' && !isLineEnd(text[at]))
    word[size++] = text[at++];
  word[size] = 0;
}

// Removes raw[from..to) and closes the gap.
void cut(int32_t from, int32_t to) {
  std::memmove(raw + from, raw + to, static_cast<size_t>(rawEnd - to));
  rawEnd -= to - from;
}

// Drops the bytes of an over-long line as they come, and starts dropping
// when the unfinished last line has grown beyond the capacity. The dropped
// line leaves a marker line in its place, a zero byte and its first word,
// so that the command loop learns of it in order (input zeros are blanks
// by then, see readMore).
void dropLongLines(int32_t newFrom) {
  if (skippingLongLine) {
    const char* end = findLineEnd(newFrom);
    if (end == nullptr) {
      rawEnd = newFrom;
      return;
    }
    cut(newFrom, static_cast<int32_t>(end - raw) + 1);
    skippingLongLine = false;
  }
  int32_t lastStart = rawEnd;
  while (lastStart > rawStart && !isLineEnd(raw[lastStart - 1])) --lastStart;
  if (rawEnd - lastStart >= INPUT_LINE_CAPACITY) {
    char word[FIRST_WORD_BYTES + 1];
    copyFirstWord(raw + lastStart, rawEnd - lastStart, word);
    const int32_t size = static_cast<int32_t>(std::strlen(word));
    raw[lastStart] = DROPPED_LINE_MARK;
    std::memcpy(raw + lastStart + 1, word, static_cast<size_t>(size));
    raw[lastStart + 1 + size] = '\n';
    rawEnd = lastStart + size + 2;
    skippingLongLine = true;
  }
}

// Reads more bytes, waiting at most `timeout` milliseconds for them (-1:
// until they come). Keeps what is unread.
void readMore(int timeout) {
  if (inputEnded) return;
  if (rawStart > 0) {
    std::memmove(raw, raw + rawStart, static_cast<size_t>(rawEnd - rawStart));
    rawEnd -= rawStart;
    scannedEnd -= rawStart;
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
    skippingLongLine = false;
    return;
  }
  const int32_t newFrom = rawEnd;
  rawEnd += static_cast<int32_t>(got);
  // A zero byte would end the line early for the command loop; as a blank
  // it is just bad input, and zeros are left to mark dropped lines.
  for (int32_t i = newFrom; i < rawEnd; ++i)
    if (raw[i] == 0) raw[i] = ' ';
  dropLongLines(newFrom);
}

// Takes the first line out of the raw bytes; at the end of the input the
// unterminated rest counts as a line. A line too long to take (marked on
// arrival, or complete in one read) is answered with an info string and
// given as its first word alone, with lastLineDropped set.
bool takeLine(char out[INPUT_LINE_CAPACITY]) {
  const char* end = findLineEnd(rawStart);
  if (end == nullptr && !(inputEnded && rawEnd > rawStart)) return false;
  const int32_t length = end != nullptr ? static_cast<int32_t>(end - (raw + rawStart)) : rawEnd - rawStart;
  const int32_t next = rawStart + length + (end != nullptr ? 1 : 0);
  lastLineDropped = length >= INPUT_LINE_CAPACITY || (length > 0 && raw[rawStart] == DROPPED_LINE_MARK);
  if (lastLineDropped) {
    reportLongLine();
    const int32_t skip = raw[rawStart] == DROPPED_LINE_MARK ? 1 : 0;
    copyFirstWord(raw + rawStart + skip, length - skip, out);
  } else {
    std::memcpy(out, raw + rawStart, static_cast<size_t>(length));
    out[length] = 0;
  }
  rawStart = next;
  if (scannedEnd < rawStart) scannedEnd = rawStart;
  return true;
}

void reportDroppedLines() {
  if (droppedReported) return;
  droppedReported = true;
  WriteStdout("info string too many commands wait for the search to end; the ones that follow are dropped\n");
}

// Sorts the lines that have arrived since the last look, during a search:
// isready is answered, stop and quit act, ponderhit ends the pondering of a
// ponder search; the other lines are held while they fit, dropped beyond.
void sortArrivedLines() {
  for (;;) {
    const char* end = findLineEnd(scannedEnd);
    if (end == nullptr && !(inputEnded && rawEnd > scannedEnd)) break;
    const int32_t lineEnd = end != nullptr ? static_cast<int32_t>(end - raw) : rawEnd;
    const int32_t next = lineEnd + (end != nullptr ? 1 : 0);
    const int32_t length = lineEnd - scannedEnd;
    char first[FIRST_WORD_BYTES + 1] = {};  // enough of the line to read its first word
    const int32_t copied = length < FIRST_WORD_BYTES ? length : FIRST_WORD_BYTES;
    std::memcpy(first, raw + scannedEnd, static_cast<size_t>(copied));
    const bool shortLine = length < INPUT_LINE_CAPACITY;
    if (shortLine && firstWordIs(first, "isready")) {
      WriteStdout("readyok\n");
    } else if (shortLine && firstWordIs(first, "stop")) {
      stopKey = true;
      stopSeen = true;
    } else if (shortLine && firstWordIs(first, "quit")) {
      EndProcess(0);
    } else if (shortLine && firstWordIs(first, "ponderhit")) {
      if (searchMode.pondering) {
        searchMode.pondering = false;
        ponderHit();
      }
    } else if (next - rawStart > HOLD_CAPACITY) {
      reportDroppedLines();
    } else {
      scannedEnd = next;  // held in place for the command loop
      continue;
    }
    cut(scannedEnd, next);
  }
  if (inputEnded && (searchMode.infinite || searchMode.timed || searchMode.pondering) && !stopSeen) {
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
  for (;;) {
    if (takeLine(out)) return true;
    if (inputEnded) return false;
    readMore(WAIT_FOREVER);
  }
}

void beginSearchInput(const SearchInput& mode) {
  searching = true;
  searchMode = mode;
  stopKey = false;
  stopSeen = false;
  droppedReported = false;
  lastProgress = mode.start;
}

void endSearchInput() {
  searching = false;
  searchMode = SearchInput{};
  stopKey = false;
}

// Steps: 1. what has arrived; 2. the deadline, as "stop" would; 3. a
// progress line once a second has passed since the last.
void pollSearchInput(uint64_t now) {
  if (!searching) return;
  // 1.
  readMore(NO_WAIT);
  sortArrivedLines();
  // 2.
  if (searchMode.deadline != 0 && now >= searchMode.deadline) stopKey = true;
  // 3.
  if (searchMode.progress && now - lastProgress >= PROGRESS_INTERVAL_MS) {
    lastProgress = now;
    reportSearchProgress();
  }
}

bool commandLineDropped() { return lastLineDropped; }

void timeSearchInput(uint64_t deadline) {
  searchMode.timed = true;
  searchMode.deadline = deadline;
}

bool stopKeyWaiting() { return stopKey; }

bool takeStopKey() {
  const bool was = stopKey;
  stopKey = false;
  return was;
}

bool stopArrived() { return stopSeen; }

// What has arrived already is sorted first: a stop or isready may be
// waiting in the buffer, and nothing more may ever come.
void waitForStop() {
  sortArrivedLines();
  while (!stopSeen && !inputEnded && (searchMode.infinite || searchMode.pondering)) {
    readMore(WAIT_FOREVER);
    sortArrivedLines();
  }
}
