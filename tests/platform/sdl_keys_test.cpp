// Translation of the window's keyboard events into console key codes.
#include "platform/window/sdl_keys.h"

#include <gtest/gtest.h>

namespace {

// Feeds tables of SDL key symbols, modifier masks and text to the keyboard translation and
// compares the codes that come out. A key press can reach the program by two routes: key-down
// events give control and extended codes, and text input gives printable characters. The tables
// check that each route stays silent where the other delivers, so that one press is not reported
// twice. A third check decides which presses belong to the window.
struct KeyDownCase {
  const char* name;
  SDL_Keycode symbol;
  uint16_t modifiers;
  TranslatedKeys expected;
};

TEST(SdlKeysTest, KeyDownGivesPlainAndExtendedCodes) {
  // An extended key yields two codes, 0 and then its own, so Up is 0, 72. Ctrl with a letter
  // yields the letter's place in the alphabet: C gives 3 and Z gives 26, with or without Num Lock.
  const KeyDownCase cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, {1, {13, 0}}},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, {1, {13, 0}}},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, {1, {27, 0}}},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, {1, {8, 0}}},
      {"Tab", SDLK_TAB, KMOD_NONE, {1, {9, 0}}},
      {"Up", SDLK_UP, KMOD_NONE, {2, {0, 72}}},
      {"Left", SDLK_LEFT, KMOD_NONE, {2, {0, 75}}},
      {"Right", SDLK_RIGHT, KMOD_NONE, {2, {0, 77}}},
      {"Down", SDLK_DOWN, KMOD_NONE, {2, {0, 80}}},
      {"F1", SDLK_F1, KMOD_NONE, {2, {0, 59}}},
      {"F8", SDLK_F8, KMOD_NONE, {2, {0, 66}}},
      {"F10", SDLK_F10, KMOD_NONE, {2, {0, 68}}},
      {"F11 has no code", SDLK_F11, KMOD_NONE, {0, {0, 0}}},
      {"Home", SDLK_HOME, KMOD_NONE, {2, {0, 71}}},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, {2, {0, 73}}},
      {"End", SDLK_END, KMOD_NONE, {2, {0, 79}}},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, {2, {0, 81}}},
      {"Insert", SDLK_INSERT, KMOD_NONE, {2, {0, 82}}},
      {"Delete", SDLK_DELETE, KMOD_NONE, {2, {0, 83}}},
      {"Ctrl-A", SDLK_a, KMOD_LCTRL, {1, {1, 0}}},
      {"Ctrl-C", SDLK_c, KMOD_RCTRL, {1, {3, 0}}},
      {"Ctrl-Z", SDLK_z, KMOD_LCTRL | KMOD_NUM, {1, {26, 0}}},
      {"Ctrl-Alt-C is no chord", SDLK_c, KMOD_LCTRL | KMOD_LALT, {0, {0, 0}}},
      {"letter comes as text", SDLK_c, KMOD_NONE, {0, {0, 0}}},
      {"plus comes as text", SDLK_PLUS, KMOD_LSHIFT, {0, {0, 0}}},
      {"space comes as text", SDLK_SPACE, KMOD_NONE, {0, {0, 0}}},
      {"keypad 8 without Num Lock", SDLK_KP_8, KMOD_NONE, {2, {0, 72}}},
      {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM, {0, {0, 0}}},
      {"keypad period without Num Lock", SDLK_KP_PERIOD, KMOD_NONE, {2, {0, 83}}},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, {0, {0, 0}}},
  };
  for (const KeyDownCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TranslatedKeys got = TranslateKeyDown(c.symbol, c.modifiers);
    // The count must match before the loop uses it as its bound. Slots beyond the count are not
    // compared, so their zeros in the table are only filler.
    ASSERT_EQ(got.count, c.expected.count);
    for (int i = 0; i < got.count; ++i) EXPECT_EQ(got.keys[i], c.expected.keys[i]);
  }
}

// F11 and Alt+Enter belong to the window; plain Enter and AltGr+Enter (as
// Ctrl+Alt on some systems) still reach the program.
TEST(SdlKeysTest, FullScreenToggleKeys) {
  // The modifier mask carries lock states along with held keys. The rows with KMOD_NUM fail if the
  // whole mask is compared instead of the Alt and Ctrl bits.
  const struct {
    const char* name;
    SDL_Keycode symbol;
    uint16_t modifiers;
    bool toggles;
  } cases[] = {
      {"F11", SDLK_F11, KMOD_NONE, true},
      {"F11 with Num Lock", SDLK_F11, KMOD_NUM, true},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
      {"right Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT | KMOD_NUM, true},
      {"Enter", SDLK_RETURN, KMOD_NONE, false},
      {"Ctrl+Alt+Enter", SDLK_RETURN, KMOD_LCTRL | KMOD_LALT, false},
      {"Alt+Backspace", SDLK_BACKSPACE, KMOD_LALT, false},
      {"F10", SDLK_F10, KMOD_NONE, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFullScreenToggle(c.symbol, c.modifiers), c.toggles) << c.name;
}

TEST(SdlKeysTest, TextInputGivesPrintableCharactersOnly) {
  const struct {
    const char* text;
    uint16_t modifiers;
    const char* expected;
  } cases[] = {
      {"+", KMOD_LSHIFT, "+"},
      {"a", KMOD_NONE, "a"},
      {" ", KMOD_NONE, " "},
      {"~", KMOD_MODE, "~"},             // AltGr on many layouts
      {"@", KMOD_LCTRL | KMOD_LALT, "@"}, // AltGr reported as Ctrl+Alt
      {"c", KMOD_LCTRL, ""},             // Ctrl-C already came as 3
      {"\xc3\xa9x", KMOD_NONE, "x"},     // no code for an accented letter
      {"", KMOD_NONE, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int keys[8] = {};
    // The return value tells how many slots were filled. The accented letter is two UTF-8 bytes,
    // c3 a9, and both must be skipped so that only the x after them remains.
    const int count = TranslateTextInput(c.text, c.modifiers, keys, 8);
    std::string got;
    for (int i = 0; i < count; ++i) got += static_cast<char>(keys[i]);
    EXPECT_EQ(got, c.expected);
  }
  int keys[2];
  EXPECT_EQ(TranslateTextInput("abcdef", KMOD_NONE, keys, 2), 2);  // never beyond the capacity
}

}  // namespace
