// The window backend: SDL2 shows the picture in a resizable window, scaled
// to fit with its aspect kept (exact blocks at whole multiples), turns
// keyboard events into the console's key queue, and waits for keys and
// delays by blocking on events, never by spinning.
// The picture goes straight into the window's own pixel surface (shared
// memory on X11), with no renderer: a 640x480 picture of 16 colours needs no
// GL stack, its threads or its memory. Only the rows that changed since the
// last present are scaled and sent again.
// Closing the window, SIGINT, SIGTERM and SIGHUP (the terminal went away) end
// the run through QuitFromOutside at the next call that waits for or polls
// the keyboard or the clock. SIGXFSZ is ignored: a write beyond the file size
// limit then fails, and the program reports it as any failed write.
// Tones are square waves queued to SDL's audio device, which is opened at
// the first Sound only (a program that never sounds never opens it); without
// an audio device a tone is silently nothing.
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/localtime.h"
#include "platform/quietpolls.h"
#include "platform/window/picture_scaling.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/square_wave.h"

namespace {

constexpr int KEY_QUEUE_CAPACITY = 256;       // keys typed ahead of the program
constexpr uint32_t WAIT_SLICE_MS = 100;       // longest block, so a signal is seen promptly
constexpr uint64_t FRAME_INTERVAL_MS = 16;    // at most about 60 presents a second
constexpr uint64_t SERVICE_INTERVAL_MS = 5;   // polling callers pump events this often
constexpr int ERROR_TEXT_CAPACITY = 256;
constexpr int TEXT_KEYS_PER_EVENT = 32;       // SDL's text-input event holds up to 32 bytes

SDL_Window* window = nullptr;
bool sdlStarted = false;                      // SDL_Init succeeded and SDL_Quit is still due
char displayError[ERROR_TEXT_CAPACITY] = "";  // SDL's reason for the last failed open

int keyQueue[KEY_QUEUE_CAPACITY];             // ring buffer of typed keys
PointerPress keyPresses[KEY_QUEUE_CAPACITY];  // beside each KEY_POINTER of keyQueue: its press
int keyHead = 0;                              // index of the next key, 0..capacity-1
int keyCount = 0;                             // keys waiting, 0..capacity
PointerPress lastPress{};                     // the press of the last KEY_POINTER taken
bool pointerDown = false;                     // the left button (or a finger) went down on the picture
int16_t pointerDownX = 0;                     // where, in picture points
int16_t pointerDownY = 0;

uint8_t shownPicture[SCREEN_HEIGHT][SCREEN_WIDTH];  // frameBuffer as last presented
bool presentedOnce = false;                   // shownPicture holds a real picture
bool exposed = false;                         // the window needs painting again
int paintedWidth = 0;                         // window surface size at the last present, pixels
int paintedHeight = 0;
uint64_t lastPresentMs = 0;                   // SDL ticks of the last present
uint64_t lastServiceMs = 0;                   // SDL ticks of the last event pump

volatile std::sig_atomic_t signalReceived = 0;  // set by SIGINT, SIGTERM or SIGHUP
bool closeRequested = false;                  // the user closed the window
bool quitDelivered = false;                   // QuitFromOutside has been called
uint16_t keyDownModifiers = 0;                // modifiers of the last key-down, for its text

// Audio: one mono device of signed 16-bit samples, fed by queueing (no
// callback); a sounding tone is topped up whenever the program waits or polls.
constexpr int AUDIO_SAMPLE_RATE = 44100;
constexpr int AUDIO_BUFFER_SAMPLES = 512;          // the device's own buffer: about 12 ms
constexpr uint32_t TONE_QUEUE_AHEAD_SAMPLES = AUDIO_SAMPLE_RATE / 5;  // 200 ms: more than one wait slice
constexpr int TONE_CHUNK_SAMPLES = 2205;           // 50 ms per top-up
SDL_AudioDeviceID audioDevice = 0;                 // 0 until the first Sound opens it
bool audioStarted = false;                         // the audio subsystem is initialised
bool audioUnavailable = false;                     // opening failed once: tones stay silent
int audioRate = AUDIO_SAMPLE_RATE;                 // the rate the device accepted
uint32_t toneHertz = 0;                            // the tone sounding now, 0 for none
uint64_t toneSamplesQueued = 0;                    // samples of this tone queued so far

void OnTerminatingSignal(int) { signalReceived = 1; }

bool OpenAudio() {
  if (audioDevice != 0) return true;
  if (audioUnavailable) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    audioUnavailable = true;
    return false;
  }
  audioStarted = true;
  SDL_AudioSpec wanted;
  SDL_zero(wanted);
  wanted.freq = AUDIO_SAMPLE_RATE;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = AUDIO_BUFFER_SAMPLES;
  wanted.callback = nullptr;  // samples are queued
  SDL_AudioSpec obtained;
  audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audioDevice == 0) {
    audioUnavailable = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted = false;
    return false;
  }
  audioRate = obtained.freq;
  SDL_PauseAudioDevice(audioDevice, 0);
  return true;
}

