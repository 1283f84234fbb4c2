// The web backend: the program runs in a page. The picture goes into the
// page's 640x480 canvas (the page scales it crisp with its 4:3 aspect kept),
// keys come from the page's keyboard events and its key strip, the clock is
// the page's, and the classic edition's tones are Web Audio square waves.
// The page's side of all this is platform/web/kalto_web.js.
//
// The program is an ordinary C++ loop, and a page may not block: ReadKey and
// Delay suspend the program through Asyncify and resume it when a key event
// or a timer resolves the wait, so an idle page runs nothing at all. A
// search, which polls KeyPressed and the clock, hands the page a turn now
// and then (YIELD_INTERVAL_MS), so that the picture of its progress is shown
// and the space bar is seen. Its plies at and below the horizon poll
// without a turn (platform/quietpolls.h) and the turn they find due comes at
// the next generation above: Asyncify then instruments only the few plies
// above the horizon, which costs the search far less of its speed.
// Files are the emscripten file system's; the page keeps the program's
// folder in the browser's IndexedDB and stores it again after every write.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/localtime.h"
#include "platform/quietpolls.h"

// The page's side (platform/web/kalto_web.js). The three waits suspend the
// program (they are Asyncify imports); the others return at once.
extern "C" {
void kalto_web_wait_key();               // until a key waits in the page's queue
void kalto_web_sleep(uint32_t milliseconds);  // a timer of the page
void kalto_web_yield();                  // one turn of the page's event loop, no timer
int kalto_web_take_key();                // the next queued key code, -1 when none
int kalto_web_key_waiting();             // 1 when a key waits
void kalto_web_present(const uint8_t* rgba);  // the picture, SCREEN_WIDTH x SCREEN_HEIGHT x 4 bytes
void kalto_web_title(const char* title);
void kalto_web_sound(uint32_t hertz);    // 0 ends the tone
void kalto_web_write(int stream, const char* text);  // 1 standard output, 2 standard error
void kalto_web_end(int code);            // the run is over: the page says so and stores the files
// The points of the press whose KEY_POINTER kalto_web_take_key has just
// given, into four 16-bit picture coordinates (down x, y, up x, y).
void kalto_web_take_press(int16_t* points);
}

namespace {

constexpr int RGBA_BYTES = 4;
constexpr uint8_t OPAQUE = 255;
constexpr double YIELD_INTERVAL_MS = 25;   // a polling program lets the page run this often
constexpr double FRAME_INTERVAL_MS = 16;   // at most about 60 presents a second while polling
constexpr int STANDARD_OUTPUT_STREAM = 1;
constexpr int STANDARD_ERROR_STREAM = 2;
// The umask of a Linux login: files the program creates are its user's to
// read and write and everyone's to read.
constexpr mode_t PAGE_UMASK = S_IWGRP | S_IWOTH;

// emscripten's C library starts with a umask of 0777, under which a file the
// program makes with its mode taken from the umask (a position file written
// through FileReplace) would keep no permission bits and could then never be
// read or written again. Set before main, since every file comes after.
struct PageUmask {
  PageUmask() { umask(PAGE_UMASK); }
} pageUmask;

uint8_t shownPicture[SCREEN_HEIGHT][SCREEN_WIDTH];          // frameBuffer as last presented
uint8_t pageRgba[SCREEN_HEIGHT][SCREEN_WIDTH][RGBA_BYTES];  // what the canvas gets
bool displayOpen = false;       // OpenDisplay ran and CloseDisplay has not
bool presentedOnce = false;     // shownPicture holds a real picture
double lastPresentMs = 0;       // page clock at the last present check
double lastYieldMs = 0;         // page clock when the page last had a turn
bool turnDue = false;           // a poll without a turn found the page's turn due
PointerPress lastPress{};       // the press of the last KEY_POINTER read

// Sends the picture to the canvas when it differs from the one shown.
void Present() {
  if (!displayOpen) return;
  lastPresentMs = emscripten_get_now();
  if (presentedOnce && std::memcmp(shownPicture, frameBuffer, sizeof shownPicture) == 0) return;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const uint8_t* rgb = PALETTE_RGB[frameBuffer[y][x] & (PALETTE_SIZE - 1)];
      uint8_t* pixel = pageRgba[y][x];
      pixel[0] = rgb[0];
      pixel[1] = rgb[1];
      pixel[2] = rgb[2];
      pixel[3] = OPAQUE;
    }
  }
  kalto_web_present(&pageRgba[0][0][0]);
  std::memcpy(shownPicture, frameBuffer, sizeof shownPicture);
  presentedOnce = true;
}

