// The drawn board on the headless picture: geometry in both orientations,
// the cursor and its rings, labels, colour schemes and turning.
#include <climits>
#include <string>
#include "board_fixture.h"
#include "support/picture_compare.h"

namespace {

// The grid's outer lines, both ends included: 8 cells of 50 pixels from the fixture's BoardOriginX
// 120 and BoardOriginY 40 reach 520 and 440. Changing the origin in the fixture means changing
// these and the literal coordinates in the tests below.
constexpr int GRID_LEFT = 120, GRID_TOP = 40, GRID_RIGHT = 520, GRID_BOTTOM = 440;

// Tells from coordinates alone whether a pixel belongs to the grid, without asking the board code.
// Lines stand at 120, 170, 220 and so on, which leaves 121 to 169 as the 49 interior pixels of the
// first column.
bool OnGridLine(int x, int y) {
  const bool inX = x >= GRID_LEFT && x <= GRID_RIGHT, inY = y >= GRID_TOP && y <= GRID_BOTTOM;
  // The range checks are needed beside the remainder: x = 570 also gives remainder 0, but lies to
  // the right of the last line.
  return (inY && inX && (x - GRID_LEFT) % 50 == 0) || (inX && inY && (y - GRID_TOP) % 50 == 0);
}

// Every pixel other than those inside the rectangle is as before; those
// inside have the colour.
testing::AssertionResult OnlyRectangleChanged(const Picture& before, int left, int top, int right, int bottom,
                                              int colour) {
  // Scans the whole screen rather than the rectangle alone, so a stray pixel anywhere fails. The
  // first difference ends the scan and saves the picture.
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      // All four sides are inclusive, so callers pass left + CELL_INTERIOR - 1 as the right side:
      // 121 to 169 for a1.
      const bool inside = x >= left && x <= right && y >= top && y <= bottom;
      const int want = inside ? colour : PixelOf(before, x, y);
      if (frameBuffer[y][x] != want)
        return testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(frameBuffer[y][x])
                                           << ", expected " << want << "; actual picture: "
                                           << SaveActualPicture("board_rectangle");
    }
  return testing::AssertionSuccess();
}

}  // namespace

TEST_F(BoardScreen, GridIsWhiteLinesEveryFiftyPixelsAndNothingElse) {
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      ASSERT_EQ(frameBuffer[y][x], OnGridLine(x, y) ? WHITE : BLACK) << "(" << x << ", " << y << ")";
}

// Draws empty squares and compares the whole screen after each. WhiteAtBottom is set directly
// without a redraw, because only the grid and the squares painted by earlier cases are on the
// screen.
TEST_F(BoardScreen, SquareFillsExactlyItsCellInBothOrientations) {
  struct Case {
    bool whiteAtBottom;
    int file, rank;
    int left, top;  // first interior pixel of the cell
    bool dark;
  };
  // Mostly corner squares, where a swapped or mirrored axis shows at once. With White at the
  // bottom a1 starts at 120 + 1 = 121 and 40 + 7 * 50 + 1 = 391; turned, it starts at 471, 41. The
  // colour belongs to the square and stays the same in both orientations.
  const Case cases[] = {
      {true, 1, 1, 121, 391, true},  {true, 8, 8, 471, 41, true},   {true, 1, 8, 121, 41, false},
      {true, 8, 1, 471, 391, false}, {true, 5, 1, 321, 391, true},  {false, 1, 1, 471, 41, true},
      {false, 8, 8, 121, 391, true}, {false, 8, 1, 121, 41, false}, {false, 5, 1, 271, 41, true},
      {false, 4, 5, 321, 241, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << char('a' + c.file - 1) << c.rank << (c.whiteAtBottom ? "" : " turned"));
    WhiteAtBottom = c.whiteAtBottom;
    int cornerX = 0, cornerY = 0;
    // The corner point is the grid crossing at the bottom right of the cell, one pixel past the
    // interior. For a1 that is 121 + 49 = 170 and 391 + 49 = 440.
    SquareCorner(c.file, c.rank, cornerX, cornerY);
    EXPECT_EQ(cornerX, c.left + CELL_INTERIOR);
    EXPECT_EQ(cornerY, c.top + CELL_INTERIOR);
    // Taken anew for each case, since the squares painted by earlier cases stay on the screen.
    const Picture before = CopyPicture();
    DrawSquare(c.file, c.rank, EMPTY);
    EXPECT_TRUE(OnlyRectangleChanged(before, c.left, c.top, c.left + CELL_INTERIOR - 1, c.top + CELL_INTERIOR - 1,
                                     c.dark ? DARKGRAY : LIGHTGRAY));
    DrawSquare(c.file, c.rank, EMPTY);  // a second coat changes nothing
    EXPECT_TRUE(OnlyRectangleChanged(before, c.left, c.top, c.left + CELL_INTERIOR - 1, c.top + CELL_INTERIOR - 1,
                                     c.dark ? DARKGRAY : LIGHTGRAY));
  }
}