// Queues more of the sounding tone while less than TONE_QUEUE_AHEAD_SAMPLES wait.
void KeepToneQueued() {
  if (audioDevice == 0 || toneHertz == 0) return;
  int16_t chunk[TONE_CHUNK_SAMPLES];
  while (SDL_GetQueuedAudioSize(audioDevice) / sizeof(int16_t) < TONE_QUEUE_AHEAD_SAMPLES) {
    RenderSquareWave(chunk, TONE_CHUNK_SAMPLES, toneHertz, static_cast<uint32_t>(audioRate), toneSamplesQueued);
    if (SDL_QueueAudio(audioDevice, chunk, sizeof chunk) != 0) return;
    toneSamplesQueued += TONE_CHUNK_SAMPLES;
  }
}

void CloseAudio() {
  if (audioDevice != 0) SDL_CloseAudioDevice(audioDevice);
  audioDevice = 0;
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted = false;
  toneHertz = 0;
}

XErrorHandler previousXErrorHandler = nullptr;  // Xlib's own: reports the error and ends the process

// SDL wakes its own event wait by sending an event to the window over a
// second connection to the X server. When the server gets to that event
// only after the window is gone (Esc closes it at once; a busy server), it
// answers BadWindow, and Xlib's default handler would end the run with code
// 1 while it closes. An event for a window that no longer exists has
// nothing to deliver: that error is dropped, every other one handled as
// before.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  return previousXErrorHandler ? previousXErrorHandler(display, error) : 0;
}

void InstallXErrorHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  previousXErrorHandler = XSetErrorHandler(OnXError);  // before SDL, which keeps it as the one it passes on to
}

void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnTerminatingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: an interrupted wait returns at once
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}

// Ends the run once when the window was closed or a signal came.
void CheckOutsideEnd() {
  if (quitDelivered || !(signalReceived || closeRequested)) return;
  quitDelivered = true;  // the program's exit may itself read the clock
  QuitFromOutside();
}

void QueueKey(int key, const PointerPress& press = PointerPress{}) {
  if (keyCount == KEY_QUEUE_CAPACITY) return;  // typed too far ahead: the key is lost
  const int at = (keyHead + keyCount) % KEY_QUEUE_CAPACITY;
  keyQueue[at] = key;
  keyPresses[at] = press;
  ++keyCount;
}

int TakeKey() {
  const int key = keyQueue[keyHead];
  if (key == KEY_POINTER) lastPress = keyPresses[keyHead];
  keyHead = (keyHead + 1) % KEY_QUEUE_CAPACITY;
  --keyCount;
  return key;
}

// The picture point under a window point, through the fit the picture is
// painted with; false on the borders.
bool PictureUnder(int x, int y, int16_t& px, int16_t& py) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  int pictureX = 0;
  int pictureY = 0;
  const bool inside = PicturePointOf(FitPicture(width, height), x, y, pictureX, pictureY);
  px = static_cast<int16_t>(pictureX);
  py = static_cast<int16_t>(pictureY);
  return inside;
}

// The left button, or a finger through SDL's mouse events for touches: a
// press that went down on the picture is queued when it comes up.
void HandleButton(const SDL_MouseButtonEvent& button) {
  if (button.button != SDL_BUTTON_LEFT) return;
  int16_t x = 0;
  int16_t y = 0;
  const bool inside = PictureUnder(button.x, button.y, x, y);
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    pointerDown = inside;
    pointerDownX = x;
    pointerDownY = y;
    return;
  }
  if (!pointerDown) return;
  pointerDown = false;
  QueueKey(KEY_POINTER, PointerPress{pointerDownX, pointerDownY, x, y});
}

