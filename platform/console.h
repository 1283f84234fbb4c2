// Console services of the platform layer: keys, delays, the time of day,
// process end, and standard output. One backend is linked into each program.
#pragma once
#include <cstdint>

// Blocks until a key arrives. An extended key gives 0 and then its scan code
// on the next call; the codes are in platform/keys.h.
//
// A pointer press (a mouse button, a pen or a finger) arrives among the keys,
// in the order it happened, as the one code KEY_POINTER (platform/keys.h),
// which is no character and no scan code: a reader that compares characters
// takes it for a key without a meaning. LastPointerPress then tells where it
// was. Only the display's press reader (display/pointerkeys.h) and the
// searches' polls give it a meaning.
int ReadKey();
// True when a key (or the second half of an extended key) or a press is waiting.
bool KeyPressed();

// One press, in points of the program's own 640x480 picture: the backend has
// taken its scaling and the borders around the picture away. It is reported
// when it comes up: a tap has both points alike, a drag has them apart. A
// press that goes down outside the picture is not reported; the point where
// it comes up may lie outside it (then below 0 or past the picture's edge).
struct PointerPress {
  int16_t downX;
  int16_t downY;
  int16_t upX;
  int16_t upY;
};
// The press of the last KEY_POINTER that ReadKey returned (all zero before one).
PointerPress LastPointerPress();
// Pauses for the given milliseconds; the picture is shown first.
void Delay(uint32_t milliseconds);
// Starts a square-wave tone of the given frequency in hertz; it sounds until
// NoSound or the next Sound. The classic edition's tones are made of Sound,
// a pause and NoSound.
void Sound(uint32_t hertz);
void NoSound();
// Local time of day; hundredths are the milliseconds divided by 10.
void GetTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths);

// Ends the process with the given code. Never returns.
[[noreturn]] void EndProcess(int code);
// Provided by the program: ends the run the way Esc does. The backend calls
// it when the user closes the window, on SIGINT or SIGTERM, and (headless)
// when the keys of a test run out while the program waits for one.
[[noreturn]] void QuitFromOutside();

void WriteStdout(const char* text);
void WriteStderr(const char* text);

// Opens the display for InitGraph; returns a GraphResult code.
int OpenDisplay(const char* title);
void CloseDisplay();
// Why the last OpenDisplay failed, in the backend's words; "" when it
// has nothing to add to the GraphResult code.
const char* DisplayErrorText();
void SetDisplayTitle(const char* title);

// Writes straight to the process's standard error, never captured by a
// backend: for a report that must reach whoever runs the program even under
// the headless backend (a failed consistency check).
void ReportFault(const char* text);