TEST_F(BoardScreen, CursorStandsOnTheCellShowingItsSquare) {
  for (bool whiteAtBottom : {true, false})
    for (int file = 1; file <= 8; ++file)
      for (int rank = 1; rank <= 8; ++rank) {
        SCOPED_TRACE(testing::Message() << file << "," << rank << (whiteAtBottom ? "" : " turned"));
        WhiteAtBottom = whiteAtBottom;
        // Goes from square to cell, and CursorSquare below goes back from cell to square. The
        // round trip must return the same square in both orientations.
        PlaceCursorOnSquare(file, rank);
        ASSERT_TRUE(CursorCol >= 1 && CursorCol <= 8 && CursorRow >= 1 && CursorRow <= 8);
        int cursorFile = 0, cursorRank = 0;
        CursorSquare(cursorFile, cursorRank);
        EXPECT_EQ(cursorFile, file);
        EXPECT_EQ(cursorRank, rank);
        // The cursor's ring 0 lies in the square's cell.
        int cornerX = 0, cornerY = 0;
        SquareCorner(file, rank, cornerX, cornerY);
        // Gives the cell a known background, so that the colour left after EraseCursor can be
        // predicted.
        DrawSquare(file, rank, EMPTY);
        DrawCursor();
        // The two probes are opposite ends of ring 0: the bottom right interior pixel and the top
        // left one. For a1 these are (169, 439) and (121, 391).
        EXPECT_EQ(frameBuffer[cornerY - 1][cornerX - 1], WHITE);
        EXPECT_EQ(frameBuffer[cornerY - CELL_INTERIOR][cornerX - CELL_INTERIOR], WHITE);
        EraseCursor();
        // Squares whose file and rank add up to an even number are dark: a1 gives 2, b1 gives 3
        // and is light.
        EXPECT_EQ(frameBuffer[cornerY - 1][cornerX - 1], (file + rank) % 2 == 0 ? DARKGRAY : LIGHTGRAY);
      }
}

// The corners of a1's cell (dark, empty) with the grid around it: cursor
// rings 0-2 in White, selection rings 3-5 in LightRed.
TEST_F(BoardScreen, CursorAndSelectionMarkRings) {
  // The grid lines are White too, so 'f' stands for both grid and cursor. In the marked pictures
  // the outermost 'f' is the grid line and the next three are rings 0 to 2.
  const PictureLegend legend = {{'f', WHITE}, {'r', LIGHTRED}, {'.', DARKGRAY}};
  const std::vector<std::string> topLeftMarked = {
      "ffffffffffff", "ffffffffffff", "ffffffffffff", "ffffffffffff", "ffffrrrrrrrr", "ffffrrrrrrrr",
      "ffffrrrrrrrr", "ffffrrr.....", "ffffrrr.....", "ffffrrr.....", "ffffrrr.....", "ffffrrr.....",
  };
  // This region covers x 159 to 170 and y 429 to 440. From the right come the grid line at 170,
  // cursor rings at 169 to 167, selection rings at 166 to 164, then the bare square.
  const std::vector<std::string> bottomRightMarked = {
      ".....rrrffff", ".....rrrffff", ".....rrrffff", ".....rrrffff", ".....rrrffff", "rrrrrrrrffff",
      "rrrrrrrrffff", "rrrrrrrrffff", "ffffffffffff", "ffffffffffff", "ffffffffffff", "ffffffffffff",
  };
  // Once the cursor is erased, rings 0 to 2 show the square's colour, while the grid line and the
  // selection rings keep theirs.
  const std::vector<std::string> topLeftErased = {
      "ffffffffffff", "f...........", "f...........", "f...........", "f...rrrrrrrr", "f...rrrrrrrr",
      "f...rrrrrrrr", "f...rrr.....", "f...rrr.....", "f...rrr.....", "f...rrr.....", "f...rrr.....",
  };
  const std::vector<std::string> bottomRightErased = {
      ".....rrr...f", ".....rrr...f", ".....rrr...f", ".....rrr...f", ".....rrr...f", "rrrrrrrr...f",
      "rrrrrrrr...f", "rrrrrrrr...f", "...........f", "...........f", "...........f", "ffffffffffff",
  };
  DrawSquare(1, 1, EMPTY);
  PlaceCursorOnSquare(1, 1);
  DrawCursor();
  DrawSelectionMark();
  EXPECT_TRUE(RegionMatches(120, 390, topLeftMarked, legend, "cursor_top_left"));
  EXPECT_TRUE(RegionMatches(159, 429, bottomRightMarked, legend, "cursor_bottom_right"));
  // Erasing the cursor keeps the selection mark: only a redraw removes it.
  EraseCursor();
  EXPECT_TRUE(RegionMatches(120, 390, topLeftErased, legend, "erased_top_left"));
  EXPECT_TRUE(RegionMatches(159, 429, bottomRightErased, legend, "erased_bottom_right"));
  DrawSquare(1, 1, EMPTY);
  // Pixel (124, 394) is the top left corner of ring 3, the outermost selection ring, so it shows
  // whether the redraw removed the mark.
  EXPECT_EQ(frameBuffer[394][124], DARKGRAY);
}