// Full screen at the desktop's size, or back to the window as it was; the
// picture is fitted to whichever size results, as after any resize.
void ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  exposed = true;
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closeRequested = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: exposed = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: {
      keyDownModifiers = event.key.keysym.mod;
      if (IsFullScreenToggle(event.key.keysym.sym, event.key.keysym.mod)) {
        if (!event.key.repeat) ToggleFullScreen();
        break;
      }
      const TranslatedKeys translated = TranslateKeyDown(event.key.keysym.sym, event.key.keysym.mod);
      for (int i = 0; i < translated.count; ++i) QueueKey(translated.keys[i]);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
    case SDL_TEXTINPUT: {
      // A key's text follows its key-down, so the chord is judged by the
      // modifiers held at that key-down rather than by the state now.
      int keys[TEXT_KEYS_PER_EVENT];
      const int count = TranslateTextInput(event.text.text, keyDownModifiers, keys, TEXT_KEYS_PER_EVENT);
      for (int i = 0; i < count; ++i) QueueKey(keys[i]);
      break;
    }
    default: break;
  }
}

// Handles every pending event, first waiting up to waitMs for one.
void PumpEvents(uint32_t waitMs) {
  if (!window) return;
  SDL_Event event;
  if (waitMs > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(waitMs))) HandleEvent(event);
  while (SDL_PollEvent(&event)) HandleEvent(event);
  lastServiceMs = SDL_GetTicks64();
}

// Picture rows first..last (inclusive) that differ from what was last
// presented; false when none does.
bool ChangedRows(int& first, int& last) {
  first = 0;
  while (first < SCREEN_HEIGHT && std::memcmp(shownPicture[first], frameBuffer[first], SCREEN_WIDTH) == 0) ++first;
  if (first == SCREEN_HEIGHT) return false;
  last = SCREEN_HEIGHT - 1;
  while (last > first && std::memcmp(shownPicture[last], frameBuffer[last], SCREEN_WIDTH) == 0) --last;
  return true;
}

// Paints the window surface: all of it after an exposure, a resize or at the
// first present, otherwise the band of window rows that shows the picture
// rows that changed.
void Present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window);  // a new one after every resize
  if (!surface) return;
  const PictureFit fit = FitPicture(surface->w, surface->h);
  // A surface of another size is a new one, whatever events have come yet.
  const bool whole = exposed || !presentedOnce || surface->w != paintedWidth || surface->h != paintedHeight;
  int firstRow = 0;
  int lastRow = surface->h - 1;
  if (!whole) {
    int first = 0;
    int last = 0;
    if (!ChangedRows(first, last)) return;
    firstRow = fit.y + FirstRowShowing(first, fit.height);
    lastRow = fit.y + FirstRowShowing(last + 1, fit.height) - 1;
  }
  if (firstRow <= lastRow) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    uint32_t colours[PALETTE_SIZE];
    for (int i = 0; i < PALETTE_SIZE; ++i)
      colours[i] = SDL_MapRGB(surface->format, PALETTE_RGB[i][0], PALETTE_RGB[i][1], PALETTE_RGB[i][2]);
    PaintWindowRows(frameBuffer, colours, SDL_MapRGB(surface->format, 0, 0, 0), static_cast<uint8_t*>(surface->pixels),
                    surface->pitch, surface->format->BytesPerPixel, surface->w, surface->h, fit, firstRow, lastRow);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
      SDL_UpdateWindowSurface(window);
    } else {
      const SDL_Rect band{fit.x, firstRow, fit.width, lastRow - firstRow + 1};
      SDL_UpdateWindowSurfaceRects(window, &band, 1);
    }
  }
  std::memcpy(shownPicture, frameBuffer, sizeof shownPicture);
  paintedWidth = surface->w;
  paintedHeight = surface->h;
  presentedOnce = true;
  exposed = false;
  lastPresentMs = SDL_GetTicks64();
}

// Shows the picture if it changed or the window needs painting; unless
// forced (the program is about to block), not more often than the frame rate.
void PresentIfDue(bool force) {
  if (!window) return;
  if (!force && SDL_GetTicks64() - lastPresentMs < FRAME_INTERVAL_MS) return;
  Present();
}

// What every polling call does: take in events now and then, show the
// picture when due, and end the run if asked from outside.
void ServiceWindow() {
  CheckOutsideEnd();
  KeepToneQueued();
  if (window && SDL_GetTicks64() - lastServiceMs >= SERVICE_INTERVAL_MS) {
    PumpEvents(0);
    PresentIfDue(false);
  }
  CheckOutsideEnd();
}

uint64_t MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

void ShutDownSdl() {
  CloseAudio();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (sdlStarted) SDL_Quit();
  sdlStarted = false;
}