// What every polling call does: show the picture at the frame rate, and
// give the page a turn at the yield interval.
void ServicePage() {
  const double now = emscripten_get_now();
  if (now - lastPresentMs >= FRAME_INTERVAL_MS) Present();
  if (now - lastYieldMs >= YIELD_INTERVAL_MS) {
    kalto_web_yield();
    lastYieldMs = emscripten_get_now();
    turnDue = false;
  }
}

}  // namespace

// ---- Console services ----

int ReadKey() {
  while (!kalto_web_key_waiting()) {
    Present();
    kalto_web_wait_key();
    lastYieldMs = emscripten_get_now();
  }
  return ReadWaitingKey();
}

PointerPress LastPointerPress() { return lastPress; }

bool KeyPressed() {
  ServicePage();
  return kalto_web_key_waiting() != 0;
}

// The page's queue and clock as they stand, without its turn: nothing here
// suspends, so a search that polls only through these needs no Asyncify
// below it. Keys reach the queue only during the page's turns, which the
// next KeyPressed, GetTimeOfDay or TakeDueTurn gives.
bool KeyPressedWithoutTurn() {
  if (!turnDue) turnDue = emscripten_get_now() - lastYieldMs >= YIELD_INTERVAL_MS;
  return kalto_web_key_waiting() != 0;
}

int ReadWaitingKey() {
  const int key = kalto_web_take_key();
  if (key == KEY_POINTER) {
    int16_t points[4] = {0, 0, 0, 0};
    kalto_web_take_press(points);
    lastPress = PointerPress{points[0], points[1], points[2], points[3]};
  }
  return key;
}

void GetTimeOfDayWithoutTurn(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  ReadLocalTimeOfDay(hours, minutes, seconds, hundredths);
}

void TakeDueTurn() {
  if (!turnDue) return;
  turnDue = false;
  ServicePage();  // which has nothing to do if a wait gave the page its turn since
}

void Delay(uint32_t milliseconds) {
  Present();
  kalto_web_sleep(milliseconds);
  lastYieldMs = emscripten_get_now();
}

void Sound(uint32_t hertz) { kalto_web_sound(hertz); }
void NoSound() { kalto_web_sound(0); }

void GetTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  ServicePage();
  GetTimeOfDayWithoutTurn(hours, minutes, seconds, hundredths);
}

// The page stays: it shows the last picture and that the run has ended.
void EndProcess(int code) {
  Present();
  kalto_web_sound(0);
  kalto_web_end(code);
  emscripten_force_exit(code);
  __builtin_unreachable();
}

void WriteStdout(const char* text) { kalto_web_write(STANDARD_OUTPUT_STREAM, text ? text : ""); }
void WriteStderr(const char* text) { kalto_web_write(STANDARD_ERROR_STREAM, text ? text : ""); }

// ---- Display ----

int OpenDisplay(const char* title) {
  displayOpen = true;
  presentedOnce = false;
  SetDisplayTitle(title);
  return GR_OK;
}

void CloseDisplay() {
  Present();
  displayOpen = false;
}

const char* DisplayErrorText() { return ""; }

void SetDisplayTitle(const char* title) { kalto_web_title(title ? title : ""); }
