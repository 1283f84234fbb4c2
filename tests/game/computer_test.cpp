// The computer's turn and the bookkeeping of a played move.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/board.h"
#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/book.h"
#include "game/computer.h"
#include "game/gamelog.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/program_run.h"

namespace {

// "MOVE NOW!" at (20, 410), text size 1, LightGray while the computer searches.
bool MoveNowShown(const uint8_t* frame) {
  for (int y = 410; y < 418; ++y)
    for (int x = 20; x < 20 + 9 * 8; ++x)
      if (frame[y * SCREEN_WIDTH + x] == LIGHTGRAY) return true;
  return false;
}

// Pixels of a board cell's interior that differ from a colour.
int CellPixelsNotOf(int file, int rank, int colour) {
  int32_t cornerX = 0, cornerY = 0;
  SquareCorner(file, rank, cornerX, cornerY);
  int count = 0;
  for (int y = cornerY - 49; y < cornerY; ++y)
    for (int x = cornerX - 49; x < cornerX; ++x) count += frameBuffer[y][x] != colour;
  return count;
}

class ComputerTurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareHeadless(3);
    InitGraph(VGA, VGAHI, "");
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
    OpenGameLog();
    BuildBook();
    moveHistory.clear();
    moveNumber = 0;
    analysisMode = false;
    showThinking = false;
    secondsPerMove = 1;
    rootRandomness = 0;
    HeadlessCaptureFrames(true);
  }
  void TearDown() override { CloseGameLog(); }

  void SetFen(const char* fen) {
    FixedText error;
    ASSERT_TRUE(setPositionFromFen(fen, error)) << error.c_str();
    RedrawBoard();
  }
  // The initial position after the moves of a history, played as in a game.
  void PlayHistory(const char* history) {
    setInitialPosition();
    for (const char* at = history; *at != 0; at += 4) {
      Move move{static_cast<int8_t>(at[0] - 96), static_cast<int8_t>(at[1] - 48),
                static_cast<int8_t>(at[2] - 96), static_cast<int8_t>(at[3] - 48), 0};
      ApplyMove(move, QUEEN);
    }
    moveHistory.set(history);
  }
  std::string Log() const { return directory_.read("games.txt"); }

  ScratchDirectory directory_;
};

TEST_F(ComputerTurnTest, TheBookAnswersUntilPly25AndTheSearchFromPly26) {
  struct Case {
    int32_t plyCounter;
    bool fromBook;
  };
  for (const Case& c : {Case{25, true}, Case{26, false}}) {
    SetUp();
    PlayHistory("e2e4");
    Move bookMove{};
    ASSERT_TRUE(BookMove("e2e4", bookMove));
    position.plyCounter = c.plyCounter;
    ComputerTurn();
    ASSERT_GE(HeadlessCapturedFrameCount(), 3);
    EXPECT_EQ(MoveNowShown(HeadlessCapturedFrame(0)), !c.fromBook) << c.plyCounter;
    EXPECT_TRUE(position.whiteToMove);
    EXPECT_EQ(moveHistory.length, 8);
    if (c.fromBook) {
      char text[5];
      moveText(bookMove, text);
      EXPECT_EQ(std::string(moveHistory.c_str() + 4), text);
    }
    TearDown();
  }
}

TEST_F(ComputerTurnTest, ABookMoveKeepsTheScoreTextBook) {
  PlayHistory("e2e4");
  showThinking = true;
  scoreText.set("book");
  ComputerTurn();
  int blue = 0;
  for (int y = 300; y < 316; ++y)
    for (int x = 5; x < 5 + 4 * 16; ++x) blue += frameBuffer[y][x] == BLUE;
  EXPECT_GT(blue, 0);
  EXPECT_STREQ(scoreText.c_str(), "book");
}

// A history that matches a book line on a board that does not fit it, as a
// loaded file can give: the line's reply is not played, the search answers.
TEST_F(ComputerTurnTest, ABookMoveThatIsNotLegalHereIsNotPlayed) {
  PlayHistory("e2e4");
  Move bookMove{};
  ASSERT_TRUE(BookMove("e2e4", bookMove));
  boardAt(bookMove.toFile, bookMove.toRank) = -KNIGHT;  // blocks the book's reply
  ComputerTurn();
  EXPECT_TRUE(MoveNowShown(HeadlessCapturedFrame(0)));
  EXPECT_TRUE(position.whiteToMove);
  EXPECT_EQ(moveHistory.length, 8);
  EXPECT_NE(std::string(moveHistory.c_str()), std::string("e2e4") + [&] {
    char text[5];
    moveText(bookMove, text);
    return std::string(text);
  }());
}

TEST_F(ComputerTurnTest, AnalysisPlaysNothingAndRecordsNothing) {
  PlayHistory("e2e4");
  analysisMode = true;
  const Position before = position;
  const std::string logBefore = Log();
  HeadlessPushKeys("x");  // any key ends the analysis
  ComputerTurn();
  EXPECT_EQ(0, std::memcmp(&before.board, &position.board, sizeof position.board));
  EXPECT_EQ(before.whiteToMove, position.whiteToMove);
  EXPECT_EQ(before.plyCounter, position.plyCounter);
  EXPECT_STREQ(moveHistory.c_str(), "e2e4");
  EXPECT_EQ(Log(), logBefore);
  EXPECT_EQ(HeadlessCapturedFrameCount(), 0);  // no flash
  EXPECT_EQ(HeadlessKeysWaiting(), 0);
}

