// The classic move entry through the whole program: the key that opens the
// entry already acts, and the promotion prompt stands inside the square.
#include <gtest/gtest.h>

#include <string>

#include "classic/engine/search.h"
#include "classic_game/classic_support.h"
#include "display/board.h"
#include "engine/position.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/program_run.h"

namespace {

using namespace classic_test;

void PushArrow(int scanCode, int times) {
  for (int i = 0; i < times; ++i) HeadlessPushExtended(scanCode);
}

// From a1, four Rights and an Up reach e2 only if the first Right already
// moves the cursor (in kalto the same keys select d2).
TEST(ClassicMoveEntry, TheOpeningArrowMovesTheCursorAtOnce) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushArrow(SCAN_RIGHT, 4);
  PushArrow(SCAN_UP, 1);
  HeadlessPushKey(KEY_ENTER);
  PushArrow(SCAN_UP, 2);
  HeadlessPushKey(KEY_ENTER);
  HeadlessPushKey(KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  EXPECT_NE(run.gameLog.find("  1.  e2-e4"), std::string::npos) << run.gameLog;
  EXPECT_EQ(lastPieceMoved[WHITE_SIDE], PAWN);
}

// The classic set-up leaves the cursor on a1, where a white rook stands:
// Enter from the command loop selects it at once, Up and Enter play a1-a2.
TEST(ClassicMoveEntry, TheOpeningEnterSelectsTheFromSquareAtOnce) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushSetUp(
      "....k..."
      "........"
      "........"
      "........"
      "........"
      "........"
      "........"
      "R......K",
      'w');
  HeadlessPushKeys("n");
  HeadlessPushKey(KEY_ENTER);
  PushArrow(SCAN_UP, 1);
  HeadlessPushKey(KEY_ENTER);
  HeadlessPushKey(KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  EXPECT_NE(run.gameLog.find("  1. Ra1-a2"), std::string::npos) << run.gameLog;
  EXPECT_EQ(lastPieceMoved[WHITE_SIDE], ROOK);
}

// A white pawn on a7 goes to a8: "Q/R/" and "B/N?" in small light red
// letters inside a8 while the choice waits; the chosen piece then fills a8.
TEST(ClassicMoveEntry, PromotionPromptStandsInsideTheDestinationSquare) {
  const char* ranks =
      "......k."
      "P......."
      "........"
      "........"
      "........"
      "........"
      "........"
      ".......K";
  // a8's cell: corner point (170, 90), prompt lines at (128, 50) and (128, 65).
  for (bool choose : {false, true}) {
    ScratchDirectory scratch;
    PrepareHeadless();
    PushSetUp(ranks, 'w');
    HeadlessPushKeys("n");
    PushArrow(SCAN_UP, 6);  // a1 to a7
    HeadlessPushKey(KEY_ENTER);
    PushArrow(SCAN_UP, 1);
    HeadlessPushKey(KEY_ENTER);
    if (choose) {
      HeadlessPushKeys("xr");  // "x" is ignored, "r" chooses a rook
      HeadlessPushKey(KEY_ESCAPE);
    }
    ASSERT_EQ(RunProgramHere().exitCode, 0);
    if (!choose) {
      EXPECT_TRUE(ShowsText(128, 50, "Q/R/", 1, LIGHTRED));
      EXPECT_TRUE(ShowsText(128, 65, "B/N?", 1, LIGHTRED));
      // Nothing in the left column where kalto asks.
      EXPECT_EQ(PixelsOf(YELLOW, 0, 85, 115, 150) + PixelsOf(WHITE, 0, 85, 115, 150), 0);
    } else {
      EXPECT_EQ(boardAt(1, 8), ROOK);
      EXPECT_EQ(PixelsOf(LIGHTRED, 121, 41, 169, 89), 0) << "the prompt outlived the move";
    }
  }
}

// Board colours, cursor colour and F3: the classic board has no labels.
TEST(ClassicBoard, TurningDrawsNoLabels) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushExtended(SCAN_F3);
  HeadlessPushKey(KEY_ESCAPE);
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  EXPECT_FALSE(WhiteAtBottom);
  EXPECT_EQ(DarkSquareColor, BROWN);
  EXPECT_EQ(LightSquareColor, YELLOW);
  EXPECT_EQ(CursorColor, LIGHTBLUE);
  EXPECT_EQ(frameBuffer[50][480], BROWN);  // a1 at the top right
  EXPECT_EQ(PixelsOf(CYAN, 0, 441, 639, 455) + PixelsOf(CYAN, 100, 40, 119, 440), 0);
}

}  // namespace
