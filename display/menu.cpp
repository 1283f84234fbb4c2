// The menu strip naming the eight function keys, and the bottom line with
// the seconds per move and the file and exit keys.
#include "display/menu.h"

#include "display/board.h"
#include "engine/fixedtext.h"
#include "engine/screenmap.h"
#include "platform/graphics.h"

namespace {
constexpr const char* MENU_ROW_1 = "New      Make     Turn     Sound     View     Setup    Square    2 player";
constexpr const char* MENU_ROW_2 = "game     move     board    on/off    score    board    colors    analysis";
constexpr const char* KEY_NAMES = "F1       F2       F3       F4        F5       F6       F7        F8";
constexpr int32_t MENU_X = 33;
constexpr int32_t KEY_NAMES_X = 9;
constexpr int32_t BOX_WIDTH = 22;
constexpr int32_t BOX_HEIGHT = 20;
constexpr int32_t BOX_RIGHT_EDGES[8] = {27, 99, 171, 243, 322, 394, 466, 546};
constexpr int32_t MENU_KEY_COUNT = 8;
constexpr int32_t STRIP_RIGHT = 617;  // the end of the last label
}  // namespace

// Column k runs from its box's left edge to the next box's left edge.
int32_t MenuKeyAt(int32_t x, int32_t y) {
  if (y < 0 || y >= BoardOriginY || x >= STRIP_RIGHT) return 0;
  for (int32_t key = MENU_KEY_COUNT; key >= 1; --key)
    if (x >= BOX_RIGHT_EDGES[key - 1] - BOX_WIDTH) return key;
  return 0;
}

// The menu strip's vertical places follow from the board's top margin
// BoardOriginY; the bottom line stands where the screen map puts it.
void DrawMenu(const char* timeText) {
  const int32_t margin = BoardOriginY / 2;
  // 1. The two label rows.
  SetColor(LIGHTGRAY);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  OutTextXY(MENU_X, margin - 15, MENU_ROW_1);
  OutTextXY(MENU_X, margin - 5, MENU_ROW_2);
  // 2. A box around each key name, drawn from its bottom-right corner.
  SetColor(GREEN);
  for (int32_t right : BOX_RIGHT_EDGES) {
    MoveTo(right, margin + 5);
    LineRel(0, -BOX_HEIGHT);
    LineRel(-BOX_WIDTH, 0);
    LineRel(0, BOX_HEIGHT);
    LineRel(BOX_WIDTH, 0);
  }
  // 3. The key names inside the boxes.
  OutTextXY(KEY_NAMES_X, margin - 10, KEY_NAMES);
  // 4. The bottom line in three layers.
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  FixedText layer;
  layer.append("-/+ ").append(timeText).append(" s. /move  Load Save  ESC Exit");
  showScreenText(BOTTOM_LINE, layer.c_str());
  drawScreenText(BOTTOM_LINE, "-/+                L    S     ESC", GREEN);
  layer.clear();
  layer.append("    ").append(timeText);
  showScreenText(TIME_TEXT, layer.c_str());
}
