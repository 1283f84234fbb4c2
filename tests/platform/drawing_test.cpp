// Lines, circles, flood fill and clipping of the graphics core, pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "picture_check.h"
#include "platform/graphics.h"

namespace {

// Draws small figures into a shared frame buffer and compares the result with character pictures,
// single pixels or the number of lit pixels. The drawing calls lean on state that outlives them:
// the current point, the drawing colour and the fill style. The loops over line and circle cases
// therefore reset everything before each figure, as lit pixels are counted over the whole screen.
// Flood fills take the colour that stops them as an argument, and the tests pass white, the colour
// outlines have when a test sets no other.
class LineTest : public PictureTest {};


// An offset from the start point, signed so that the cases cover both directions on each axis,
// slopes below, above and at 45 degrees, and no movement.
struct LineRelCase {
  const char* name;
  int dx, dy;
};

TEST_F(LineTest, LineRelDrawsBothEndsAndMovesTheCurrentPoint) {
  const LineRelCase cases[] = {
      {"right", 7, 0},      {"left", -7, 0},      {"down", 0, 6},        {"up", 0, -6},
      {"shallow", 9, 4},    {"steep", -3, -8},    {"diagonal", 5, -5},   {"zero", 0, 0},
  };
  for (const LineRelCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessReset();
    SetColor(YELLOW);
    MoveTo(50, 50);
    LineRel(c.dx, c.dy);
    EXPECT_EQ(GetPixel(50, 50), YELLOW);
    EXPECT_EQ(GetPixel(50 + c.dx, 50 + c.dy), YELLOW);
    // One pixel per step along the major axis, all within the bounding box.
    const int steps = std::max(std::abs(c.dx), std::abs(c.dy));
    EXPECT_EQ(LitPixelCount(), steps + 1);
    EXPECT_EQ(LitPixelsOutside(std::min(50, 50 + c.dx), std::min(50, 50 + c.dy), std::abs(c.dx) + 1,
                               std::abs(c.dy) + 1),
              0);
    // The current point is now the far end: a second LineRel starts there.
    EXPECT_EQ(GetX(), 50 + c.dx);
    EXPECT_EQ(GetY(), 50 + c.dy);
    SetColor(LIGHTRED);
    LineRel(0, 0);
    EXPECT_EQ(GetPixel(50 + c.dx, 50 + c.dy), LIGHTRED);
    EXPECT_EQ(LitPixelCount(), steps + 1);
  }
}

// No segment names its start, so the square closes only if each one leaves the current point at
// its end: (6,1), (6,4), (2,4) and back to (2,1).
TEST_F(LineTest, LineRelChainClosesASquareOutline) {
  MoveTo(2, 1);
  LineRel(4, 0);
  LineRel(0, 3);
  LineRel(-4, 0);
  LineRel(0, -3);
  EXPECT_TRUE(PictureMatches(0, 0,
                             {"........",
                              "..#####.",
                              "..#...#.",
                              "..#...#.",
                              "..#####.",
                              "........"}));
}

// Pins the rounding of the minor axis. The first line rises 2 over 5 steps, so the exact offsets
// 0, 0.4, 0.8, 1.2, 1.6 and 2 round to 0, 0, 1, 1, 2, 2, two pixels per row. The second does the
// same with x and y exchanged.
TEST_F(LineTest, LineIsAnIntegerBresenhamLine) {
  SetColor(CYAN);
  Line(1, 1, 6, 3);
  Line(9, 0, 11, 5);
  EXPECT_TRUE(PictureMatches(0, 0,
                             {".........#...",
                              ".##......#...",
                              "...##.....#..",
                              ".....##...#..",
                              "...........#.",
                              "...........#.",
                              "............."},
                             CYAN));
}

// A slope of 1/2 from a point on the exact line through (0, 0): the same
// pixels on the screen wherever the ends lie, whether the trace fits 32
// bits (up to 2^26) or needs 64.
TEST_F(LineTest, FarEndsGiveTheSamePixelsOnTheScreen) {
  Line(-1024, -512, 1024, 512);
  std::vector<uint8_t> near(&frameBuffer[0][0], &frameBuffer[0][0] + SCREEN_WIDTH * SCREEN_HEIGHT);
  EXPECT_TRUE(PictureMatches(0, 0, {"#.....", ".##...", "...##.", ".....#"}));
  const int64_t halfLengths[] = {int64_t{1} << 20, (int64_t{1} << 26) - 2, int64_t{1} << 26, (int64_t{1} << 26) + 2};
  for (const int64_t half : halfLengths) {
    SCOPED_TRACE(half);
    HeadlessReset();
    const int x = static_cast<int>(2 * (half / 2)), y = x / 2;  // even, so (0, 0) stays on the line
    Line(-x, -y, x, y);
    EXPECT_TRUE(std::equal(near.begin(), near.end(), &frameBuffer[0][0])) << SavePicture();
  }
}

TEST_F(LineTest, LineLeavesTheCurrentPointAlone) {
  MoveTo(30, 30);
  Line(100, 100, 90, 120);
  EXPECT_EQ(GetPixel(100, 100), WHITE);
  EXPECT_EQ(GetPixel(90, 120), WHITE);
  // A new colour tells the probe pixel apart from anything the white line could have left.
  SetColor(GREEN);
  LineRel(0, 0);
  EXPECT_EQ(GetPixel(30, 30), GREEN);
}

TEST_F(PictureTest, CircleOfRadiusThreeIsExact) {
  SetColor(LIGHTGRAY);
  Circle(10, 10, 3);
  // The picture's corner is (6,6), so the centre (10,10) is at row 4, column 4, with an empty
  // margin around the circle.
  EXPECT_TRUE(PictureMatches(6, 6,
                             {".........",
                              "...###...",
                              "..#...#..",
                              ".#.....#.",
                              ".#.....#.",
                              ".#.....#.",
                              "..#...#..",
                              "...###...",
                              "........."},
                             LIGHTGRAY));
  // Catches stray pixels outside the 9 by 9 picture: 3 + 5 * 2 + 3 = 16.
  EXPECT_EQ(LitPixelCount(), 16);
}

TEST_F(PictureTest, CirclesOfOtherRadiiAreClosedAndSymmetric) {
  for (int radius : {0, 1, 2, 5, 8, 17}) {
    SCOPED_TRACE(radius);
    HeadlessReset();
    Circle(100, 100, radius);
    EXPECT_EQ(GetPixel(100 + radius, 100), WHITE);
    EXPECT_EQ(GetPixel(100, 100 - radius), WHITE);
    EXPECT_EQ(LitPixelsOutside(100 - radius, 100 - radius, 2 * radius + 1, 2 * radius + 1), 0);
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        // Mirroring left to right and swapping the axes together generate all eight symmetries of
        // a square, so these two comparisons are enough.
        EXPECT_EQ(GetPixel(100 + dx, 100 + dy), GetPixel(100 - dx, 100 + dy));
        EXPECT_EQ(GetPixel(100 + dx, 100 + dy), GetPixel(100 + dy, 100 + dx));
      }
    // Closed: a fill from the centre stays inside.
    if (radius >= 2) {
      // Radius 0 is left out because its centre is the outline itself, and a fill seeded on the
      // border colour paints nothing.
      SetFillStyle(SOLID_FILL, BLUE);
      FloodFill(100, 100, WHITE);
      EXPECT_EQ(LitPixelsOutside(100 - radius, 100 - radius, 2 * radius + 1, 2 * radius + 1), 0);
      EXPECT_EQ(GetPixel(100, 100), BLUE);
    }
  }
}