TEST_F(BoardScreen, EraseCursorLeavesPieceAndGridIntact) {
  ShowInitialPosition();
  struct Case {
    int file, rank;
  };
  // Squares with different pieces on both colours, and d4, which is empty in the initial position.
  const Case squares[] = {{5, 1}, {1, 1}, {8, 8}, {4, 8}, {5, 2}, {2, 8}, {4, 4}};
  for (bool whiteAtBottom : {true, false}) {
    // TurnBoard toggles, so it is called only when the orientation differs: not in the first
    // round, once in the second.
    if (WhiteAtBottom != whiteAtBottom) TurnBoard();
    for (const Case& square : squares) {
      SCOPED_TRACE(testing::Message() << square.file << "," << square.rank);
      // Taken before the cursor is moved, so the comparison at the end covers moving, drawing and
      // erasing together.
      const Picture before = CopyPicture();
      PlaceCursorOnSquare(square.file, square.rank);
      DrawCursor();
      int cornerX = 0, cornerY = 0;
      SquareCorner(square.file, square.rank, cornerX, cornerY);
      // Column cornerX - 25 is the middle of the 49 interior pixels, so this climbs through the
      // cursor's bottom edge, away from its corners.
      for (int ring = 0; ring <= 2; ++ring)
        EXPECT_EQ(frameBuffer[cornerY - 1 - ring][cornerX - 25], WHITE) << "ring " << ring;
      EraseCursor();
      EXPECT_TRUE(SamePicture(before)) << SaveActualPicture("erase_cursor");
    }
  }
}

TEST_F(BoardScreen, SquareFrameIsRingsZeroToTwoInItsColour) {
  ShowInitialPosition();
  for (bool whiteAtBottom : {true, false}) {
    // Setting the flag alone leaves the old picture standing, so the board is redrawn before the
    // copy is taken.
    WhiteAtBottom = whiteAtBottom;
    RedrawBoard();
    for (int colour : {WHITE, LIGHTRED}) {
      SCOPED_TRACE(testing::Message() << "colour " << colour << (whiteAtBottom ? "" : " turned"));
      const Picture before = CopyPicture();
      DrawSquareFrame(5, 2, colour);
      int cornerX = 0, cornerY = 0;
      SquareCorner(5, 2, cornerX, cornerY);
      for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
          // The strict comparisons leave out the grid lines on all four sides, so a frame that
          // spills onto the grid fails.
          const bool inCell = x > cornerX - 50 && x < cornerX && y > cornerY - 50 && y < cornerY;
          // inCell must be tested first: outside the cell RingOf gives zero or less, which would
          // also pass as ring 2 or lower.
          const bool inFrame = inCell && RingOf(cornerX, cornerY, x, y) <= 2;
          ASSERT_EQ(frameBuffer[y][x], inFrame ? colour : PixelOf(before, x, y)) << "(" << x << ", " << y << ")";
        }
      // Redrawing the square with its piece must wipe out the frame completely. It also gives the
      // second colour the same starting picture.
      DrawSquare(5, 2, boardAt(5, 2));
      EXPECT_TRUE(SamePicture(before));
    }
  }
}

