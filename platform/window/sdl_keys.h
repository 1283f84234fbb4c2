// Translation of SDL keyboard events into the console's key codes. Kept free
// of any window state so that it can be checked without a display.
#pragma once
#include <SDL2/SDL_keycode.h>

#include <cstdint>

#include "platform/keys.h"

// Keys produced by one event: a plain key is one code, an extended key the
// pair 0 and its scan code.
struct TranslatedKeys {
  int count;    // 0, 1 or 2
  int keys[2];  // codes in the order ReadKey delivers them
};

constexpr int FIRST_PRINTABLE = 32;
constexpr int LAST_PRINTABLE = 126;

// Ctrl held as a command modifier, not as part of AltGr (which some
// systems report as Ctrl with Alt).
inline bool IsControlChord(uint16_t modifiers) {
  return (modifiers & KMOD_CTRL) && !(modifiers & (KMOD_ALT | KMOD_MODE));
}

// F11 and Alt+Enter switch the window between full screen and its window
// size; they belong to the window, not to the program, and give no key.
inline bool IsFullScreenToggle(SDL_Keycode symbol, uint16_t modifiers) {
  if (symbol == SDLK_F11) return true;
  const bool enter = symbol == SDLK_RETURN || symbol == SDLK_RETURN2 || symbol == SDLK_KP_ENTER;
  return enter && (modifiers & KMOD_ALT) && !(modifiers & (KMOD_CTRL | KMOD_MODE));
}

// The keys a key-down event gives. Printable characters come from text
// input instead (so that they follow the keyboard layout) and give nothing
// here, except Ctrl with a letter, which gives 1..26.
inline TranslatedKeys TranslateKeyDown(SDL_Keycode symbol, uint16_t modifiers) {
  const auto plain = [](int key) { return TranslatedKeys{1, {key, 0}}; };
  const auto extended = [](int scan) { return TranslatedKeys{2, {0, scan}}; };
  if (IsControlChord(modifiers) && symbol >= SDLK_a && symbol <= SDLK_z)
    return plain(static_cast<int>(symbol - SDLK_a) + 1);
  // F1..F10 have consecutive scan codes.
  if (symbol >= SDLK_F1 && symbol <= SDLK_F10) return extended(SCAN_F1 + static_cast<int>(symbol - SDLK_F1));
  // The keypad's cursor keys, when Num Lock leaves them cursor keys.
  const bool keypadMovesCursor = !(modifiers & KMOD_NUM);
  switch (symbol) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return plain(KEY_ENTER);
    case SDLK_ESCAPE: return plain(KEY_ESCAPE);
    case SDLK_BACKSPACE: return plain(KEY_BACKSPACE);
    case SDLK_TAB: return plain(KEY_TAB);
    case SDLK_UP: return extended(SCAN_UP);
    case SDLK_DOWN: return extended(SCAN_DOWN);
    case SDLK_LEFT: return extended(SCAN_LEFT);
    case SDLK_RIGHT: return extended(SCAN_RIGHT);
    case SDLK_HOME: return extended(SCAN_HOME);
    case SDLK_END: return extended(SCAN_END);
    case SDLK_PAGEUP: return extended(SCAN_PAGE_UP);
    case SDLK_PAGEDOWN: return extended(SCAN_PAGE_DOWN);
    case SDLK_INSERT: return extended(SCAN_INSERT);
    case SDLK_DELETE: return extended(SCAN_DELETE);
    default: break;
  }
  if (keypadMovesCursor) {
    switch (symbol) {
      case SDLK_KP_8: return extended(SCAN_UP);
      case SDLK_KP_2: return extended(SCAN_DOWN);
      case SDLK_KP_4: return extended(SCAN_LEFT);
      case SDLK_KP_6: return extended(SCAN_RIGHT);
      case SDLK_KP_7: return extended(SCAN_HOME);
      case SDLK_KP_1: return extended(SCAN_END);
      case SDLK_KP_9: return extended(SCAN_PAGE_UP);
      case SDLK_KP_3: return extended(SCAN_PAGE_DOWN);
      case SDLK_KP_0: return extended(SCAN_INSERT);
      case SDLK_KP_PERIOD: return extended(SCAN_DELETE);
      default: break;
    }
  }
  return TranslatedKeys{0, {0, 0}};
}

// Printable ASCII characters of a text-input event (UTF-8), at most capacity
// of them; other characters have no key code and are left out. Text typed
// with a Ctrl chord is left out too: the key-down event already gave it.
inline int TranslateTextInput(const char* text, uint16_t modifiers, int* keys, int capacity) {
  if (!text || IsControlChord(modifiers)) return 0;
  int count = 0;
  for (const char* at = text; *at && count < capacity; ++at) {
    const int byte = static_cast<unsigned char>(*at);
    if (byte >= FIRST_PRINTABLE && byte <= LAST_PRINTABLE) keys[count++] = byte;
  }
  return count;
}
