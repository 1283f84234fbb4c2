// The classic edition's menu strip: six labelled keys in red over their
// green names, no key boxes; and the bottom line with the seconds per move
// and the exit key.
#include "display/menu.h"
#include "engine/fixedtext.h"
#include "engine/screenmap.h"
#include "platform/graphics.h"

namespace {
constexpr const char* MENU_ROW_1 = "  New         Make        Turn        Sound       Wiew        Setup";
constexpr const char* MENU_ROW_2 = "  game        move        board       on/off      scores      position";
constexpr int32_t MENU_X = 33;
constexpr int32_t MENU_ROW_1_Y = 5;
constexpr int32_t MENU_ROW_2_Y = 15;
constexpr int32_t MENU_ROW_3_Y = 25;
constexpr int32_t ON_OFF_INDENT = 50;  // spaces before the "on/off" under "scores"
constexpr const char* KEY_NAMES = "F1    F2    F3    F4    F5    F6";
constexpr int32_t KEY_NAMES_X = 16;
constexpr int32_t KEY_NAMES_Y = 6;
// The green layer recolours "-/+" and "ESC" of the red bottom line.
constexpr const char* BOTTOM_KEYS = "-/+                    ESC     ";
constexpr int32_t SMALL_TEXT_SIZE = 1;
// The key names stand one column apart: "F1" and five spaces at size 2.
constexpr int32_t MENU_KEY_COUNT = 6;
constexpr int32_t KEY_COLUMN_WIDTH = 6 * TEXT_CELL * NORMAL_TEXT_SIZE;
}  // namespace

// Column k starts at its key name and reaches to the next one.
int32_t MenuKeyAt(int32_t x, int32_t y) {
  if (y < 0 || y >= BOARD_GRID_TOP || x < KEY_NAMES_X) return 0;
  const int32_t key = (x - KEY_NAMES_X) / KEY_COLUMN_WIDTH + 1;
  return key <= MENU_KEY_COUNT ? key : 0;
}

void DrawMenu(const char* timeText) {
  // 1. The labels in red.
  SetColor(RED);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, SMALL_TEXT_SIZE);
  OutTextXY(MENU_X, MENU_ROW_1_Y, MENU_ROW_1);
  OutTextXY(MENU_X, MENU_ROW_2_Y, MENU_ROW_2);
  FixedText onOff;
  for (int32_t i = 0; i < ON_OFF_INDENT; ++i) onOff.append(' ');
  onOff.append("on/off");
  OutTextXY(MENU_X, MENU_ROW_3_Y, onOff.c_str());
  // 2. The bottom line in red.
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  FixedText bottom;
  bottom.append("-/+ ").append(timeText).append(" s. /move      ESC Exit");
  OutTextXY(BOTTOM_LINE.x, BOTTOM_LINE.y, bottom.c_str());
  // 3. Key names and the bottom line's keys in green.
  SetColor(GREEN);
  OutTextXY(KEY_NAMES_X, KEY_NAMES_Y, KEY_NAMES);
  OutTextXY(BOTTOM_LINE.x, BOTTOM_LINE.y, BOTTOM_KEYS);
  // 4. The seconds in yellow, as the time control draws them.
  FixedText seconds;
  seconds.append("    ").append(timeText);
  showScreenText(TIME_TEXT, seconds.c_str());
}
