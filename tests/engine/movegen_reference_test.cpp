// The generator against the oracle kept in test support: the same
// lists, entry by entry and in order with their classes, the same counts and
// check verdicts, over many positions reached by random play and set up at
// random as the position editor can.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "platform/random.h"
#include "support/random_play.h"
#include "support/reference_movegen.h"

namespace {

// Compares the generator with the oracle on the current position for one side at one ply;
// returns a description of the first difference, or "".
std::string compareGenerators(int32_t side, int32_t ply) {
  const Position before = position;
  generateMoves(side, ply);
  if (std::memcmp(&before, &position, sizeof(Position)) != 0) return "generateMoves changed the position";
  referenceGenerateMoves(side, ply);
  if (std::memcmp(&before, &position, sizeof(Position)) != 0) return "the oracle changed the position";
  if (moveCount[ply] != referenceMoveCount[ply])
    return "count " + std::to_string(moveCount[ply]) + " instead of " + std::to_string(referenceMoveCount[ply]);
  for (int32_t i = 1; i <= moveCount[ply]; ++i) {
    const Move& a = moveList[ply][i];
    const Move& b = referenceMoveList[ply][i];
    if (std::memcmp(&a, &b, sizeof(Move)) != 0) {
      char generated[5], expected[5];
      moveText(a, generated);
      moveText(b, expected);
      return "entry " + std::to_string(i) + ": " + generated + "/" + std::to_string(a.orderClass) + " instead of " +
             expected + "/" + std::to_string(b.orderClass);
    }
  }
  if (isKingAttacked(side) != referenceIsKingAttacked(side)) return "isKingAttacked differs";
  return "";
}

std::string currentFen() {
  FixedText fen;
  positionToFen(fen);
  return fen.c_str();
}

// Both sides, at ply 1 and at a deeper ply with the same en-passant entry.
void expectSameLists(const char* context) {
  constexpr int32_t DEEP_PLY = 17;
  position.enPassantFile[DEEP_PLY] = position.enPassantFile[1];
  for (int32_t side : {WHITE_SIDE, BLACK_SIDE}) {
    for (int32_t ply : {1, DEEP_PLY}) {
      const std::string difference = compareGenerators(side, ply);
      ASSERT_EQ(difference, "") << context << ", side " << side << ", ply " << ply << ", " << currentFen()
                                << " en passant " << int(position.enPassantFile[1]);
    }
  }
}

struct RandomPlayRow {
  const char* fen;
  uint64_t seed;
  int32_t games;
  int32_t plies;
};

TEST(GeneratorOracle, SameListsOverRandomPlay) {
  const RandomPlayRow rows[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 60, 120},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 60, 80},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 60, 80},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 60, 80},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 5, 60, 80},
      // En-passant chances on both wings, castling both ways for both.
      {"r3k2r/pppppppp/8/1P2P3/6p1/8/P1PP1PPP/R3K2R b KQkq - 0 1", 6, 60, 60},
      // In check at the start; many checks and pins follow.
      {"4k3/8/8/8/1b6/8/3P4/R3K2R w KQ - 0 1", 7, 60, 60},
      {"3qk3/8/8/8/8/8/8/3QK3 w - - 0 1", 8, 60, 100},
      // Far more than 200 legal moves, then fewer as the queens are traded.
      {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", 9, 30, 60},
      {"qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ b - - 0 1", 10, 30, 60},
      {"3k4/1Q4Q1/8/Q6Q/8/2Q2Q2/8/3K4 w - - 0 1", 11, 30, 80},
  };
  for (const RandomPlayRow& row : rows) {
    PlayRandomGames(row.fen, row.seed, row.games, row.plies, [&](int32_t, int32_t) { expectSameLists(row.fen); });
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Random boards as the editor can make them: any pieces anywhere, no king
// or several, pawns on the first and last ranks, any castling flags and
// en-passant file, and stale king squares.
TEST(GeneratorOracle, SameListsOnRandomSetups) {
  constexpr int32_t SETUPS = 20000;
  SeedRandom(12345);
  for (int32_t n = 0; n < SETUPS; ++n) {
    setInitialPosition();
    const int32_t density = 2 + Random(40);
    for (int32_t square = 0; square < 64; ++square) {
      position.board[square] = EMPTY;
      if (Random(64) < density) position.board[square] = static_cast<PieceCode>((1 + Random(6)) * (Random(2) ? 1 : -1));
    }
    // Usually one king each, placed and cached as the game control would.
    if (Random(4) != 0) {
      for (int32_t square = 0; square < 64; ++square)
        if (position.board[square] == KING || position.board[square] == -KING) position.board[square] = EMPTY;
      const int32_t whiteKing = Random(64);
      int32_t blackKing = Random(64);
      if (blackKing == whiteKing) blackKing = (blackKing + 1 + Random(63)) % 64;
      position.board[whiteKing] = KING;
      position.board[blackKing] = -KING;
      if (Random(3) == 0) {  // castling set-ups
        position.board[squareIndex(5, 1)] = KING;
        position.board[squareIndex(5, 8)] = -KING;
        position.board[squareIndex(1, 1)] = ROOK;
        position.board[squareIndex(8, 1)] = ROOK;
        position.board[squareIndex(1, 8)] = -ROOK;
        position.board[squareIndex(8, 8)] = -ROOK;
        if (whiteKing != squareIndex(5, 1)) position.board[whiteKing] = EMPTY;
        if (blackKing != squareIndex(5, 8)) position.board[blackKing] = EMPTY;
      }
    }
    refreshKingSquares();
    if (Random(10) == 0) {  // a stale or missing cache
      position.whiteKingFile = static_cast<int8_t>(Random(10));
      position.whiteKingRank = static_cast<int8_t>(Random(10));
    }
    position.whiteKingMoved = static_cast<uint8_t>(Random(4) == 0);
    position.blackKingMoved = static_cast<uint8_t>(Random(4) == 0);
    position.whiteRookA1Moved = static_cast<uint8_t>(Random(4) == 0);
    position.whiteRookH1Moved = static_cast<uint8_t>(Random(4) == 0);
    position.blackRookA8Moved = static_cast<uint8_t>(Random(4) == 0);
    position.blackRookH8Moved = static_cast<uint8_t>(Random(4) == 0);
    position.enPassantFile[1] = Random(3) == 0 ? NO_EN_PASSANT : static_cast<uint8_t>(1 + Random(8));
    // En-passant chances: pawns side by side on ranks 4 and 5.
    if (Random(3) == 0) {
      const int32_t file = 1 + Random(7);
      const int32_t rank = Random(2) ? 4 : 5;
      position.board[squareIndex(file, rank)] = PAWN;
      position.board[squareIndex(file + 1, rank)] = -PAWN;
      position.board[squareIndex(file + (Random(2) ? 0 : 1), rank == 5 ? 6 : 3)] = EMPTY;
      refreshKingSquares();
    }
    expectSameLists("random set-up");
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