TEST_F(ComputerTurnTest, CastlingMovesTheRookAndRedrawsBothItsSquares) {
  // Castling short mates at once, and the search meets it first.
  SetFen("4rkr1/4p1p1/8/8/8/8/8/4K2R w K - 0 30");
  moveNumber = 29;
  ComputerTurn();
  EXPECT_EQ(boardAt(7, 1), KING);
  EXPECT_EQ(boardAt(6, 1), ROOK);
  EXPECT_EQ(boardAt(8, 1), EMPTY);
  EXPECT_EQ(position.whiteKingMoved, 1);
  EXPECT_EQ(CellPixelsNotOf(8, 1, LightSquareColor), 0);   // h1 drawn empty
  EXPECT_GT(CellPixelsNotOf(6, 1, LightSquareColor), 100); // f1 shows the rook
  EXPECT_NE(Log().find(" 30. Ke1-g1"), std::string::npos) << Log();
}

TEST_F(ComputerTurnTest, EnPassantEmptiesTheCapturedPawnsSquareAndIsMarkedAsACapture) {
  // Taking en passant is White's only legal move.
  SetFen("1r5k/8/4n3/3pP3/8/2n5/8/K7 w - d6 0 40");
  moveNumber = 40;
  ComputerTurn();
  EXPECT_EQ(boardAt(4, 6), PAWN);
  EXPECT_EQ(boardAt(4, 5), EMPTY);
  EXPECT_EQ(CellPixelsNotOf(4, 5, LightSquareColor), 0);  // d5 redrawn empty
  EXPECT_NE(Log().find(" 41.  e5xd6"), std::string::npos) << Log();
}

TEST(ApplyMove, TheHistoryStopsGrowingAt252Characters) {
  struct Case {
    int32_t before;
    int32_t after;
  };
  for (const Case& c : {Case{0, 4}, Case{248, 252}, Case{251, 255}, Case{252, 252}}) {
    HeadlessReset();
    setInitialPosition();
    moveHistory.clear();
    for (int32_t i = 0; i < c.before; ++i) moveHistory.append('x');
    ApplyMove(Move{5, 2, 5, 4, 3}, QUEEN);
    EXPECT_EQ(moveHistory.length, c.after) << c.before;
  }
}

TEST(ApplyMove, PromotionTakesTheChosenPieceAndMoveNumbersCountWhitesMoves) {
  HeadlessReset();
  FixedText error;
  ASSERT_TRUE(setPositionFromFen("k7/4P3/8/8/8/8/8/K7 w - - 0 1", error));
  moveNumber = 0;
  EXPECT_EQ(ApplyMove(Move{5, 7, 5, 8, 1}, KNIGHT), '-');
  EXPECT_EQ(boardAt(5, 8), KNIGHT);
  EXPECT_EQ(moveNumber, 1);
  EXPECT_EQ(ApplyMove(Move{1, 8, 2, 8, 3}, QUEEN), '-');
  EXPECT_EQ(moveNumber, 1);
}

}  // namespace

namespace {

// F2 at the start hands White to the computer, which opens from the book.
TEST(ComputerTurnInTheGame, F2HandsTheComputerTheSideToMove) {
  ScratchDirectory directory;
  PrepareHeadless(5);
  HeadlessPushExtended(60);  // F2
  ProgramRun run = RunProgramHere();
  EXPECT_FALSE(humanPlaysWhite);
  EXPECT_FALSE(position.whiteToMove);
  EXPECT_EQ(moveHistory.length, 4);
  const std::string firstMoves[] = {"e2e4", "d2d4", "c2c4", "g1f3", "f2f4", "b2b3", "c2c3"};
  bool known = false;
  for (const std::string& move : firstMoves) known = known || move == moveHistory.c_str();
  EXPECT_TRUE(known) << moveHistory.c_str();
  // White's text opens the line; the end lines' first blank line completes it.
  EXPECT_NE(run.gameLog.find("\n  1. "), std::string::npos) << run.gameLog;
  EXPECT_NE(run.gameLog.find(" \n \nEnd of games\n"), std::string::npos);
}

// F8: the computer analyses the position until a key arrives and plays nothing.
TEST(ComputerTurnInTheGame, F8AnalysesWithoutMoving) {
  ScratchDirectory directory;
  PrepareHeadless(5);
  HeadlessPushExtended(66);  // F8
  HeadlessHoldKeysFor(3000);
  HeadlessPushKeys("x");     // ends the analysis after three seconds
  ProgramRun run = RunProgramHere();
  EXPECT_TRUE(analysisMode);
  EXPECT_TRUE(showThinking);
  EXPECT_TRUE(position.whiteToMove);
  EXPECT_EQ(moveHistory.length, 0);
  EXPECT_EQ(run.gameLog.find("  1. "), std::string::npos) << run.gameLog;
  EXPECT_GT(bestLineText.length, 0);  // the analysis showed its best move
}

}  // namespace
