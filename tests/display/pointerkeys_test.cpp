// The edges of what a press means: the board's first and last pixels, the
// grid lines, and points just off the board, the menu and the seconds. The
// keys are written out as a keyboard user would type them from a1.
#include "display/pointerkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/board.h"
#include "platform/keys.h"

namespace {

// The keys as text: '>' '<' '^' 'v' arrows, '|' Enter, '~' and a digit a
// function key, other characters as they are.
std::string Written(const int32_t* keys, int32_t count) {
  std::string text;
  for (int32_t i = 0; i < count; ++i) {
    if (keys[i] == KEY_EXTENDED && i + 1 < count) {
      const int32_t scan = keys[++i];
      if (scan == SCAN_RIGHT) text += '>';
      else if (scan == SCAN_LEFT) text += '<';
      else if (scan == SCAN_UP) text += '^';
      else if (scan == SCAN_DOWN) text += 'v';
      else text += "~" + std::to_string(scan - SCAN_F1 + 1);
    } else if (keys[i] == KEY_ENTER) {
      text += '|';
    } else {
      text += static_cast<char>(keys[i]);
    }
  }
  return text;
}

struct Edge {
  const char* name;
  int x, y;
  const char* keys;  // from the cursor on a1, White at the bottom, in move entry
};

TEST(PointerKeys, TheBoardsEdgesAndWhatLiesJustOffThem) {
  const Edge edges[] = {
      {"a1's first pixel, on the grid's left line", 120, 390, "|"},
      {"a1's last pixel", 169, 439, "|"},
      {"b1, from the grid line between a1 and b1", 170, 439, ">|"},
      {"h8's last pixel", 519, 40, ">>>>>>>^^^^^^^|"},
      {"right of h1", 520, 420, ""},
      {"below a1, on the file letters", 140, 440, ""},
      {"left of a1, on the rank digits", 119, 420, ""},
      {"the F1 box's left edge", 5, 15, "~1"},
      {"left of the F1 box", 4, 15, ""},
      {"the F8 label's end", 616, 15, "~8"},
      {"past the F8 label", 617, 15, ""},
      {"the strip's last row above the board", 300, 39, "~5"},
      {"the seconds' left half", 100, 465, "-"},
      {"the seconds' right half", 101, 465, "+"},
      {"the last digit of the seconds", 132, 475, "+"},
      {"past the seconds", 133, 465, ""},
      {"below the bottom line", 100, 476, ""},
  };
  BoardOriginX = 120;
  BoardOriginY = 40;
  WhiteAtBottom = true;
  CursorCol = 1;
  CursorRow = 1;
  for (const Edge& edge : edges) {
    int32_t keys[64];
    const int32_t count = KeysOfPress(PointerPress{static_cast<int16_t>(edge.x), static_cast<int16_t>(edge.y),
                                                   static_cast<int16_t>(edge.x), static_cast<int16_t>(edge.y)},
                                      MoveEntryReading(), keys, 64);
    EXPECT_EQ(Written(keys, count), edge.keys) << edge.name;
  }
}

// A drag that comes up off the board is a tap where it went down; one that
// comes up on the square it went down on is one square.
TEST(PointerKeys, ADragOffTheBoardOrBackIsOneSquare) {
  BoardOriginX = 120;
  BoardOriginY = 40;
  CursorCol = 1;
  CursorRow = 1;
  const PointerPress presses[] = {{145, 415, 600, 300}, {145, 415, 160, 430}, {145, 415, 195, 365}};
  const char* expected[] = {"|", "|", "|>^|"};
  for (int i = 0; i < 3; ++i) {
    int32_t keys[64];
    const int32_t count = KeysOfPress(presses[i], MoveEntryReading(), keys, 64);
    EXPECT_EQ(Written(keys, count), expected[i]) << i;
  }
}

}  // namespace