class FloodFillTest : public PictureTest {
 protected:
  // The override replaces the base setup, so it has to call it. With blue as the fill, filled
  // pixels differ from white outlines and black ground.
  void SetUp() override {
    PictureTest::SetUp();
    SetFillStyle(SOLID_FILL, BLUE);
  }
};

TEST_F(FloodFillTest, FillStaysInsideAClosedOutline) {
  MoveTo(1, 1);
  LineRel(6, 0);
  LineRel(0, 4);
  LineRel(-6, 0);
  LineRel(0, -4);
  PutPixel(3, 3, LIGHTRED);  // an inner pixel of another colour is filled too
  FloodFill(4, 2, WHITE);
  // The 1s are the blue fill. The red pixel at (3,3) has become one of them, since only the border
  // colour stops the fill.
  EXPECT_TRUE(PictureMatches(0, 0,
                             {".........",
                              ".#######.",
                              ".#11111#.",
                              ".#11111#.",
                              ".#11111#.",
                              ".#######.",
                              "........."}));
  EXPECT_EQ(LitPixelsOutside(1, 1, 7, 5), 0);
}

TEST_F(FloodFillTest, FillIsFourConnectedSoADiagonalStepHoldsIt) {
  // A diamond: its sides touch only at corners, which a 4-connected fill cannot pass.
  Line(5, 1, 9, 5);
  // Each side is one pixel per row. Between (5,1) and (6,2) a fill that also moved diagonally
  // would slip from (5,2) to (6,1).
  Line(9, 5, 5, 9);
  Line(5, 9, 1, 5);
  Line(1, 5, 5, 1);
  FloodFill(5, 5, WHITE);
  EXPECT_TRUE(PictureMatches(0, 0,
                             {"...........",
                              ".....#.....",
                              "....#1#....",
                              "...#111#...",
                              "..#11111#..",
                              ".#1111111#.",
                              "..#11111#..",
                              "...#111#...",
                              "....#1#....",
                              ".....#.....",
                              "..........."}));
}

