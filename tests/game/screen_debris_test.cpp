// The left column after a takeback, a load and a long node count: the screen
// must be the picture a clean redraw of the same state gives, with no
// fragments of erased texts and nothing drawn over the board.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/board.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/screenmap.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/move_keys.h"
#include "support/picture_compare.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t MILLISECONDS_PER_TURN = 10000;  // more than a 1-second search and the flash
constexpr int LEFT_COLUMN_TEXT_RIGHT = 109;         // the rank digits start at x 110

using Picture = std::vector<uint8_t>;

Picture CopyScreen() { return Picture(&frameBuffer[0][0], &frameBuffer[0][0] + sizeof frameBuffer); }

// The screen against the expected picture, which is written beside the
// actual one so that both can be looked at when they differ.
testing::AssertionResult ScreenIs(const Picture& expected, const std::string& name) {
  const Picture actual = CopyScreen();
  std::memcpy(frameBuffer, expected.data(), sizeof frameBuffer);
  const std::string expectedPath = SaveActualPicture(name + "-expected");
  std::memcpy(frameBuffer, actual.data(), sizeof frameBuffer);
  return ScreenMatchesPng(expectedPath, name);
}

void DrawText(int x, int y, int size, int colour, const char* text) {
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size);
  SetColor(colour);
  OutTextXY(x, y, text);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
}

// The screen as it is, with the left column beside the board drawn afresh
// from the game's state: the node count (when the thinking is shown) and
// "Your" and "move", nothing else of the search and no game-over text.
Picture CleanLeftColumnAfterNewStart() {
  const Picture actual = CopyScreen();
  for (int y = BOARD_GRID_TOP; y < BOARD_GRID_TOP + BOARD_GRID_SPAN; ++y)
    for (int x = 0; x <= LEFT_COLUMN_TEXT_RIGHT; ++x) frameBuffer[y][x] = BLACK;
  if (showThinking) DrawText(0, 250, 1, BLUE, nodesText.c_str());
  DrawText(0, 330, 2, GREEN, "Your");
  DrawText(0, 360, 2, GREEN, "move");
  const Picture clean = CopyScreen();
  std::memcpy(frameBuffer, actual.data(), sizeof frameBuffer);
  return clean;
}

// A game with the thinking shown: 1. e4 and the book's reply, a save where
// one is asked for, then 2. a3 and a searched reply, whose node count, best
// line ("..e2e3" and the like) and score stand in the left column; then the
// keys that leave that position.
void PlayUntilASearchedReply(const char* afterFirstReply, const char* afterSecondReply) {
  HeadlessPushExtended(SCAN_F5);  // show the thinking
  HeadlessPushKeys(SecondsKeys(1).c_str());
  MoveKeys keys;
  keys.play("e2e4");
  HeadlessHoldKeysFor(MILLISECONDS_PER_TURN);
  HeadlessPushKeys(afterFirstReply);
  keys.play("a2a3");
  HeadlessHoldKeysFor(2 * MILLISECONDS_PER_TURN);
  HeadlessPushKeys(afterSecondReply);
}

TEST(LeftColumnAfterANewStart, TakebackAndLoadLeaveOnlyWhatTheStateShows) {
  struct Case {
    const char* name;
    const char* afterFirstReply;
    const char* afterSecondReply;
  };
  const Case cases[] = {
      {"Takeback", "", "\b"},
      {"Load", "Sp\r", "Lp\r"},  // the position after 1. e4 and its reply, saved and loaded back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory directory;
    PrepareHeadless(7);
    PlayUntilASearchedReply(c.afterFirstReply, c.afterSecondReply);
    const ProgramRun run = RunProgramHere();
    ASSERT_EQ(run.exitCode, 0);
    // The search did show its findings, and the game is back after 1. e4.
    ASSERT_NE(run.gameLog.find("  2.  a2-a3"), std::string::npos);
    ASSERT_TRUE(nodesText.length > 0);
    ASSERT_TRUE(position.whiteToMove);
    EXPECT_EQ(moveNumber, 1);
    EXPECT_TRUE(ScreenIs(CleanLeftColumnAfterNewStart(), std::string("AfterNewStart-") + c.name));
  }
}

// A node count past a billion is cut at the grid's left line, in Blue and
// in Black alike: the grid and a4 stay as drawn, and each count replaces
// the last one completely. The counts come and go as the node display
// shows them: the old one erased, the new one drawn.
TEST(LeftColumnNodeCount, ALongCountStopsShortOfTheGridAndErasesCleanly) {
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  forgetScreenTexts();
  setInitialPosition();
  DrawBoardGrid();
  RedrawBoard();
  const Picture board = CopyScreen();
  struct Step {
    const char* count;  // the nodes text
    const char* shown;  // what stands at (0, 250) afterwards
  };
  const Step steps[] = {
      {"999997500 nodes", "999997500 nodes"},     // 15 characters: exactly the field
      {"1062712500 nodes", "1062712500 node"},    // the count of a 6.5-minute analysis
      {"1062715000 nodes", "1062715000 node"},
      {"214748364700 nodes", "214748364700 no"},  // the counter's end
      {"1062715043 nodes", "1062715043 node"},    // a final count
      {"122500 nodes", "122500 nodes"},           // a new search: short again
  };
  const char* previous = "";
  for (const Step& step : steps) {
    SCOPED_TRACE(step.count);
    eraseScreenText(NODES_TEXT, previous);
    showScreenText(NODES_TEXT, step.count);
    previous = step.count;
    EXPECT_EQ(GetTextSize(), 2);
    const Picture actual = CopyScreen();
    std::memcpy(frameBuffer, board.data(), sizeof frameBuffer);
    DrawText(0, 250, 1, BLUE, step.shown);
    const Picture clean = CopyScreen();
    std::memcpy(frameBuffer, actual.data(), sizeof frameBuffer);
    EXPECT_TRUE(ScreenIs(clean, "NodeCount-" + std::to_string(&step - steps)));
  }
}

}  // namespace