bool IsScreenlessDriver(const char* driver) {
  return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

// The picture's own size, or the largest 4:3 size the screen's usable area
// holds when that is smaller.
PictureFit FirstWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || (usable.w >= SCREEN_WIDTH && usable.h >= SCREEN_HEIGHT))
    return PictureFit{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  const PictureFit fit = FitPicture(usable.w, usable.h);
  if (fit.width == 0) return PictureFit{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  return fit;
}

int FailOpen() {
  std::snprintf(displayError, sizeof displayError, "%s", SDL_GetError());
  ShutDownSdl();
  return GR_NOT_DETECTED;
}

}  // namespace

// ---- Console services ----

int ReadKey() {
  CheckOutsideEnd();
  while (keyCount == 0) {
    KeepToneQueued();
    PresentIfDue(true);
    PumpEvents(WAIT_SLICE_MS);
    CheckOutsideEnd();
    if (!window && keyCount == 0) QuitFromOutside();  // no window, no keyboard: nothing can come
  }
  PresentIfDue(false);
  return TakeKey();
}

bool KeyPressed() {
  ServiceWindow();
  return keyCount > 0;
}

// The window's turn suspends nothing: these are the ordinary polls.
bool KeyPressedWithoutTurn() { return KeyPressed(); }
int ReadWaitingKey() { return ReadKey(); }
void GetTimeOfDayWithoutTurn(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  GetTimeOfDay(hours, minutes, seconds, hundredths);
}
void TakeDueTurn() {}

PointerPress LastPointerPress() { return lastPress; }

void Delay(uint32_t milliseconds) {
  CheckOutsideEnd();
  PresentIfDue(true);
  const uint64_t deadline = MonotonicMs() + milliseconds;
  for (;;) {
    const uint64_t now = MonotonicMs();
    if (now >= deadline) break;
    const uint64_t left = deadline - now;
    const uint32_t slice = left < WAIT_SLICE_MS ? static_cast<uint32_t>(left) : WAIT_SLICE_MS;
    KeepToneQueued();
    if (window) {
      PumpEvents(slice);
      if (exposed) Present();
    } else {
      const timespec pause{0, static_cast<long>(slice) * 1000000L};
      nanosleep(&pause, nullptr);
    }
    CheckOutsideEnd();
  }
}

// A new tone replaces what is still queued of the previous one.
void Sound(uint32_t hertz) {
  if (!OpenAudio()) return;
  SDL_ClearQueuedAudio(audioDevice);
  toneHertz = hertz;
  toneSamplesQueued = 0;
  KeepToneQueued();
}

void NoSound() {
  toneHertz = 0;
  if (audioDevice != 0) SDL_ClearQueuedAudio(audioDevice);
}

void GetTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  ServiceWindow();
  ReadLocalTimeOfDay(hours, minutes, seconds, hundredths);
}

void EndProcess(int code) {
  std::fflush(stdout);
  ShutDownSdl();
  std::exit(code);
}

void WriteStdout(const char* text) {
  std::fputs(text ? text : "", stdout);
  std::fflush(stdout);
}

void WriteStderr(const char* text) {
  std::fputs(text ? text : "", stderr);
  std::fflush(stderr);
}

// ---- Display ----

int OpenDisplay(const char* title) {
  // 1. Our own signal handlers, not SDL's, and the X error handler.
  InstallSignalHandlers();
  InstallXErrorHandler();
  if (window) {
    SetDisplayTitle(title);
    return GR_OK;
  }
  displayError[0] = '\0';
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's own surface, not a texture of a GL renderer behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // 2. The window, resizable, never smaller than the picture unless the
  // screen itself is smaller.
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return FailOpen();
  sdlStarted = true;
  // SDL falls back to drivers without any screen; unless the user chose
  // one of them, that means there is no display to show the picture on.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (driver && IsScreenlessDriver(driver) && !(chosen && std::strcmp(chosen, driver) == 0)) {
    SDL_SetError("no window system found (DISPLAY is not set or cannot be reached)");
    return FailOpen();
  }
  const PictureFit first = FirstWindowSize();
  window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.width,
                            first.height, SDL_WINDOW_RESIZABLE);
  if (!window) return FailOpen();
  SDL_SetWindowMinimumSize(window, first.width, first.height);
  // 3. The surface the picture is painted into.
  if (!SDL_GetWindowSurface(window)) return FailOpen();
  // 4. Printable keys arrive as text, in the user's layout.
  SDL_StartTextInput();
  keyHead = 0;
  keyCount = 0;
  pointerDown = false;
  presentedOnce = false;
  exposed = true;
  return GR_OK;
}

void CloseDisplay() { ShutDownSdl(); }

const char* DisplayErrorText() { return displayError; }

void SetDisplayTitle(const char* title) {
  if (window) SDL_SetWindowTitle(window, title ? title : "");
}