// Each fill marks what it painted; the next must start without those marks,
// also after a fill that painted nothing.
TEST_F(FloodFillTest, AFillIsNotHeldByTheMarksOfTheFillBefore) {
  const struct {
    const char* name;
    int betweenX, betweenY;  // a seed for a fill in between, or -1
  } cases[] = {{"straight after", -1, -1}, {"after a seed on the border", 1, 1}, {"after one off the screen", -5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessReset();
    MoveTo(1, 1);
    LineRel(6, 0);
    LineRel(0, 4);
    LineRel(-6, 0);
    LineRel(0, -4);
    SetFillStyle(SOLID_FILL, BLUE);
    FloodFill(4, 2, WHITE);
    if (c.betweenX != -1) FloodFill(c.betweenX, c.betweenY, WHITE);
    SetFillStyle(SOLID_FILL, RED);
    FloodFill(2, 4, WHITE);
    EXPECT_TRUE(PictureMatches(1, 1, {"#######", "#44444#", "#44444#", "#44444#", "#######"}));
  }
}

TEST_F(FloodFillTest, LastFillBoxIsTheBoxOfThePaintedPixels) {
  // The diamond of FillIsFourConnectedSoADiagonalStepHoldsIt, and a bar
  // along the screen's top edge.
  Line(5, 1, 9, 5);
  Line(9, 5, 5, 9);
  Line(5, 9, 1, 5);
  Line(1, 5, 5, 1);
  Line(0, 20, SCREEN_WIDTH - 1, 20);
  const struct {
    const char* name;
    int seedX, seedY;
    bool painted;
    int left, top, right, bottom;
  } cases[] = {
      {"diamond", 5, 5, true, 2, 2, 8, 8},
      {"seed on the border", 5, 1, false, 0, 0, 0, 0},
      {"seed off the screen", -1, 5, false, 0, 0, 0, 0},
      {"outside both", 300, 300, true, 0, 21, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FloodFill(c.seedX, c.seedY, WHITE);
    int left = -1, top = -1, right = -1, bottom = -1;
    ASSERT_EQ(LastFillBox(left, top, right, bottom), c.painted);
    if (!c.painted) continue;
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(bottom, c.bottom);
  }
}

// Two lines across the whole width enclose row 11, so the missing pixel is the only way out of it.
TEST_F(FloodFillTest, FillLeaksThroughAGap) {
  Line(0, 10, SCREEN_WIDTH - 1, 10);
  Line(0, 12, 9, 12);
  Line(11, 12, SCREEN_WIDTH - 1, 12);  // gap at (10,12)
  FloodFill(5, 11, WHITE);
  EXPECT_EQ(GetPixel(10, 12), BLUE);
  EXPECT_EQ(GetPixel(300, 300), BLUE);
  EXPECT_EQ(GetPixel(5, 5), BLACK);  // above the unbroken line
}

TEST_F(FloodFillTest, FillIsBoundedByTheScreenEdges) {
  Line(100, 0, 100, SCREEN_HEIGHT - 1);
  FloodFill(5, 5, WHITE);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    // Checking the outermost columns on both sides shows that a run reaches the left edge and does
    // not carry on at the right one.
    ASSERT_EQ(GetPixel(0, y), BLUE) << y;
    ASSERT_EQ(GetPixel(99, y), BLUE) << y;
    ASSERT_EQ(GetPixel(101, y), BLACK) << y;
    ASSERT_EQ(GetPixel(SCREEN_WIDTH - 1, y), BLACK) << y;
  }
}

TEST_F(FloodFillTest, SeedOnTheBorderOrOffTheScreenFillsNothing) {
  Line(0, 10, 50, 10);
  // One seed on the line itself, then one just past each of the four edges. The line covers x = 0
  // to 50, hence 51 pixels; any fill would raise that count.
  const struct {
    int x, y;
  } seeds[] = {{20, 10}, {-1, 5}, {5, -1}, {SCREEN_WIDTH, 5}, {5, SCREEN_HEIGHT}};
  for (const auto& seed : seeds) {
    FloodFill(seed.x, seed.y, WHITE);
    EXPECT_EQ(LitPixelCount(), 51) << seed.x << "," << seed.y;
  }
}

TEST_F(FloodFillTest, FillEndsWhenTheFillColourIsAlreadyInside) {
  // Painting black on black leaves no trace, so the colour of a pixel cannot tell the fill where
  // it has already been.
  SetFillStyle(SOLID_FILL, BLACK);
  Line(0, 10, 50, 10);
  FloodFill(5, 5, WHITE);  // black over black: nothing changes, and it ends
  EXPECT_EQ(LitPixelCount(), 51);
  SetFillStyle(SOLID_FILL, RED);
  FloodFill(5, 5, WHITE);
  SetFillStyle(SOLID_FILL, RED);
  FloodFill(5, 5, WHITE);  // red over red
  // The line stops at x = 50, so the fill flows round its end and reaches the rows below.
  EXPECT_EQ(GetPixel(5, 300), RED);
}

// With no white on the screen nothing bounds the fill at first, yet each pixel it paints turns
// into border colour. It must still cover the whole screen.
TEST_F(FloodFillTest, FillColourEqualToTheBorderColourEnds) {
  SetFillStyle(SOLID_FILL, WHITE);
  FloodFill(5, 5, WHITE);
  EXPECT_EQ(LitPixelCount(), SCREEN_WIDTH * SCREEN_HEIGHT);
}

// The worst cases for the seed stack: the whole screen, and a comb whose
// teeth make a run on every other column of every row.
TEST_F(FloodFillTest, LargeFillsFillEveryReachablePixel) {
  FloodFill(320, 240, WHITE);
  EXPECT_EQ(LitPixelCount(), SCREEN_WIDTH * SCREEN_HEIGHT);

  HeadlessReset();
  SetFillStyle(SOLID_FILL, BLUE);
  // Teeth at x = 1, 5, 9 leave the bottom row open and those at 3, 7, 11 the top row. From (0,0)
  // the fill must go down column 0, up column 2 and so on, through corridors one pixel wide.
  for (int x = 1; x < SCREEN_WIDTH; x += 2) {
    // Teeth alternately hang from the top and stand on the bottom: a serpentine path.
    if (x % 4 == 1) Line(x, 0, x, SCREEN_HEIGHT - 2);
    else Line(x, 1, x, SCREEN_HEIGHT - 1);
  }
  // A pattern of isolated pixels with a run between each in every row.
  FloodFill(0, 0, WHITE);
  int black = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) black += frameBuffer[y][x] == BLACK;
  // The streamed part of a gtest check is evaluated only on failure, so SavePicture is not called
  // when the check passes.
  EXPECT_EQ(black, 0) << SavePicture();

  HeadlessReset();
  SetFillStyle(SOLID_FILL, BLUE);
  // Even rows stay empty, and odd rows get white at x = 1, 3, 5 and so on. Each odd row thus
  // splits into runs of one pixel, reached from the full rows beside it.
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = (y % 2); x < SCREEN_WIDTH; x += 2)
      if (y % 2 == 1) PutPixel(x, y, WHITE);
  FloodFill(0, 0, WHITE);
  black = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) black += frameBuffer[y][x] == BLACK;
  EXPECT_EQ(black, 0) << SavePicture();
}

