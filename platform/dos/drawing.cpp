// The graphics core's drawing operations as the DOS program links them:
// each reaches video memory at once. Horizontal and vertical lines (the
// board's squares, the grid, the rings, much of a piece's outline) and text
// of sizes 1 to 3 are painted straight into frameBuffer and the screen, as
// spans, columns and bytes of glyph pixels; every other operation runs the
// core's own, which draws in one colour, and then shows that colour's
// pixels of the box it drew in. The linker
// sends the program's calls here (--wrap, see platform/dos/CMakeLists.txt,
// which also checks that no operation of the core that draws is left out);
// the names are those of the C++ functions in platform/graphics.h.
#include <cstring>

#include "platform/core/font8x8.h"
#include "platform/dos/vga.h"
#include "platform/graphics.h"

extern "C" {
void __real__Z4Lineiiii(int x1, int y1, int x2, int y2);
void __real__Z7LineRelii(int dx, int dy);
void __real__Z6Circleiii(int x, int y, int radius);
void __real__Z9FloodFilliii(int x, int y, int borderColour);
void __real__Z9OutTextXYiiPKc(int x, int y, const char* text);
void __real__Z8PutPixeliii(int x, int y, int colour);
}

namespace {

int Low(int a, int b) { return a < b ? a : b; }
int High(int a, int b) { return a < b ? b : a; }

// A coordinate of a box that overlaps the screen, clipped to 0..limit - 1.
int ClipTo(int64_t value, int limit) { return static_cast<int>(value < 0 ? 0 : value >= limit ? limit - 1 : value); }

// Shows the colour's pixels of the box x0..x1, y0..y1 (wide coordinates,
// any of them off the screen).
void ShowBox(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int colour) {
  if (x1 < 0 || y1 < 0 || x0 >= SCREEN_WIDTH || y0 >= SCREEN_HEIGHT) return;
  VgaShowColour(ClipTo(x0, SCREEN_WIDTH), ClipTo(y0, SCREEN_HEIGHT), ClipTo(x1, SCREEN_WIDTH),
                ClipTo(y1, SCREEN_HEIGHT), colour);
}

// The cells of a text drawn from (x, y) at the current size.
void ShowText(int64_t x, int64_t y, const char* text) {
  const int64_t cell = static_cast<int64_t>(TEXT_CELL) * GetTextSize();
  ShowBox(x, y, x + static_cast<int64_t>(std::strlen(text)) * cell - 1, y + cell - 1, GetColor());
}

// A horizontal or vertical line, both ends included (every pixel between
// them), with an end beyond the int range (LineRel's).
void DrawStraight(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t left = x1 < x2 ? x1 : x2, right = x1 < x2 ? x2 : x1;
  const int64_t top = y1 < y2 ? y1 : y2, bottom = y1 < y2 ? y2 : y1;
  if (right < 0 || bottom < 0 || left >= SCREEN_WIDTH || top >= SCREEN_HEIGHT) return;
  if (top == bottom)
    VgaSpan(static_cast<int>(top), ClipTo(left, SCREEN_WIDTH), ClipTo(right, SCREEN_WIDTH), GetColor());
  else
    VgaColumn(static_cast<int>(left), ClipTo(top, SCREEN_HEIGHT), ClipTo(bottom, SCREEN_HEIGHT), GetColor());
}

// A line from (x1,y1) to (x2,y2), both ends included, as the core draws it.
void DrawLine(int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    VgaSpan(y1, Low(x1, x2), High(x1, x2), GetColor());
  } else if (x1 == x2) {
    VgaColumn(x1, Low(y1, y2), High(y1, y2), GetColor());
  } else {
    __real__Z4Lineiiii(x1, y1, x2, y2);
    ShowBox(Low(x1, x2), Low(y1, y2), High(x1, x2), High(y1, y2), GetColor());
  }
}

// The largest text size whose glyph rows, at any offset within a byte of
// video memory, fit one 32-bit word: 3, the largest the program uses.
constexpr int WORD_TEXT_SIZE = 3;
static_assert(FONT_CELL * WORD_TEXT_SIZE + PIXELS_PER_VGA_BYTE - 1 <= 32);

// A glyph row with each pixel widened to `size` pixels, leftmost in the
// highest bit of the FONT_CELL * size bits.
uint32_t WidenGlyphRow(uint8_t row, int size) {
  uint32_t widened = 0;
  const uint32_t block = (1u << size) - 1;
  for (int column = 0; column < FONT_CELL; ++column)
    if ((row >> (FONT_CELL - 1 - column)) & 1) widened |= block << ((FONT_CELL - 1 - column) * size);
  return widened;
}

