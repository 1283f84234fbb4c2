// Text of the graphics core: the font, the cell placement at every size,
// erasing by redrawing in Black, and OutText's current point.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "picture_check.h"
#include "platform/core/font8x8.h"
#include "platform/graphics.h"

namespace {

// Checks drawn text pixel by pixel against ASCII rows, against the font's own bitmaps, or against
// a second drawing. A glyph is eight bytes, one per row from the top, with the leftmost pixel in
// the highest bit. Colour, text style, current point and picture are shared state that outlives a
// call, so the fixture resets them before each test and the loops over sizes reset them again on
// each pass.
class TextTest : public PictureTest {};

TEST_F(TextTest, GlyphOfSizeOneSitsInTheCellAtTheGivenCorner) {
  OutTextXY(10, 20, "H");
  // The region starts one pixel above and to the left of the cell, so ink that strays there or to
  // the right is caught. The last row, y = 27, is the glyph's own empty bottom row.
  EXPECT_TRUE(PictureMatches(9, 19,
                             {"..........",
                              ".##..##...",
                              ".##..##...",
                              ".##..##...",
                              ".######...",
                              ".##..##...",
                              ".##..##...",
                              ".##..##...",
                              ".........."}));
}

// At sizes 2 and 3 every font pixel becomes a size x size block of the same
// cell, which starts at (x, y); nothing lands outside the cells.
TEST_F(TextTest, LargerSizesScaleEachFontPixelIntoABlock) {
  const char* text = "Kg@";
  for (int size = 1; size <= 3; ++size) {
    SCOPED_TRACE(size);
    HeadlessReset();
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size);
    EXPECT_EQ(GetTextSize(), size);
    SetColor(YELLOW);
    const int x = 33, y = 47;
    OutTextXY(x, y, text);
    const int cell = 8 * size;
    // Checking outside the three cells first catches stray ink that the loop below, which looks
    // only inside them, would miss.
    EXPECT_EQ(LitPixelsOutside(x, y, cell * 3, cell), 0) << SavePicture();
    for (int character = 0; character < 3; ++character) {
      const uint8_t* glyph = FontGlyph(static_cast<unsigned char>(text[character]));
      for (int py = 0; py < cell; ++py)
        for (int px = 0; px < cell; ++px) {
          // Dividing by the size leads back from a screen pixel to its font pixel. At size 3, px =
          // 7 falls in column 2, which is bit 5 of the row.
          const bool set = (glyph[py / size] >> (7 - px / size)) & 1;
          ASSERT_EQ(GetPixel(x + character * cell + px, y + py), set ? YELLOW : BLACK)
              << "char " << character << " at " << px << "," << py << "; " << SavePicture();
        }
    }
  }
}

TEST_F(TextTest, EveryPrintableGlyphIsDistinctAndStaysInItsCell) {
  for (int c = FONT_FIRST_CHAR; c <= FONT_LAST_CHAR; ++c) {
    const uint8_t* glyph = FontGlyph(static_cast<unsigned char>(c));
    int bits = 0;
    for (int row = 0; row < 8; ++row) bits += __builtin_popcount(glyph[row]);
    if (c == ' ') EXPECT_EQ(bits, 0);
    else EXPECT_GT(bits, 2) << "glyph " << c;
    // Comparing only with earlier characters covers each pair once.
    for (int other = FONT_FIRST_CHAR; other < c; ++other)
      EXPECT_NE(std::memcmp(glyph, FontGlyph(static_cast<unsigned char>(other)), 8), 0)
          << "glyphs " << other << " and " << c << " are the same";
    // Drawn at size 3 it stays inside its 24-pixel cell.
    HeadlessReset();
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 3);
    const char text[2] = {static_cast<char>(c), 0};
    OutTextXY(100, 100, text);
    EXPECT_EQ(LitPixelsOutside(100, 100, 24, 24), 0) << "glyph " << c;
  }
  // Outside printable ASCII: an empty cell.
  for (int c : {0, 1, 31, 127, 200, 255}) {
    const uint8_t* glyph = FontGlyph(static_cast<unsigned char>(c));
    for (int row = 0; row < 8; ++row) EXPECT_EQ(glyph[row], 0) << c;
  }
}

