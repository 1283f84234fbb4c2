// findLegalMove: one move looked up by its squares must agree with the full
// list wherever the list holds every move, and must also find the moves the
// 200-move list drops.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "platform/random.h"

namespace {

constexpr int32_t LOOKUP_PLY = 1;  // the game position, whose en-passant entry counts

int32_t sideToMove() { return position.whiteToMove ? WHITE_SIDE : BLACK_SIDE; }

Move squares(int32_t from, int32_t to) {
  return Move{static_cast<int8_t>(from / 8 + 1), static_cast<int8_t>(from % 8 + 1), static_cast<int8_t>(to / 8 + 1),
              static_cast<int8_t>(to % 8 + 1), 0};
}

// Every from/to pair of the board, looked up alone, against the full list:
// found exactly when listed, with the list's order class, and the position
// untouched. Returns the number of pairs found.
int32_t compareEveryPair(const std::string& where) {
  refreshKingSquares();
  generateMoves(sideToMove(), LOOKUP_PLY);
  // The lookups overwrite the list of their ply.
  const int32_t count = moveCount[LOOKUP_PLY];
  Move list[MAX_MOVES_PER_PLY + 1];
  std::memcpy(list, moveList[LOOKUP_PLY], sizeof list);
  const Position before = position;
  int32_t found = 0;
  for (int32_t from = 0; from < 64; ++from) {
    for (int32_t to = 0; to < 64; ++to) {
      Move move = squares(from, to);
      const bool legal = findLegalMove(sideToMove(), move, LOOKUP_PLY);
      int32_t listed = 0;
      for (int32_t i = 1; i <= count; ++i)
        if (sameSquares(list[i], move)) listed = i;
      char text[5];
      moveText(move, text);
      EXPECT_EQ(legal, listed != 0) << where << ": " << text;
      if (legal && listed != 0) {
        EXPECT_EQ(move.orderClass, list[listed].orderClass) << where << ": " << text;
      }
      EXPECT_EQ(std::memcmp(&before, &position, sizeof(Position)), 0) << where << ": " << text << " changed the position";
      found += legal ? 1 : 0;
    }
  }
  return found;
}

TEST(FindLegalMove, AgreesWithTheListAlongRandomGames) {
  struct Row {
    const char* fen;
    uint64_t seed;
    int32_t plies;
  };
  const Row rows[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 40},
      // Castling both ways, en passant on both wings, promotions, pins and checks.
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 2, 30},
      {"r3k2r/pppppppp/8/1P2P3/6p1/8/P1PP1PPP/R3K2R b KQkq - 0 1", 3, 30},
      {"4k3/8/8/8/1b6/8/3P4/R3K2R w KQ - 0 1", 4, 30},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 30},
  };
  for (const Row& row : rows) {
    FixedText error;
    ASSERT_TRUE(setPositionFromFen(row.fen, error)) << error.c_str();
    SeedRandom(row.seed);
    for (int32_t ply = 0; ply < row.plies; ++ply) {
      compareEveryPair(std::string(row.fen) + " after " + std::to_string(ply) + " plies");
      if (::testing::Test::HasFailure()) return;
      generateMoves(sideToMove(), 1);
      if (moveCount[1] < 1) break;
      applyPlayedMove(moveList[1][1 + Random(moveCount[1])], QUEEN);
    }
  }
}

// 218 legal moves: the list keeps the first 200 in the generator's order,
// and the 18 of the pieces on the first rank are found all the same.
TEST(FindLegalMove, FindsTheMovesTheListDrops) {
  FixedText error;
  ASSERT_TRUE(setPositionFromFen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", error));
  refreshKingSquares();
  generateMoves(WHITE_SIDE, 1);
  ASSERT_EQ(moveCount[1], MAX_MOVES_PER_PLY);
  const char* const dropped[] = {"b1a2", "c1a2", "c1b3", "c1d3", "c1e2", "d1b2", "d1c3", "d1e3", "d1f2",
                                 "f1e1", "f1e2", "f1f2", "f1g2", "g1c5", "g1d4", "g1e3", "g1f2", "g1h2"};
  for (const char* text : dropped) {
    Move move{static_cast<int8_t>(text[0] - 'a' + 1), static_cast<int8_t>(text[1] - '0'),
              static_cast<int8_t>(text[2] - 'a' + 1), static_cast<int8_t>(text[3] - '0'), 0};
    EXPECT_TRUE(findLegalMove(WHITE_SIDE, move, LOOKUP_PLY)) << text;
  }
  int32_t found = 0;
  for (int32_t from = 0; from < 64; ++from) {
    for (int32_t to = 0; to < 64; ++to) {
      Move move = squares(from, to);
      found += findLegalMove(WHITE_SIDE, move, LOOKUP_PLY) ? 1 : 0;
    }
  }
  EXPECT_EQ(found, 218);
  // Black's pieces, squares off the board and empty squares give nothing.
  Move blackPawn{1, 2, 1, 1, 0};
  Move offBoard{0, 1, 1, 1, 0};
  Move fromEmpty{5, 1, 5, 2, 0};
  EXPECT_FALSE(findLegalMove(WHITE_SIDE, blackPawn, LOOKUP_PLY));
  EXPECT_FALSE(findLegalMove(WHITE_SIDE, offBoard, LOOKUP_PLY));
  EXPECT_FALSE(findLegalMove(WHITE_SIDE, fromEmpty, LOOKUP_PLY));
}

}  // namespace
