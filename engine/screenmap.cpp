// The helpers of the screen map.
//
// drawScreenText, in this order:
// 1. Cut the text to what the item's field shows.
// 2. Draw it at the item's place and size in the colour.
// 3. Only for a text in the left column: drawn in a colour, remember it as
//    the text shown at that place; drawn in Black, forget the text
//    remembered at that place if it is this one, then draw again every
//    remembered text whose cells overlap the erased ones.
#include "engine/screenmap.h"

#include "engine/fixedtext.h"

namespace {

// More places than the screen map has texts that can be shown at once.
constexpr int32_t MAX_REMEMBERED_TEXTS = 24;

struct RememberedText {
  int16_t x;      // the place and size it was drawn at
  int16_t y;
  int8_t size;
  int8_t colour;  // the colour it was drawn in, never Black
  FixedText text; // as drawn, already cut to its field
};

RememberedText rememberedTexts[MAX_REMEMBERED_TEXTS];  // texts on the screen, drawn through the helpers
int32_t rememberedCount = 0;                            // entries in use, 0..MAX_REMEMBERED_TEXTS

struct CellBox {
  int32_t left, top, right, bottom;  // pixels, right and bottom exclusive
};

CellBox boxOf(int32_t x, int32_t y, int32_t size, int32_t length) {
  const int32_t cell = TEXT_CELL * size;
  return CellBox{x, y, x + cell * length, y + cell};
}

bool overlap(const CellBox& a, const CellBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void drawAt(int32_t x, int32_t y, int32_t size, int32_t colour, const char* text) {
  if (size != NORMAL_TEXT_SIZE) SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size);
  SetColor(colour);
  OutTextXY(x, y, text);
  if (size != NORMAL_TEXT_SIZE) SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
}

// The entry remembered at the item's place, or -1.
int32_t findAt(const ScreenText& item) {
  for (int32_t i = 0; i < rememberedCount; ++i)
    if (rememberedTexts[i].x == item.x && rememberedTexts[i].y == item.y && rememberedTexts[i].size == item.size)
      return i;
  return -1;
}

void forget(int32_t index) {
  rememberedTexts[index] = rememberedTexts[rememberedCount - 1];
  --rememberedCount;
}

void remember(const ScreenText& item, const FixedText& text, int32_t colour) {
  int32_t index = findAt(item);
  if (index < 0) {
    if (rememberedCount == MAX_REMEMBERED_TEXTS) return;  // cannot happen with the screen map's texts
    index = rememberedCount++;
  }
  RememberedText& entry = rememberedTexts[index];
  entry.x = item.x;
  entry.y = item.y;
  entry.size = item.size;
  entry.colour = static_cast<int8_t>(colour);
  entry.text = text;
}

// Leaves the current colour Black, as the erase itself would.
void repairAround(const CellBox& erased) {
  bool repaired = false;
  for (int32_t i = 0; i < rememberedCount; ++i) {
    const RememberedText& entry = rememberedTexts[i];
    if (!overlap(erased, boxOf(entry.x, entry.y, entry.size, entry.text.length))) continue;
    drawAt(entry.x, entry.y, entry.size, entry.colour, entry.text.c_str());
    repaired = true;
  }
  if (repaired) SetColor(BLACK);
}

// Beside the board's rows and left of its grid; the menu strip above and
// the bottom line below are not.
bool inLeftColumn(const ScreenText& item) {
  return item.x < BOARD_GRID_LEFT && item.y >= BOARD_GRID_TOP && item.y < BOARD_GRID_TOP + BOARD_GRID_SPAN;
}

}  // namespace

int32_t shownLength(const ScreenText& item, const char* text) {
  int32_t length = 0;
  while (text[length] != 0) ++length;
  if (!item.cutAtGrid || item.x >= BOARD_GRID_LEFT) return length;
  const int32_t fits = (BOARD_GRID_LEFT - item.x) / (TEXT_CELL * item.size);
  return length < fits ? length : fits;
}

void drawScreenText(const ScreenText& item, const char* text, int32_t colour) {
  // 1.
  FixedText shown;
  const int32_t length = shownLength(item, text ? text : "");
  for (int32_t i = 0; i < length; ++i) shown.append(text[i]);
  // 2.
  drawAt(item.x, item.y, item.size, colour, shown.c_str());
  // 3.
  if (!inLeftColumn(item)) return;
  if (colour != BLACK) {
    remember(item, shown, colour);
    return;
  }
  const int32_t index = findAt(item);
  if (index >= 0 && rememberedTexts[index].text == shown.c_str()) forget(index);
  repairAround(boxOf(item.x, item.y, item.size, shown.length));
}

void forgetScreenTexts() { rememberedCount = 0; }

void drawGameOverText(int32_t colour) {
  drawScreenText(GAME_OVER_FIRST, GAME_OVER_FIRST.words, colour);
  drawScreenText(GAME_OVER_SECOND, GAME_OVER_SECOND.words, colour);
}

void drawYourMoveText(int32_t colour) {
  drawScreenText(YOUR_TEXT, YOUR_TEXT.words, colour);
  drawScreenText(MOVE_TEXT, MOVE_TEXT.words, colour);
}

char characterAt(const ScreenText& item, const char* text, int32_t x, int32_t y) {
  if (text == nullptr) return 0;
  const int32_t cell = TEXT_CELL * item.size;
  const int32_t length = shownLength(item, text);
  const CellBox box = boxOf(item.x, item.y, item.size, length);
  if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return 0;
  return text[(x - item.x) / cell];
}