TEST_F(BoardScreen, CodesOutsideTheTwelvePiecesDrawAnEmptySquare) {
  // 7 and -7 lie just past the piece codes. 250 and 255 would become -6 and -1 if cut down to a
  // signed byte, and INT32_MIN has no positive counterpart, so taking its absolute value would
  // overflow.
  const int32_t codes[] = {EMPTY, 7, -7, 8, 100, 127, -128, 250, 255, INT32_MAX, INT32_MIN};
  DrawSquare(4, 4, EMPTY);
  const Picture empty = CopyPicture();
  for (int32_t code : codes) {
    SCOPED_TRACE(code);
    // Without the queen, a call that drew nothing at all would pass too, because the square was
    // already empty.
    DrawSquare(4, 4, -QUEEN);  // something to paint over
    DrawSquare(4, 4, code);
    EXPECT_TRUE(SamePicture(empty)) << SaveActualPicture("not_a_piece");
  }
}

TEST_F(BoardScreen, SquaresOffTheBoardDrawNothing) {
  struct Case {
    int file, rank;
  };
  // One step off each side, then both coordinates off. The extreme pair would overflow in pixel
  // arithmetic done before the range check.
  const Case cases[] = {{0, 1}, {9, 1}, {1, 0}, {1, 9}, {0, 0}, {-3, 100}, {INT32_MIN, INT32_MAX}};
  const Picture before = CopyPicture();
  for (const Case& c : cases) {
    DrawSquare(c.file, c.rank, KING);
    DrawSquareFrame(c.file, c.rank, LIGHTRED);
    EXPECT_TRUE(SamePicture(before)) << c.file << "," << c.rank;
  }
}

TEST_F(BoardScreen, SquareColorsCycleThroughFiveSchemes) {
  struct Scheme {
    int light, dark;
  };
  // The schemes in the order the calls step through them. The last is the fixture's own LightGray
  // and DarkGray, so the fifth call closes the circle.
  const Scheme expected[] = {{CYAN, BLUE}, {YELLOW, GREEN}, {LIGHTGRAY, BLUE}, {LIGHTGRAY, BROWN}, {LIGHTGRAY, DARKGRAY}};
  ShowInitialPosition();
  const Picture start = CopyPicture();
  // The cursor is White from the start. Another colour is needed for the check below to show that
  // the first call really sets it.
  CursorColor = LIGHTRED;
  int step = 0;
  for (const Scheme& scheme : expected) {
    SCOPED_TRACE(++step);
    CycleSquareColors();
    EXPECT_EQ(LightSquareColor, scheme.light);
    EXPECT_EQ(DarkSquareColor, scheme.dark);
    EXPECT_EQ(CursorColor, WHITE);
    // No redraw is asked for here, so these probes show that CycleSquareColors repaints the board
    // itself. Each one is the top left interior pixel of its cell.
    EXPECT_EQ(frameBuffer[391][121], scheme.dark);   // a1
    EXPECT_EQ(frameBuffer[391][171], scheme.light);  // b1
    EXPECT_EQ(frameBuffer[41][471], scheme.dark);    // h8
  }
  EXPECT_TRUE(SamePicture(start)) << SaveActualPicture("five_schemes");
}

TEST_F(BoardScreen, TurnBoardShowsEverySquareInTheMirroredCell) {
  ShowInitialPosition();
  PlaceCursorOnSquare(5, 2);
  const Picture before = CopyPicture();
  TurnBoard();
  EXPECT_FALSE(WhiteAtBottom);
  // The labels are drawn at size 1, so the turn has to put the text size back to 2.
  EXPECT_EQ(GetTextSize(), 2);
  int file = 0, rank = 0;
  CursorSquare(file, rank);
  EXPECT_EQ(file, 5);
  EXPECT_EQ(rank, 2);
  // Cells are counted from the left and from the bottom. e2 was at column 5, row 2 and is now at 9
  // - 5 = 4 and 9 - 2 = 7.
  EXPECT_EQ(CursorCol, 4);
  EXPECT_EQ(CursorRow, 7);
  for (int f = 1; f <= 8; ++f)
    for (int r = 1; r <= 8; ++r) {
      // Before the turn the square stood in cell (f, 9 - r); now in (9 - f, r).
      const int oldLeft = 71 + 50 * f, oldTop = 41 + 50 * (8 - r);
      // For a1 the old cell starts at (121, 391) and the new one at 71 + 50 * 8 = 471 and 41.
      const int newLeft = 71 + 50 * (9 - f), newTop = 41 + 50 * (r - 1);
      // The same offsets are used in both cells, so a piece must move with its square and stay
      // upright. A picture rotated as a whole would fail.
      for (int dy = 0; dy < CELL_INTERIOR; ++dy)
        for (int dx = 0; dx < CELL_INTERIOR; ++dx)
          ASSERT_EQ(frameBuffer[newTop + dy][newLeft + dx], PixelOf(before, oldLeft + dx, oldTop + dy))
              << "square " << f << "," << r << " pixel " << dx << "," << dy;
    }
}

