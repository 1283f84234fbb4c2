// The classic edition's generator: the victim class in the fifth byte, the
// list cut at 250 moves, and the same lists as the literal generator that
// kalto's own is checked against (squares and order alike) over random play,
// with the standard perft counts.
#include <cstring>
#include <string>

#include "classic_support.h"
#include "engine/perft.h"
#include "support/random_play.h"
#include "support/reference_movegen.h"

using namespace classictest;

namespace {

int32_t findMove(int32_t ply, const char* text) {
  const Move wanted = parseMove(text);
  for (int32_t i = 1; i <= moveCount[ply]; ++i)
    if (sameSquares(moveList[ply][i], wanted)) return i;
  return 0;
}

struct VictimRow {
  const char* fen;
  const char* move;
  int32_t victimClass;
};

TEST(ClassicGenerator, FifthByteIsTheVictimClass) {
  const VictimRow rows[] = {
      // The captured piece's kind, whatever captures it.
      {"4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5", QUEEN},
      {"4k3/8/8/3r4/8/2N5/8/4K3 w - - 0 1", "c3d5", ROOK},
      {"4k3/8/8/3b4/8/8/8/3QK3 w - - 0 1", "d1d5", BISHOP},
      {"4k3/8/8/8/8/8/3n4/4K3 w - - 0 1", "e1d2", KNIGHT},
      {"4k3/8/8/3p4/8/8/8/3RK3 w - - 0 1", "d1d5", PAWN},
      {"4k3/8/8/8/8/8/3Q4/4K3 b - - 0 1", "e8e7", 7},
      // En passant takes a pawn from a square it does not move to.
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", PAWN},
      // Every promotion is a queen's move, a capturing one too.
      {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8", QUEEN},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8", QUEEN},
      {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1", QUEEN},
      // A quiet pawn move and castling go to empty squares.
      {"4k3/8/8/8/8/8/4P3/4K2R w K - 0 1", "e2e4", 7},
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", 7},
  };
  for (const VictimRow& row : rows) {
    setFen(row.fen);
    generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
    const int32_t index = findMove(1, row.move);
    ASSERT_NE(0, index) << row.fen << " " << row.move;
    EXPECT_EQ(row.victimClass, moveList[1][index].orderClass) << row.fen << " " << row.move;
  }
}

// Queen moves along open lines, counted by walking the rays: with the black
// king out of every line and no black piece but pawns far away, each one is legal.
int32_t openQueenMoves() {
  int32_t count = 0;
  for (int32_t file = 1; file <= 8; ++file)
    for (int32_t rank = 1; rank <= 8; ++rank) {
      if (boardAt(file, rank) != QUEEN) continue;
      for (int32_t df = -1; df <= 1; ++df)
        for (int32_t dr = -1; dr <= 1; ++dr) {
          if (df == 0 && dr == 0) continue;
          for (int32_t f = file + df, r = rank + dr; onBoard(f, r); f += df, r += dr) {
            const PieceCode piece = boardAt(f, r);
            if (piece > 0) break;
            ++count;
            if (piece < 0) break;
          }
        }
    }
  return count;
}

TEST(ClassicGenerator, ListStopsAt250MovesInGenerationOrder) {
  // A ring of queens has 262 moves (the black king hides behind its pawns,
  // so none is pinned); White's king on h1 comes last in generation order
  // (rank 1 is visited last, file h last), so its moves are dropped.
  setFen("kpQQQQQQ/ppQ4Q/QQ5Q/Q6Q/Q6Q/Q6Q/Q6Q/QQQQQQQK w - - 0 1");
  const int32_t queenMoves = openQueenMoves();
  ASSERT_EQ(262, queenMoves);
  generateMoves(WHITE_SIDE, 1);
  EXPECT_EQ(250, moveCount[1]);
  EXPECT_EQ(250, MAX_MOVES_PER_PLY);
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    EXPECT_NE(KING, boardAt(moveList[1][i].fromFile, moveList[1][i].fromRank)) << "entry " << i;
  EXPECT_EQ(0, findMove(1, "h1g2"));
  // Black, with few moves, is untouched by the cap.
  generateMoves(BLACK_SIDE, 2);
  EXPECT_LT(moveCount[2], 10);
}

// The literal generator of the test support (kalto's generator is checked
// against it entry by entry), compiled with the classic edition's table: the
// classic generator must give the same squares in the same order, the fifth
// byte being the only difference.
std::string compareWithLiteral(int32_t side, int32_t ply) {
  const Position before = position;
  generateMoves(side, ply);
  if (std::memcmp(&before, &position, sizeof(Position)) != 0) return "generateMoves changed the position";
  referenceGenerateMoves(side, ply);
  if (moveCount[ply] != referenceMoveCount[ply])
    return "count " + std::to_string(moveCount[ply]) + " instead of " + std::to_string(referenceMoveCount[ply]);
  for (int32_t i = 1; i <= moveCount[ply]; ++i)
    if (!sameSquares(moveList[ply][i], referenceMoveList[ply][i])) return "entry " + std::to_string(i) + " differs";
  return "";
}

struct RandomPlayRow {
  const char* fen;
  uint64_t seed;
  int32_t games;
  int32_t plies;
};

TEST(ClassicGenerator, SameListsAsKaltoRulesOverRandomPlay) {
  const RandomPlayRow rows[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 40, 120},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 40, 80},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 40, 80},
      {"r3k2r/pppppppp/8/1P2P3/6p1/8/P1PP1PPP/R3K2R b KQkq - 0 1", 6, 40, 60},
      {"4k3/8/8/8/1b6/8/3P4/R3K2R w KQ - 0 1", 7, 40, 60},
      // More than 250 moves at first, fewer as the queens go.
      {"qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ b - - 0 1", 10, 20, 60},
  };
  for (const RandomPlayRow& row : rows) {
    PlayRandomGames(row.fen, row.seed, row.games, row.plies, [&](int32_t game, int32_t ply) {
      const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
      for (int32_t s : {WHITE_SIDE, BLACK_SIDE}) {
        const std::string difference = compareWithLiteral(s, 1);
        ASSERT_EQ("", difference) << row.fen << " game " << game << " ply " << ply << " side " << s;
      }
      // Each stored victim class follows from the board.
      generateMoves(side, 1);
      for (int32_t i = 1; i <= moveCount[1]; ++i) {
        const Move& m = moveList[1][i];
        const PieceCode moving = boardAt(m.fromFile, m.fromRank);
        const PieceCode target = boardAt(m.toFile, m.toRank);
        const bool pawn = moving == PAWN || moving == -PAWN;
        int32_t expected = target == EMPTY ? 7 : (target < 0 ? -target : target);
        if (pawn && m.fromFile != m.toFile && target == EMPTY) expected = PAWN;
        if (pawn && (m.toRank == 8 || m.toRank == 1)) expected = QUEEN;
        ASSERT_EQ(expected, m.orderClass) << row.fen << " game " << game << " ply " << ply << " entry " << i;
      }
    });
    if (::testing::Test::HasFatalFailure()) return;
  }
}

