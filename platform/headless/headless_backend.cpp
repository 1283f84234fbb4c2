// The headless backend: the picture without a window, a key queue filled by
// the test, and a virtual clock that only Delay, clock readings and the test
// move, so that a run is the same every time.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/quietpolls.h"

namespace {

constexpr int KEY_QUEUE_CAPACITY = 65536;
constexpr uint64_t NOON_MILLISECONDS = 12ull * 60 * 60 * 1000;  // the clock after a reset
constexpr uint64_t DAY_MILLISECONDS = 24ull * 60 * 60 * 1000;
constexpr uint32_t DEFAULT_CLOCK_STEP = 10;
constexpr int TITLE_CAPACITY = 128;

struct QueuedKey {
  int key;               // what ReadKey returns
  uint64_t releaseTime;  // virtual milliseconds from which the key is visible
  PointerPress press;    // where, for KEY_POINTER
};

QueuedKey keyQueue[KEY_QUEUE_CAPACITY];  // ring buffer of pending keys
int keyHead = 0;                          // index of the next key, 0..capacity-1
int keyCount = 0;                         // keys pending, 0..capacity
PointerPress lastPress{};                 // the press of the last KEY_POINTER read
uint64_t holdUntil = 0;                   // release time given to newly pushed keys
uint64_t virtualClock = NOON_MILLISECONDS;  // milliseconds since midnight of the first day
uint32_t clockStep = DEFAULT_CLOCK_STEP;  // advance per GetTimeOfDay
bool captureFrames = false;               // Delay stores the picture first
int capturedFrames = 0;                   // Delays seen while capturing (may exceed the cap)
uint8_t frames[HEADLESS_MAX_FRAMES][SCREEN_HEIGHT][SCREEN_WIDTH];  // the first captured pictures
HeadlessTone tones[HEADLESS_MAX_TONES];  // the first tones sounded
int toneCount = 0;                        // tones started (may exceed the cap)
bool toneSounding = false;                // the last tone has not ended yet
bool failDisplay = false;                 // OpenDisplay reports no display
char displayTitle[TITLE_CAPACITY] = "";   // last title given to the display
std::string capturedStdout;
std::string capturedStderr;

const QueuedKey& HeadKey() { return keyQueue[keyHead]; }

void PopKey() {
  keyHead = (keyHead + 1) % KEY_QUEUE_CAPACITY;
  --keyCount;
}

void CopyTitle(const char* title) {
  std::strncpy(displayTitle, title ? title : "", TITLE_CAPACITY - 1);
  displayTitle[TITLE_CAPACITY - 1] = '\0';
}

}  // namespace

// ---- Console services ----

int ReadKey() {
  if (keyCount == 0) QuitFromOutside();  // the test's keys ran out
  const QueuedKey head = HeadKey();
  if (head.releaseTime > virtualClock) virtualClock = head.releaseTime;  // wait for it
  PopKey();
  if (head.key == KEY_POINTER) lastPress = head.press;
  return head.key;
}

PointerPress LastPointerPress() { return lastPress; }

bool KeyPressed() { return keyCount > 0 && HeadKey().releaseTime <= virtualClock; }

void Delay(uint32_t milliseconds) {
  if (captureFrames) {
    if (capturedFrames < HEADLESS_MAX_FRAMES)
      std::memcpy(frames[capturedFrames], frameBuffer, sizeof frameBuffer);
    ++capturedFrames;
  }
  virtualClock += milliseconds;
}

// Returns the current virtual time, then moves the clock on by one step so
// that a loop waiting for the clock always ends.
void GetTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  const uint64_t ofDay = virtualClock % DAY_MILLISECONDS;
  hours = static_cast<uint16_t>(ofDay / 3600000);
  minutes = static_cast<uint16_t>(ofDay / 60000 % 60);
  seconds = static_cast<uint16_t>(ofDay / 1000 % 60);
  hundredths = static_cast<uint16_t>(ofDay % 1000 / 10);
  virtualClock += clockStep;
}

// No turn here: the ordinary polls, the virtual clock stepping as in GetTimeOfDay.
bool KeyPressedWithoutTurn() { return KeyPressed(); }
int ReadWaitingKey() { return ReadKey(); }
void GetTimeOfDayWithoutTurn(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  GetTimeOfDay(hours, minutes, seconds, hundredths);
}
void TakeDueTurn() {}

