// What a played move does to the one game position.
#include <gtest/gtest.h>

#include <string>

#include "engine/fen.h"
#include "engine/position.h"

namespace {

// One row is one move played on a position set up from its own FEN, so no row depends on the one
// before it.
struct PlayedMoveCase {
  const char* name;
  const char* before;       // FEN
  // Files and ranks count from 1, origin first: {5, 1, 7, 1, 3} is the king going from e1 to g1,
  // and the rook's part of castling must follow from that alone.
  Move move;
  // Passed with every move; where no pawn reaches its last rank it is QUEEN and must leave no
  // trace on the board.
  int32_t promotionKind;
  const char* after;        // FEN of the board, side and castling rights afterwards
  // The file of a double step, so c2c4 gives 3; every other row expects NO_EN_PASSANT, even those
  // that start with a chance open.
  uint8_t enPassantAfter;   // entry 1 after the move
  // Signed by colour, as on the board. The pawn moves here expect EMPTY, promotions included.
  PieceCode recentFirst;    // recentPieces[1] after the move
};

TEST(ApplyPlayedMove, CastlingEnPassantPromotionAndTheirBookkeeping) {
  const PlayedMoveCase cases[] = {
      {"white castles short", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 10", {5, 1, 7, 1, 3}, QUEEN,
       "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 10", NO_EN_PASSANT, KING},
      {"white castles long", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 10", {5, 1, 3, 1, 3}, QUEEN,
       "r3k2r/8/8/8/8/8/8/2KR3R b kq - 0 10", NO_EN_PASSANT, KING},
      {"black castles long", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 10", {5, 8, 3, 8, 3}, QUEEN,
       "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 0 11", NO_EN_PASSANT, -KING},
      {"white takes en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 20", {5, 5, 4, 6, 2}, QUEEN,
       "4k3/8/3P4/8/8/8/8/4K3 b - - 0 20", NO_EN_PASSANT, EMPTY},
      {"black takes en passant", "4k3/8/8/8/4pP2/8/8/4K3 b - f3 0 20", {5, 4, 6, 3, 2}, QUEEN,
       "4k3/8/8/8/8/5p2/8/4K3 w - - 0 21", NO_EN_PASSANT, EMPTY},
      {"a double step records its file", "4k3/8/8/8/8/8/2P5/4K3 w - - 0 20", {3, 2, 3, 4, 3}, QUEEN,
       "4k3/8/8/8/2P5/8/8/4K3 b - c3 0 20", 3, EMPTY},
      {"promotion to the chosen knight", "4k3/1P6/8/8/8/8/8/4K3 w - - 0 30", {2, 7, 2, 8, 1}, KNIGHT,
       "1N2k3/8/8/8/8/8/8/4K3 b - - 0 30", NO_EN_PASSANT, EMPTY},
      {"black promotes with a capture", "4k3/8/8/8/8/8/p7/1R2K3 b - - 0 30", {1, 2, 2, 1, 1}, QUEEN,
       "4k3/8/8/8/8/8/8/1q2K3 w - - 0 31", NO_EN_PASSANT, EMPTY},
      {"a rook taken on h8 ends black's short castling", "r3k2r/8/8/8/8/8/8/4K2R w Kkq - 0 10",
       {8, 1, 8, 8, 2}, QUEEN, "r3k2R/8/8/8/8/8/8/4K3 b q - 0 10", NO_EN_PASSANT, ROOK},
  };
  for (const PlayedMoveCase& c : cases) {
    // A FEN that is refused ends the whole test, since the move would otherwise be played on a
    // leftover position.
    FixedText error;
    ASSERT_TRUE(setPositionFromFen(c.before, error)) << c.name << ": " << error.c_str();
    const int32_t plyBefore = position.plyCounter;
    applyPlayedMove(c.move, c.promotionKind);
    FixedText after;
    positionToFen(after);
    // The halfmove clock and move number of our FEN writer are not what is tested.
    std::string afterBoard(after.c_str());
    // The inner search finds the space before the move number, the outer one the space before the
    // clock: "b - c3 0 20" keeps "b - c3", so the en-passant field is still compared.
    afterBoard = afterBoard.substr(0, afterBoard.rfind(' ', afterBoard.rfind(' ') - 1));
    std::string expected(c.after);
    expected = expected.substr(0, expected.rfind(' ', expected.rfind(' ') - 1));
    EXPECT_EQ(afterBoard, expected) << c.name;
    EXPECT_EQ(position.enPassantFile[1], c.enPassantAfter) << c.name;
    EXPECT_EQ(position.recentPieces[1], c.recentFirst) << c.name;
    EXPECT_EQ(position.plyCounter, plyBefore + 1) << c.name;
  }
}

TEST(ApplyPlayedMove, RecentPiecesShiftAndAReturningRookKeepsItsFlag) {
  setInitialPosition();
  // The last two moves are both White's: the rook leaves h1 and returns while it is Black's turn.
  // The turn passes with each move whoever made it, so four moves bring it back to White.
  const Move moves[] = {{7, 1, 6, 3, 3}, {7, 8, 6, 6, 3}, {8, 1, 7, 1, 3}, {7, 1, 8, 1, 3}};
  for (const Move& move : moves) applyPlayedMove(move, QUEEN);
  // The newest piece stands at entry 1, and each move pushes the older ones up by one.
  EXPECT_EQ(position.recentPieces[1], ROOK);
  EXPECT_EQ(position.recentPieces[2], ROOK);
  EXPECT_EQ(position.recentPieces[3], -KNIGHT);
  EXPECT_EQ(position.recentPieces[4], KNIGHT);
  EXPECT_EQ(position.recentPieces[5], EMPTY);
  EXPECT_EQ(position.whiteRookH1Moved, 1);  // back on h1, but castling there is gone
  EXPECT_EQ(position.whiteKingMoved, 0);
  EXPECT_EQ(position.plyCounter, 4);
  EXPECT_TRUE(position.whiteToMove);
}

TEST(RefreshKingSquares, FindsTheKingsAndKeepsTheOldSquareOfAMissingOne) {
  setInitialPosition();
  // Writing through boardAt leaves the king cache untouched; it still names e1 and e8 until the
  // refresh.
  boardAt(5, 1) = EMPTY;
  boardAt(7, 1) = KING;
  boardAt(5, 8) = EMPTY;
  refreshKingSquares();
  EXPECT_EQ(position.whiteKingFile, 7);
  EXPECT_EQ(position.whiteKingRank, 1);
  EXPECT_EQ(position.blackKingFile, 5);  // no black king: the cache keeps e8
  EXPECT_EQ(position.blackKingRank, 8);
  EXPECT_FALSE(kingSquaresConsistent());
}

TEST(MoveText, SquaresAsLettersAndDigits) {
  char text[5];
  moveText(Move{5, 2, 5, 4, 3}, text);
  EXPECT_STREQ(text, "e2e4");
  moveText(Move{5, 8, 3, 8, 3}, text);
  EXPECT_STREQ(text, "e8c8");
  // No piece can move from a7 to h1: the text comes from the four coordinates alone, without a
  // look at the board.
  moveText(Move{1, 7, 8, 1, 1}, text);
  EXPECT_STREQ(text, "a7h1");
}

}  // namespace