TEST_F(PictureTest, EverythingIsClippedToTheScreen) {
  // Both ends are off the screen while the middle is visible, so a line may not be dropped because
  // of its end points.
  Line(-1000000, 5, 1000000, 5);  // crosses the whole screen
  for (int x = 0; x < SCREEN_WIDTH; ++x) ASSERT_EQ(GetPixel(x, 5), WHITE) << x;
  Line(-50, -50, -10, -90);       // entirely off the screen
  Line(SCREEN_WIDTH + 5, 0, SCREEN_WIDTH + 5, SCREEN_HEIGHT);
  // Of this diagonal's 11 points only the first two are on the screen, the ones checked below.
  MoveTo(SCREEN_WIDTH - 2, SCREEN_HEIGHT - 2);
  LineRel(10, 10);
  Circle(0, 0, 3);
  Circle(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 3);
  PutPixel(-1, 0, RED);
  PutPixel(SCREEN_WIDTH, 0, RED);
  PutPixel(0, SCREEN_HEIGHT, RED);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 3);
  OutTextXY(-10, -10, "Wg");
  OutTextXY(SCREEN_WIDTH - 12, SCREEN_HEIGHT - 12, "Wg");
  // Reading outside the screen gives 0, even where a red pixel was just put.
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(SCREEN_WIDTH, 0), 0);
  EXPECT_EQ(GetPixel(0, -1), 0);
  EXPECT_EQ(GetPixel(0, SCREEN_HEIGHT), 0);
  EXPECT_EQ(GetPixel(SCREEN_WIDTH - 2, SCREEN_HEIGHT - 2), WHITE);
  EXPECT_EQ(GetPixel(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1), WHITE);
  EXPECT_EQ(GetPixel(3, 0), WHITE);  // the visible quarter of the corner circle
}

TEST_F(PictureTest, ColoursAreKeptWithinThePalette) {
  SetColor(LIGHTMAGENTA);
  EXPECT_EQ(GetColor(), LIGHTMAGENTA);
  PutPixel(1, 1, 7);
  EXPECT_EQ(GetPixel(1, 1), 7);
  // For values beyond the palette only a valid index is required, not a particular one.
  SetColor(31);
  EXPECT_LT(GetColor(), PALETTE_SIZE);
  PutPixel(2, 2, 300);
  EXPECT_LT(GetPixel(2, 2), PALETTE_SIZE);
}

}  // namespace