TEST_F(BoardScreen, TurnBoardTwiceRestoresEveryPixelAndTheCursor) {
  ShowInitialPosition();
  PlaceCursorOnSquare(7, 3);
  const Picture before = CopyPicture();
  TurnBoard();
  // Without this check a TurnBoard that did nothing would pass the test.
  EXPECT_FALSE(SamePicture(before));
  TurnBoard();
  EXPECT_TRUE(WhiteAtBottom);
  EXPECT_EQ(CursorCol, 7);
  EXPECT_EQ(CursorRow, 3);
  EXPECT_TRUE(SamePicture(before)) << SaveActualPicture("turned_twice");
}

// The labels are compared with the font's own rendering of the expected
// character in Cyan on Black, so a leftover of the other orientation's label
// shows as a difference.
class BoardLabels : public BoardScreen {
 protected:
  static constexpr int GLYPH = 8;  // size-1 cell

  // Copies an 8 by 8 piece of the screen row by row, so two blocks are equal only when their
  // pixels agree one for one.
  std::vector<uint8_t> Block(int left, int top) {
    std::vector<uint8_t> block;
    for (int y = top; y < top + GLYPH; ++y)
      for (int x = left; x < left + GLYPH; ++x) block.push_back(frameBuffer[y][x]);
    return block;
  }
  // The glyph drawn alone, in Cyan on Black, at size 1.
  std::vector<uint8_t> Glyph(char character) {
    // The glyph is drawn on the real screen, so the picture is saved here and put back before
    // returning. That lets ExpectLabels call this between its looks at the board.
    const Picture saved = CopyPicture();
    std::memset(frameBuffer, BLACK, sizeof frameBuffer);
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
    SetColor(CYAN);
    const char text[2] = {character, 0};
    OutTextXY(0, 0, text);
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
    // Must be read before the saved picture is copied back over the glyph.
    std::vector<uint8_t> block = Block(0, 0);
    std::memcpy(frameBuffer, saved.data(), saved.size());
    return block;
  }
  void ExpectLabels(bool whiteAtBottom) {
    // k counts columns from the left and rows from the bottom. For k = 1 the labels are 'a' and
    // '1' with White at the bottom, 'h' and '8' when turned.
    for (int k = 1; k <= 8; ++k) {
      const char fileLetter = static_cast<char>(whiteAtBottom ? 'a' + k - 1 : 'h' - (k - 1));
      const char rankDigit = static_cast<char>(whiteAtBottom ? '0' + k : '9' - k);
      const std::vector<uint8_t> letter = Glyph(fileLetter);
      // If the font drew nothing, blank blocks would equal blank labels and the comparisons below
      // would prove nothing.
      ASSERT_NE(std::count(letter.begin(), letter.end(), CYAN), 0) << "the font draws nothing";
      // Column 1 gives x = 141, roughly the middle of the cell's 121 to 169, and y = 445 is just
      // below the bottom line at 440.
      EXPECT_EQ(Block(91 + 50 * k, 445), letter) << "column " << k << " should show " << fileLetter;
      // Row 1 gives y = 410, about the middle of 391 to 439. The glyph covers x 110 to 117, left
      // of the border line at 120.
      EXPECT_EQ(Block(110, 460 - 50 * k), Glyph(rankDigit)) << "row " << k << " should show " << rankDigit;
    }
  }
};

TEST_F(BoardLabels, StandAtTheirPlacesInEachOrientation) {
  ShowInitialPosition();
  EXPECT_EQ(GetTextSize(), 2);
  ExpectLabels(true);
  TurnBoard();
  // Two labels checked with fixed values after the turn, apart from the formulas in ExpectLabels:
  // column 1 shows h and row 1 shows 8.
  EXPECT_EQ(Block(141, 445), Glyph('h'));
  EXPECT_EQ(Block(110, 410), Glyph('8'));
  ExpectLabels(false);
  TurnBoard();
  ExpectLabels(true);
}

// A second drawing must land on exactly the same pixels and leave the text size at 2 again.
TEST_F(BoardLabels, DrawingThemAgainChangesNothing) {
  ShowInitialPosition();
  const Picture before = CopyPicture();
  DrawCoordinates();
  EXPECT_TRUE(SamePicture(before));
  EXPECT_EQ(GetTextSize(), 2);
}