TEST_F(TextTest, CapitalsAndDigitsKeepTheBottomRowAndRightColumnFree) {
  // Cells touch each other, so the free column and row are what separates neighbouring letters and
  // lines. Q and the letters with descenders are left out of this list.
  const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789abcdefhiklmnorstuvwxz";
  for (char c : letters) {
    const uint8_t* glyph = FontGlyph(static_cast<unsigned char>(c));
    EXPECT_EQ(glyph[7], 0) << c;
    for (int row = 0; row < 8; ++row) EXPECT_EQ(glyph[row] & 1, 0) << c;
  }
  for (char c : std::string("gjpqy")) EXPECT_NE(FontGlyph(static_cast<unsigned char>(c))[7], 0) << c;
}

TEST_F(TextTest, RedrawingInBlackErasesEveryPixel) {
  for (int size = 1; size <= 3; ++size) {
    SCOPED_TRACE(size);
    HeadlessReset();
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size);
    const char* texts[] = {"Your", "move", "MOVE NOW!", " SPACE", "e2e4 Ng1xf3 +-=*"};
    for (const char* text : texts) {
      SetColor(WHITE);
      OutTextXY(12, 200, text);
      // Without this check the erasing test would also pass if nothing had been drawn at all.
      ASSERT_GT(LitPixelCount(), 0);
      SetColor(BLACK);
      OutTextXY(12, 200, text);
      EXPECT_EQ(LitPixelCount(), 0) << text << "; " << SavePicture();
    }
  }
}

TEST_F(TextTest, TextDrawsNoBackground) {
  Line(0, 3, 100, 3);  // runs through the middle of the cells
  SetColor(RED);
  OutTextXY(0, 0, "  ");
  // The line covers both its ends, x = 0 to 100, which makes 101 pixels. Two spaces must neither
  // add red pixels nor blacken any part of it.
  EXPECT_EQ(LitPixelCount(), 101);
  OutTextXY(0, 0, "-");
  EXPECT_EQ(GetPixel(7, 3), WHITE);  // the blank column of '-' keeps the line
}

TEST_F(TextTest, OutTextMovesTheCurrentPointRightByTheTextWidth) {
  const struct {
    int size;
    const char* text;
  } cases[] = {{1, "ab"}, {2, "ab"}, {3, "abc"}, {2, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    HeadlessReset();
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, c.size);
    MoveTo(10, 20);
    OutText(c.text);
    SetColor(LIGHTGREEN);
    // The point is made visible by a line of no length, which paints one pixel. For "abc" at size
    // 3 the text is 3 x 8 x 3 = 72 wide, so the mark belongs at x = 82; an empty string leaves it
    // at 10.
    LineRel(0, 0);  // marks the current point
    const int width = static_cast<int>(std::strlen(c.text)) * 8 * c.size;
    EXPECT_EQ(GetPixel(10 + width, 20), LIGHTGREEN);
  }
  // OutText draws what OutTextXY draws at the same place.
  HeadlessReset();
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  MoveTo(5, 6);
  OutText("Qx");
  // The second call has to continue where the first stopped, at x = 5 + 2 x 16 = 37, for the two
  // drawings to agree.
  OutText("y");
  static uint8_t first[SCREEN_HEIGHT][SCREEN_WIDTH];
  // The picture is copied before the reset below clears it. The copy is static because a whole
  // picture is large for the stack.
  std::memcpy(first, frameBuffer, sizeof first);
  HeadlessReset();
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  OutTextXY(5, 6, "Qxy");
  EXPECT_EQ(std::memcmp(first, frameBuffer, sizeof first), 0);
}

TEST_F(TextTest, TextSizeIsKeptWithinItsRange) {
  // A size below 1 becomes 1, since the cell is 8 times the size and would otherwise have no
  // width.
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 0);
  EXPECT_EQ(GetTextSize(), 1);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, -4);
  EXPECT_EQ(GetTextSize(), 1);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  EXPECT_EQ(GetTextSize(), 2);
}

}  // namespace
