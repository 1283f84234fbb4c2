// The last ply's verdict of the tree moves: taken from the replier's view of
// the followed board changed by each move, it must be the verdict the made
// move gives, above all for the moves that change more than their two
// squares, and it must leave the board as it found it.
#include <cstring>

#include "classic_support.h"
#include "classic/engine/treesearch.h"
#include "engine/movegen.h"
#include "engine/movegen_bitboard.h"

using namespace classictest;

namespace {

struct VerdictRow {
  const char* name;
  const char* fen;
  const char* move;     // a move of the row whose verdict is known, "" for none
  int32_t verdict;      // its verdict: 1, COUNT_CHECKMATE or COUNT_STALEMATE
};

TEST(TreeVerdict, TheViewGivesTheMadeMovesVerdictForEveryMove) {
  const VerdictRow rows[] = {
      // b2-b4+ leaves Black only the two captures en passant onto b3.
      {"two-rank advance answered en passant", "8/8/pp6/k7/p1pN4/P7/1P6/7K w - - 0 1", "b2b4", 1},
      {"promotion to a queen that mates", "k7/2P5/1K6/8/8/8/8/8 w - - 0 1", "c7c8", COUNT_CHECKMATE},
      {"capture en passant onto the ply's file", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 1},
      {"castling on both wings (made on the board)", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", 1},
      {"a capture of the only piece that moves", "k7/2Q5/1K6/8/8/8/8/6rR w - - 0 1", "h1g1", COUNT_STALEMATE},
      {"pins and discovered checks", "4k3/4r3/8/8/1b6/8/3N4/r3K2R w K - 0 1", "", 0},
      // Black's one legal move is Nh2-f1 (the king is boxed in, the pawns
      // are blocked): taking the knight stalemates, every other move leaves it.
      {"the capture of the one spare move", "k7/p1K5/P7/7R/6p1/5pP1/5P1n/8 w - - 0 1", "h5h2", COUNT_STALEMATE},
      // Black's one legal move is e5-e4: a knight arriving there stalemates.
      {"a spare pawn step blocked", "k7/p1K5/P7/4p3/8/2N5/8/8 w - - 0 1", "c3e4", COUNT_STALEMATE},
      // The knight on the king's diagonal is Black's only piece that moves:
      // Bf3 pins it and stalemates.
      {"a piece on the king's line pinned", "k1K5/p7/P7/3n4/8/8/4B3/8 w - - 0 1", "e2f3", COUNT_STALEMATE},
  };
  for (const VerdictRow& row : rows) {
    resetClassicWorld();
    setFen(row.fen);
    refreshKingSquares();
    generateMoves(WHITE_SIDE, 1);
    const int32_t n = moveCount[1];
    ASSERT_GT(n, 0) << row.name;
    ASSERT_TRUE(bitboardFollowBoard()) << row.name;
    bool knownSeen = row.move[0] == '\0';
    for (int32_t i = 1; i <= n; ++i) {
      const Move move = moveList[1][i];
      PieceCode board[64];
      std::memcpy(board, position.board, sizeof board);
      const FollowedSets sets = followedSets;
      ReplierView view;
      ASSERT_TRUE(bitboardReplierView(BLACK_SIDE, view)) << row.name;
      const int64_t nodesBefore = searchNodes();
      const int32_t fromView = verdictAfterTreeMove(&view, move, BLACK_SIDE, 2);
      EXPECT_EQ(nodesBefore + 1, searchNodes()) << row.name << " " << moveString(move);
      const int32_t made = verdictAfterTreeMove(nullptr, move, BLACK_SIDE, 2);
      EXPECT_EQ(made, fromView) << row.name << " " << moveString(move);
      EXPECT_EQ(0, std::memcmp(board, position.board, sizeof board)) << row.name << " " << moveString(move);
      EXPECT_EQ(0, std::memcmp(&sets, &followedSets, sizeof sets)) << row.name << " " << moveString(move);
      if (moveString(move) == row.move) {
        knownSeen = true;
        EXPECT_EQ(row.verdict, fromView) << row.name << " " << row.move;
      }
    }
    EXPECT_TRUE(knownSeen) << row.name << ": " << row.move << " not generated";
    bitboardStopFollowing();
  }
}

}  // namespace