void NoSound() {
  if (!toneSounding) return;
  toneSounding = false;
  if (toneCount > HEADLESS_MAX_TONES) return;
  HeadlessTone& tone = tones[toneCount - 1];
  tone.lengthMilliseconds = virtualClock - tone.startMilliseconds;
  tone.ended = true;
}

void Sound(uint32_t hertz) {
  NoSound();
  if (toneCount < HEADLESS_MAX_TONES) tones[toneCount] = HeadlessTone{hertz, virtualClock, 0, false};
  ++toneCount;
  toneSounding = true;
}

void EndProcess(int code) { throw HeadlessRunEnded{code}; }

void WriteStdout(const char* text) { capturedStdout += text ? text : ""; }
void WriteStderr(const char* text) { capturedStderr += text ? text : ""; }

int OpenDisplay(const char* title) {
  if (failDisplay) return GR_NOT_DETECTED;
  CopyTitle(title);
  return GR_OK;
}

void CloseDisplay() {}
const char* DisplayErrorText() { return ""; }
void SetDisplayTitle(const char* title) { CopyTitle(title); }

// ---- Test controls ----

void HeadlessReset() {
  keyHead = 0;
  keyCount = 0;
  lastPress = PointerPress{};
  holdUntil = 0;
  virtualClock = NOON_MILLISECONDS;
  clockStep = DEFAULT_CLOCK_STEP;
  captureFrames = false;
  capturedFrames = 0;
  std::memset(frames, 0, sizeof frames);
  toneCount = 0;
  toneSounding = false;
  failDisplay = false;
  displayTitle[0] = '\0';
  capturedStdout.clear();
  capturedStderr.clear();
  std::memset(frameBuffer, BLACK, sizeof frameBuffer);
  GraphDefaults();
}

namespace {

void PushQueued(const QueuedKey& queued) {
  if (keyCount == KEY_QUEUE_CAPACITY) {
    // A test that queues more keys than this is itself wrong; say so loudly.
    std::fputs("headless key queue overflow\n", stderr);
    std::abort();
  }
  keyQueue[(keyHead + keyCount) % KEY_QUEUE_CAPACITY] = queued;
  ++keyCount;
}

}  // namespace

void HeadlessPushKey(int key) { PushQueued(QueuedKey{key, holdUntil, PointerPress{}}); }

void HeadlessPushPress(int downX, int downY, int upX, int upY) {
  const PointerPress press{static_cast<int16_t>(downX), static_cast<int16_t>(downY), static_cast<int16_t>(upX),
                           static_cast<int16_t>(upY)};
  PushQueued(QueuedKey{KEY_POINTER, holdUntil, press});
}

void HeadlessPushTap(int x, int y) { HeadlessPushPress(x, y, x, y); }

void HeadlessPushKeys(const char* keys) {
  for (const char* key = keys; key && *key; ++key) HeadlessPushKey(static_cast<unsigned char>(*key));
}

void HeadlessPushExtended(int scanCode) {
  HeadlessPushKey(0);
  HeadlessPushKey(scanCode);
}

void HeadlessHoldKeysFor(uint32_t milliseconds) { holdUntil = virtualClock + milliseconds; }
int HeadlessKeysWaiting() { return keyCount; }
void HeadlessSetClockStep(uint32_t milliseconds) { clockStep = milliseconds; }
uint64_t HeadlessVirtualMilliseconds() { return virtualClock; }
void HeadlessAdvanceClock(uint32_t milliseconds) { virtualClock += milliseconds; }
void HeadlessCaptureFrames(bool on) { captureFrames = on; }
int HeadlessCapturedFrameCount() { return capturedFrames; }

const uint8_t* HeadlessCapturedFrame(int index) {
  if (index < 0 || index >= HEADLESS_MAX_FRAMES || index >= capturedFrames) return nullptr;
  return &frames[index][0][0];
}

int HeadlessToneCount() { return toneCount; }

const HeadlessTone* HeadlessToneAt(int index) {
  if (index < 0 || index >= HEADLESS_MAX_TONES || index >= toneCount) return nullptr;
  return &tones[index];
}

void HeadlessFailDisplay(bool fail) { failDisplay = fail; }
const char* HeadlessWindowTitle() { return displayTitle; }
const char* HeadlessStdout() { return capturedStdout.c_str(); }
const char* HeadlessStderr() { return capturedStderr.c_str(); }