// A text from the top-left corner (x, y), as the core draws it: each glyph
// pixel a square block of the text size in the current colour, nothing
// else. Each row of blocks is a 32-bit pattern, which reaches the screen as
// at most four bytes of pixels to paint.
void DrawText(int64_t x, int64_t y, const char* text) {
  const int size = GetTextSize();
  if (size > WORD_TEXT_SIZE) {
    __real__Z9OutTextXYiiPKc(static_cast<int>(x), static_cast<int>(y), text);
    ShowText(x, y, text);
    return;
  }
  const int colour = GetColor();
  const int64_t cell = static_cast<int64_t>(FONT_CELL) * size;
  for (int index = 0; text[index]; ++index) {
    const int64_t cellX = x + index * cell;
    if (cellX >= SCREEN_WIDTH) break;
    if (cellX + cell <= 0) continue;
    const uint8_t* glyph = FontGlyph(static_cast<unsigned char>(text[index]));
    // Bit 31 of a row's pattern is the first pixel of the byte that holds cellX.
    const int64_t firstByte = cellX >> 3;
    const int shift = 32 - static_cast<int>(cell) - static_cast<int>(cellX & 7);
    for (int row = 0; row < FONT_CELL; ++row) {
      if (!glyph[row]) continue;
      const uint32_t pattern = WidenGlyphRow(glyph[row], size) << shift;
      for (int block = 0; block < size; ++block) {
        const int64_t py = y + static_cast<int64_t>(row) * size + block;
        if (py < 0 || py >= SCREEN_HEIGHT) continue;
        for (int part = 0; part < 4; ++part) {
          const int64_t column = firstByte + part;
          const uint8_t pixels = static_cast<uint8_t>(pattern >> (24 - 8 * part));
          if (pixels && column >= 0 && column < SCREEN_WIDTH / PIXELS_PER_VGA_BYTE)
            VgaPaintByte(static_cast<int>(py), static_cast<int>(column), pixels, colour);
        }
      }
    }
  }
}

}  // namespace

extern "C" {

void __wrap__Z4Lineiiii(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2); }

void __wrap__Z7LineRelii(int dx, int dy) {
  const int x = GetX();
  const int y = GetY();
  const int64_t toX = static_cast<int64_t>(x) + dx;
  const int64_t toY = static_cast<int64_t>(y) + dy;
  if (toX == static_cast<int>(toX) && toY == static_cast<int>(toY)) {
    DrawLine(x, y, static_cast<int>(toX), static_cast<int>(toY));
  } else if (dx == 0 || dy == 0) {
    DrawStraight(x, y, toX, toY);
  } else {
    // A slanted line with an end beyond the int range: the core's own.
    __real__Z7LineRelii(dx, dy);
    ShowBox(x < toX ? x : toX, y < toY ? y : toY, x < toX ? toX : x, y < toY ? toY : y, GetColor());
    return;
  }
  // The current point as the core moves it: the end, wrapped to an int.
  MoveTo(static_cast<int>(toX), static_cast<int>(toY));
}

void __wrap__Z6Circleiii(int x, int y, int radius) {
  __real__Z6Circleiii(x, y, radius);
  if (radius >= 0) ShowBox(static_cast<int64_t>(x) - radius, static_cast<int64_t>(y) - radius,
                           static_cast<int64_t>(x) + radius, static_cast<int64_t>(y) + radius, GetColor());
}

// The seed is the first pixel a fill paints, so it shows the fill colour.
void __wrap__Z9FloodFilliii(int x, int y, int borderColour) {
  __real__Z9FloodFilliii(x, y, borderColour);
  int left, top, right, bottom;
  if (LastFillBox(left, top, right, bottom)) VgaShowColour(left, top, right, bottom, GetPixel(x, y));
}

void __wrap__Z9OutTextXYiiPKc(int x, int y, const char* text) {
  if (text) DrawText(x, y, text);
}

// As OutTextXY at the current point, which then moves past the text.
void __wrap__Z7OutTextPKc(const char* text) {
  if (!text) return;
  const int x = GetX();
  DrawText(x, GetY(), text);
  MoveTo(static_cast<int>(x + static_cast<int64_t>(std::strlen(text)) * TEXT_CELL * GetTextSize()), GetY());
}

void __wrap__Z8PutPixeliii(int x, int y, int colour) {
  __real__Z8PutPixeliii(x, y, colour);
  VgaShowColour(x, y, x, y, GetPixel(x, y));
}

}  // extern "C"
