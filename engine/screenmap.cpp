// The helpers of the screen map.
#include "engine/screenmap.h"

void drawScreenText(const ScreenText& item, const char* text, int32_t colour) {
  if (item.size != NORMAL_TEXT_SIZE) SetTextStyle(DEFAULT_FONT, HORIZ_DIR, item.size);
  SetColor(colour);
  OutTextXY(item.x, item.y, text);
  if (item.size != NORMAL_TEXT_SIZE) SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
}

void drawGameOverText(int32_t colour) {
  drawScreenText(GAME_OVER_FIRST, GAME_OVER_FIRST.words, colour);
  drawScreenText(GAME_OVER_SECOND, GAME_OVER_SECOND.words, colour);
}

void drawYourMoveText(int32_t colour) {
  drawScreenText(YOUR_TEXT, YOUR_TEXT.words, colour);
  drawScreenText(MOVE_TEXT, MOVE_TEXT.words, colour);
}
