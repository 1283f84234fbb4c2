// Perft against the standard tables: the generator's lists, made as played
// moves, must count exactly the known leaf numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "support/chess_text.h"

namespace {

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const KIWIPETE_FEN = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

struct PerftRow {
  const char* fen;
  int32_t depth;
  int64_t nodes;
};

const PerftRow STANDARD_ROWS[] = {
    {START_FEN, 5, 4865609},
    {KIWIPETE_FEN, 4, 4085603},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 5, 674624},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
    // The mirrored fourth position, Black to move.
    {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
};

std::string divideReport(int32_t depth) {
  std::string report;
  int64_t total = 0;
  const int32_t entries = perftDivide(depth, total);
  for (int32_t i = 0; i < entries; ++i) {
    char text[6];
    perftEntryText(perftRootEntries[i], text);
    report += std::string(text) + ": " + std::to_string(perftRootEntries[i].nodes) + "\n";
  }
  return report + "total: " + std::to_string(total);
}

TEST(Perft, StandardTables) {
  for (const PerftRow& row : STANDARD_ROWS) {
    setFen(row.fen);
    const Position before = position;
    const int64_t nodes = perft(row.depth);
    EXPECT_EQ(0, std::memcmp(&before, &position, sizeof(Position))) << row.fen;
    if (nodes != row.nodes) {
      ADD_FAILURE() << row.fen << " depth " << row.depth << ": " << nodes << " instead of " << row.nodes
                    << "\nper root move at depth " << row.depth << ":\n"
                    << divideReport(row.depth);
    }
  }
}

TEST(Perft, DivideAddsUpAndNamesPromotions) {
  setFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
  int64_t total = 0;
  const int32_t entries = perftDivide(1, total);
  std::string texts;
  for (int32_t i = 0; i < entries; ++i) {
    char text[6];
    perftEntryText(perftRootEntries[i], text);
    texts += std::string(text) + " ";
  }
  EXPECT_EQ(texts, "b7b8q b7b8r b7b8b b7b8n e1f2 e1d2 e1f1 e1e2 e1d1 ");
  EXPECT_EQ(total, 9);
  EXPECT_EQ(perft(1), 9);
}

// A walk of its own that checks, after every make and every unmake, that the
// king cache names the kings and that generation and unmake restore the
// position byte for byte.
int64_t checkedWalk(int32_t side, int32_t ply, int32_t depth, int32_t& faults) {
  if (depth == 0) return 1;
  const Position entry = position;
  generateMoves(side, ply);
  if (std::memcmp(&entry, &position, sizeof(Position)) != 0) ++faults;
  int64_t leaves = 0;
  for (int32_t i = 1; i <= moveCount[ply]; ++i) {
    const Move move = moveList[ply][i];
    const PieceCode piece = boardAt(move.fromFile, move.fromRank);
    const bool promotion = (piece == PAWN && move.toRank == 8) || (piece == -PAWN && move.toRank == 1);
    for (int32_t kind = QUEEN; kind <= (promotion ? KNIGHT : QUEEN); ++kind) {
      const Position saved = position;
      applyPlayedMove(move, kind);
      position.enPassantFile[ply + 1] = position.enPassantFile[1];
      position.enPassantFile[1] = saved.enPassantFile[1];
      if (piece == KING || piece == -KING) {
        (piece == KING ? position.whiteKingFile : position.blackKingFile) = move.toFile;
        (piece == KING ? position.whiteKingRank : position.blackKingRank) = move.toRank;
      }
      if (!kingSquaresConsistent()) ++faults;
      leaves += checkedWalk(side == WHITE_SIDE ? BLACK_SIDE : WHITE_SIDE, ply + 1, depth - 1, faults);
      position = saved;
      if (!kingSquaresConsistent()) ++faults;
    }
  }
  return leaves;
}

TEST(Perft, KingCacheStaysConsistentThroughMakeAndUnmake) {
  struct Row {
    int32_t row;
    int32_t depth;
    int64_t nodes;
  };
  const Row rows[] = {{0, 3, 8902}, {1, 3, 97862}, {2, 4, 43238}, {3, 3, 9467}, {4, 3, 62379}, {5, 3, 89890}};
  for (const Row& r : rows) {
    setFen(STANDARD_ROWS[r.row].fen);
    int32_t faults = 0;
    const int64_t nodes = checkedWalk(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1, r.depth, faults);
    EXPECT_EQ(nodes, r.nodes) << STANDARD_ROWS[r.row].fen;
    EXPECT_EQ(faults, 0) << STANDARD_ROWS[r.row].fen;
  }
}

// The last ply is counted without a list where it can be; the count must be
// the one the listed moves give (checkedWalk makes every listed move),
// including where the list stops at its cap. Each position puts its case one
// ply below the root.
TEST(Perft, LastPlyCountsWhatTheListHolds) {
  struct Row {
    const char* fen;
    int32_t depth;
    const char* what;
  };
  const Row rows[] = {
      {"R6R/3Q4/1Q4Qp/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 b - - 0 1", 2, "White's list reaches the cap"},
      {"8/2p5/8/KP5r/8/8/8/7k b - - 0 1", 2, "en passant uncovering the king along the rank"},
      {"8/8/8/8/8/k7/1p6/2B1K3 w - - 0 1", 2, "a pinned pawn promotes by taking its pinner"},
      {"4k3/8/8/8/8/8/3q4/R3K2R b KQ - 0 1", 3, "checks, evasions and castling"},
      {"r3k2r/8/8/8/3pP3/8/8/R3K2R b KQkq e3 0 1", 3, "en passant with the rooks on their files"},
      {"4k3/8/4r3/8/8/2n5/8/4K3 b - - 0 1", 2, "double check after a knight's discovery"},
  };
  for (const Row& row : rows) {
    setFen(row.fen);
    int32_t faults = 0;
    const int64_t listed = checkedWalk(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1, row.depth, faults);
    EXPECT_GT(listed, 0) << row.what;
    EXPECT_EQ(perft(row.depth), listed) << row.what << ": " << row.fen;
  }
}

}  // namespace