struct VerdictRow {
  const char* fen;
  int32_t verdict;  // 1: a legal move; or COUNT_CHECKMATE, COUNT_STALEMATE
};

// The solver's last ply asks only whether the replier can move: the same
// answer as the count of a full generation, one generation counted, the
// board untouched; also on boards the bitboard path does not take.
TEST(ClassicGenerator, MoveVerdictAgreesWithTheFullList) {
  const VerdictRow rows[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1},
      // Mated and stalemated, and a lone king whose only move is a capture.
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", COUNT_CHECKMATE},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", COUNT_STALEMATE},
      {"7k/6Q1/8/5K2/8/8/8/8 b - - 0 1", 1},
      // Stalemate, and only the last piece in generation order can move; a check
      // by a pawn that en passant (the entry of the ply asked) can take.
      {"k7/P7/1K6/8/8/8/8/7R b - - 0 1", COUNT_STALEMATE},
      {"k7/8/1K6/8/8/8/7p/7R b - - 0 1", 1},
      {"8/8/8/2k5/3Pp3/8/8/4K2Q b - d3 0 1", 1},
      // Boards the bitboard path leaves to the literal one: no black king, two white kings.
      {"8/8/8/8/8/8/8/4K3 b - - 0 1", COUNT_STALEMATE},
      {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", 1},
  };
  for (const VerdictRow& row : rows) {
    setFen(row.fen);
    position.enPassantFile[2] = position.enPassantFile[1];
    const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
    generateMoves(side, 1);
    const int32_t count = moveCount[1];
    EXPECT_EQ(row.verdict, count > 0 ? 1 : count) << row.fen;
    const Position before = position;
    const int64_t nodes = searchNodes();
    EXPECT_EQ(row.verdict, legalMoveVerdict(side, 2)) << row.fen;
    EXPECT_EQ(nodes + 1, searchNodes()) << row.fen;
    EXPECT_EQ(0, std::memcmp(&before, &position, sizeof(Position))) << row.fen;
  }
}

struct PerftRow {
  const char* fen;
  int32_t depth;
  int64_t nodes;
};

TEST(ClassicGenerator, StandardPerftCounts) {
  const PerftRow rows[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
  };
  for (const PerftRow& row : rows) {
    setFen(row.fen);
    EXPECT_EQ(row.nodes, perft(row.depth)) << row.fen;
  }
}

}  // namespace
