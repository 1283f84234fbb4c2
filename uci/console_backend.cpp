// The console backend of kalto-uci: no window and no keyboard. Drawing goes
// to the shared picture, which nobody shows. The keyboard that the search
// polls is standard input: a "stop" line is the space bar (see uci/input.h).
// Output is written straight to the file descriptors, so that every line
// reaches the GUI at once and nothing is left in a buffer at exit.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/localtime.h"
#include "platform/quietpolls.h"
#include "uci/console_backend.h"
#include "uci/input.h"

namespace {

constexpr int STANDARD_OUTPUT = 1;
constexpr int STANDARD_ERROR = 2;
constexpr char SPACE_KEY = ' ';
constexpr long NANOSECONDS_PER_MILLISECOND = 1000000;
constexpr long MILLISECONDS_PER_SECOND = 1000;

void writeAll(int descriptor, const char* text) {
  if (text == nullptr) return;
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(descriptor, text, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the reader is gone; nothing else to do
    text += written;
    left -= static_cast<size_t>(written);
  }
}

}  // namespace

// The search reads a key only after KeyPressed said one is there; a caller
// that asks anyway waits for "stop" (or the end of the input).
int ReadKey() {
  if (!stopKeyWaiting()) waitForStop();
  takeStopKey();
  return SPACE_KEY;
}

bool KeyPressed() {
  pollSearchInput(MonotonicMilliseconds());
  return stopKeyWaiting();
}

// A UCI engine has no pointer: ReadKey never gives KEY_POINTER.
PointerPress LastPointerPress() { return PointerPress{}; }

void Delay(uint32_t milliseconds) {
  timespec pause{static_cast<time_t>(milliseconds / MILLISECONDS_PER_SECOND),
                 static_cast<long>(milliseconds % MILLISECONDS_PER_SECOND) * NANOSECONDS_PER_MILLISECOND};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// A UCI engine has no speaker.
void Sound(uint32_t) {}
void NoSound() {}

void GetTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  ReadLocalTimeOfDay(hours, minutes, seconds, hundredths);
}

// The input poll suspends nothing: these are the ordinary polls.
bool KeyPressedWithoutTurn() { return KeyPressed(); }
int ReadWaitingKey() { return ReadKey(); }
void GetTimeOfDayWithoutTurn(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  GetTimeOfDay(hours, minutes, seconds, hundredths);
}
void TakeDueTurn() {}

uint64_t MonotonicMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * MILLISECONDS_PER_SECOND +
         static_cast<uint64_t>(now.tv_nsec / NANOSECONDS_PER_MILLISECOND);
}

void EndProcess(int code) { std::_Exit(code); }

void WriteStdout(const char* text) { writeAll(STANDARD_OUTPUT, text); }
void WriteStderr(const char* text) { writeAll(STANDARD_ERROR, text); }

// There is no window: the picture exists only in memory.
int OpenDisplay(const char*) { return GR_OK; }
void CloseDisplay() {}
const char* DisplayErrorText() { return ""; }
void SetDisplayTitle(const char*) {}
