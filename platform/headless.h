// Controls of the headless backend, for tests: a key queue that tests fill,
// a virtual clock that Delay and the clock readings advance, frames captured
// at each Delay (the pictures' PNG files: platform/png.h).
#pragma once
#include <cstdint>
#include "platform/graphics.h"

// Thrown by EndProcess in the headless backend so that a test can run the
// whole program in-process and then look at what it left behind.
struct HeadlessRunEnded {
  int exitCode;
};

// Clears the key queue, the virtual clock (set to 12:00:00.00), the
// captured frames and the display state.
void HeadlessReset();
// Appends keys to the queue. Extended keys are written as 0 followed by
// their scan code, exactly as ReadKey delivers them.
void HeadlessPushKey(int key);
void HeadlessPushKeys(const char* keys);
void HeadlessPushExtended(int scanCode);
// Appends a pointer press, in picture points: ReadKey gives KEY_POINTER for
// it, and LastPointerPress its points. A tap goes down and up at one point.
void HeadlessPushPress(int downX, int downY, int upX, int upY);
void HeadlessPushTap(int x, int y);
// The next pushed keys become visible only once the virtual clock has
// passed this many milliseconds from now.
void HeadlessHoldKeysFor(uint32_t milliseconds);
int HeadlessKeysWaiting();  // keys queued, held ones included
// Milliseconds that each clock reading advances the virtual clock (default 10).
void HeadlessSetClockStep(uint32_t milliseconds);
// Virtual time in milliseconds since midnight (43,200,000 after a reset);
// it keeps counting past midnight, GetTimeOfDay wraps it.
uint64_t HeadlessVirtualMilliseconds();
void HeadlessAdvanceClock(uint32_t milliseconds);
// When true, each Delay first stores a copy of the picture.
void HeadlessCaptureFrames(bool on);
int HeadlessCapturedFrameCount();
const uint8_t* HeadlessCapturedFrame(int index);  // rows of SCREEN_WIDTH indices
constexpr int HEADLESS_MAX_FRAMES = 16;
// Tones sounded since the last reset, in virtual time: Sound starts one,
// NoSound or the next Sound ends it. A tone still sounding has no length yet.
struct HeadlessTone {
  uint32_t hertz;
  uint64_t startMilliseconds;   // virtual clock at Sound
  uint64_t lengthMilliseconds;  // virtual time until it ended
  bool ended;
};
constexpr int HEADLESS_MAX_TONES = 256;
int HeadlessToneCount();                 // tones recorded (may exceed the cap)
const HeadlessTone* HeadlessToneAt(int index);  // nullptr past the recorded ones
// Whether OpenDisplay should fail, to test the no-display path.
void HeadlessFailDisplay(bool fail);
const char* HeadlessWindowTitle();
// Standard output and standard error captured since the last reset.
const char* HeadlessStdout();
const char* HeadlessStderr();
