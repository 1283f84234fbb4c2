// The legal-move lists: their exact content and order, the order classes,
// checkmate and stalemate, castling and en-passant legality, the 200 cap,
// and robustness on positions the editor can set up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "support/chess_text.h"

namespace {

// The list of the ply as "e2e4 e2e3 ..." texts separated by spaces.
std::string listText(int32_t ply) {
  std::string text;
  for (int32_t i = 1; i <= moveCount[ply]; ++i) {
    char move[5];
    moveText(moveList[ply][i], move);
    if (!text.empty()) text += ' ';
    text += move;
  }
  return text;
}

// Order class of the move with the given text in the list of ply 1, or 0.
int32_t classOf(const char* wanted) {
  for (int32_t i = 1; i <= moveCount[1]; ++i) {
    char move[5];
    moveText(moveList[1][i], move);
    if (std::string(move) == wanted) return moveList[1][i].orderClass;
  }
  return 0;
}

bool listHas(const char* wanted) { return classOf(wanted) != 0; }

int32_t sideOfPosition() { return position.whiteToMove ? WHITE_SIDE : BLACK_SIDE; }

TEST(MoveLists, InitialPositionBothSidesInOrderAllQuiet) {
  struct Case {
    int32_t side;
    const char* list;
  };
  const Case cases[] = {
      {WHITE_SIDE,
       "a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4 b1c3 b1a3 g1h3 g1f3"},
      {BLACK_SIDE,
       "a7a6 a7a5 b7b6 b7b5 c7c6 c7c5 d7d6 d7d5 e7e6 e7e5 f7f6 f7f5 g7g6 g7g5 h7h6 h7h5 b8c6 b8a6 g8h6 g8f6"},
  };
  for (const Case& c : cases) {
    setInitialPosition();
    const Position before = position;
    generateMoves(c.side, 1);
    EXPECT_EQ(moveCount[1], 20);
    EXPECT_EQ(listText(1), c.list);
    for (int32_t i = 1; i <= moveCount[1]; ++i) EXPECT_EQ(moveList[1][i].orderClass, 3);
    EXPECT_EQ(0, std::memcmp(&before, &position, sizeof(Position))) << "generation changed the position";
  }
}

// Each piece's candidate order and the square order, on positions where
// the complete list is short enough to write out.
TEST(MoveLists, PieceAndSquareOrder) {
  struct Case {
    const char* fen;
    const char* list;
  };
  const Case cases[] = {
      // Knight, then king with short castling right after (+1,0) and long after (-1,0).
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1",
       "a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1 e1f2 e1d2 e1f1 e1g1 e1e2 e1d1 e1c1 "
       "h1h2 h1h3 h1h4 h1h5 h1h6 h1h7 h1h8 h1g1 h1f1"},
      // Black scans from rank 1 upwards; queen: rook rays then bishop rays.
      {"7k/8/8/8/3q4/8/8/K7 b - - 0 1",
       "d4d5 d4d6 d4d7 d4d8 d4d3 d4d2 d4d1 d4e4 d4f4 d4g4 d4h4 d4c4 d4b4 d4a4 "
       "d4e5 d4f6 d4g7 d4e3 d4f2 d4g1 d4c5 d4b6 d4a7 d4c3 d4b2 d4a1 h8g7 h8h7 h8g8"},
      // Knight candidate order; white pawn: captures right, left, push, double push.
      {"k7/8/8/8/8/2p1p3/3P4/3NK3 w - - 0 1",
       "d2e3 d2c3 d2d3 d2d4 d1e3 d1c3 d1f2 d1b2 e1f1 e1e2"},
      {"k7/8/8/8/8/8/3P4/4K3 w - - 0 1", "d2d3 d2d4 e1f2 e1f1 e1e2 e1d1"},
  };
  for (const Case& c : cases) {
    setFen(c.fen);
    generateMoves(sideOfPosition(), 1);
    EXPECT_EQ(listText(1), c.list) << c.fen;
  }
}

TEST(MoveLists, OrderClasses) {
  struct Case {
    const char* fen;
    const char* move;
    int32_t orderClass;
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1d2", 2},           // the king captures
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", 2},         // pawn takes pawn
      {"4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 1},         // pawn takes knight
      {"4k3/8/8/8/8/2b5/8/1N2K3 w - - 0 1", "b1c3", 1},         // knight takes bishop
      {"4k3/8/8/8/8/2q5/8/1N2K3 w - - 0 1", "b1c3", 1},         // knight takes queen
      {"4k3/8/8/8/8/2n5/1Q6/4K3 w - - 0 1", "b2c3", 2},         // queen takes knight
      {"4k3/8/8/8/8/2r5/8/1R2K3 w - - 0 1", "b1b8", 3},         // quiet rook move
      {"8/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7a8", 1},             // promotion
      {"1n6/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7b8", 1},           // capturing promotion of a knight
      {"1q6/P6k/8/8/8/8/8/4K3 w - - 0 1", "a7b8", 1},           // capturing promotion of a queen
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 2},         // en passant
      {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4d3", 2},         // en passant by Black
      {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2a1", 1},            // black promotion
  };
  for (const Case& c : cases) {
    setFen(c.fen);
    generateMoves(sideOfPosition(), 1);
    EXPECT_EQ(classOf(c.move), c.orderClass) << c.fen << " " << c.move;
  }
}

TEST(MoveLists, CheckmateAndStalemateCounts) {
  struct Case {
    const char* fen;
    int32_t count;
  };
  const Case cases[] = {
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", COUNT_CHECKMATE},  // fool's mate
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", COUNT_STALEMATE},
      {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", COUNT_CHECKMATE},
      {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", COUNT_STALEMATE},
      {"k7/8/1Q6/8/8/8/8/7K w - - 0 1", 26},  // no mate for the side with moves
  };
  for (const Case& c : cases) {
    setFen(c.fen);
    generateMoves(sideOfPosition(), 1);
    EXPECT_EQ(moveCount[1], c.count) << c.fen;
  }
}

TEST(MoveLists, CastlingRefusedOutOfThroughAndIntoCheck) {
  struct Case {
    const char* fen;
    bool shortAllowed;
    bool longAllowed;
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
      {"4k3/8/8/8/8/8/8/R3K2R w - - 0 1", false, false},      // rights gone
      {"4k3/8/8/8/8/8/8/R3K2R w K - 0 1", true, false},
      {"4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", false, true},
      {"4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", false, false},   // out of check
      {"4k3/5r2/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},    // through f1
      {"4k3/3r4/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},    // through d1
      {"4k3/6r1/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},    // into g1
      {"4k3/2r5/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},    // into c1
      {"4k3/1r6/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},     // b1 attacked does not matter
      {"4k3/8/8/8/8/8/8/RN2K1NR w KQ - 0 1", false, false},   // pieces between
      {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", true, true},
      {"r3k2r/8/8/8/8/8/8/4KR2 b kq - 0 1", false, true},     // through f8
      {"r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", true, false},
  };
  for (const Case& c : cases) {
    setFen(c.fen);
    generateMoves(sideOfPosition(), 1);
    const bool white = position.whiteToMove;
    EXPECT_EQ(listHas(white ? "e1g1" : "e8g8"), c.shortAllowed) << c.fen;
    EXPECT_EQ(listHas(white ? "e1c1" : "e8c8"), c.longAllowed) << c.fen;
  }
}

TEST(MoveLists, EnPassantUncoveringARankCheckIsRefused) {
  struct Case {
    const char* fen;
    const char* move;
    bool allowed;
  };
  const Case cases[] = {
      {"8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", "e5d6", false},
      {"8/8/8/K2pP2q/8/8/8/7k w - d6 0 1", "e5d6", false},
      {"8/8/8/K2pP3/8/8/8/7k w - d6 0 1", "e5d6", true},
      {"8/8/8/K1NpP2r/8/8/8/7k w - d6 0 1", "e5d6", true},     // a knight still shields the king
      {"7K/8/8/8/R2Pp2k/8/8/8 b - d3 0 1", "e4d3", false},
      {"8/8/8/8/k2Pp2Q/8/8/7K b - d3 0 1", "e4d3", false},
      {"8/8/8/8/4p3/8/8/k3K3 b - d3 0 1", "e4d3", false},       // no pawn to take: entry ignored
  };
  for (const Case& c : cases) {
    setFen(c.fen);
    const Position before = position;
    generateMoves(sideOfPosition(), 1);
    EXPECT_EQ(listHas(c.move), c.allowed) << c.fen;
    EXPECT_EQ(0, std::memcmp(&before, &position, sizeof(Position))) << c.fen;
  }
}

TEST(MoveLists, CapturedCornerRookEndsCastlingOnThatWing) {
  struct Case {
    const char* fen;
    Move capture;            // takes the rook on its corner
    int8_t cornerFile;       // where a new rook is then put
    int8_t cornerRank;
    const char* refused;     // castling on the wing of the captured rook
    const char* allowed;     // castling on the other wing
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/6b1/R3K2R b KQ - 0 1", Move{7, 2, 8, 1, 0}, 8, 1, "e1g1", "e1c1"},
      {"4k3/8/8/8/8/8/1b6/R3K2R b KQ - 0 1", Move{2, 2, 1, 1, 0}, 1, 1, "e1c1", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R3K1NR w kq - 0 1", Move{1, 1, 1, 8, 0}, 1, 8, "e8c8", "e8g8"},
      {"r3k2r/6N1/8/8/8/8/8/4K3 w kq - 0 1", Move{7, 7, 8, 8, 0}, 8, 8, "e8g8", "e8c8"},
  };
  for (const Case& c : cases) {
    setFen(c.fen);
    applyPlayedMove(c.capture, 0);
    refreshKingSquares();
    // A new rook on the corner: the flag, not the board, decides.
    boardAt(c.cornerFile, c.cornerRank) = static_cast<PieceCode>(c.cornerRank == 1 ? ROOK : -ROOK);
    generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
    EXPECT_FALSE(listHas(c.refused)) << c.fen;
    EXPECT_TRUE(listHas(c.allowed)) << c.fen;
  }
}

TEST(MoveLists, CapAtTwoHundredKeepsTheFirstInGenerationOrder) {
  // 218 legal moves: the last 18 of the generation order (the end of the b1
  // bishop's rays and the knights, king and bishop of rank 1) are dropped.
  setFen("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
  generateMoves(WHITE_SIDE, 1);
  ASSERT_EQ(moveCount[1], MAX_MOVES_PER_PLY);
  char first[5], last[5];
  moveText(moveList[1][1], first);
  moveText(moveList[1][MAX_MOVES_PER_PLY], last);
  EXPECT_STREQ(first, "a8a7");
  EXPECT_STREQ(last, "b1f5");
  // Storage stops at the cap: nothing is written past the ply's last entry.
  moveList[2][0] = Move{9, 9, 9, 9, 9};
  generateMoves(WHITE_SIDE, 1);
  EXPECT_EQ(moveCount[1], MAX_MOVES_PER_PLY);
  EXPECT_EQ(moveList[2][0].fromFile, 9);
  EXPECT_EQ(moveList[2][0].orderClass, 9);
}

// Positions the editor can produce: no king, several kings, pawns on their
// last or first rank. Nothing may change, and the counts stay in range.
TEST(MoveLists, OddPositionsAreHandledSafely) {
  const char* fens[] = {
      "8/8/8/8/8/8/8/8 w - - 0 1",
      "8/8/8/3Q4/8/8/8/8 w - - 0 1",
      "8/8/8/3q4/8/8/8/4K3 w - - 0 1",
      "KKKKKKKK/8/8/8/8/8/8/kkkkkkkk w - - 0 1",
      "KKKKKKKK/8/8/8/8/8/8/kkkkkkkk b - - 0 1",
      "PPPPPPPP/pppppppp/8/8/8/8/PPPPPPPP/pppppppp w - - 0 1",
      "PPPPPPPP/pppppppp/8/8/8/8/PPPPPPPP/pppppppp b - - 0 1",
      "4k3/8/8/8/8/8/8/R3K2R w KQ a6 0 1",
      "r3k2r/1K6/8/8/8/8/8/4K3 b kq - 0 1",
  };
  for (const char* fen : fens) {
    for (int32_t side : {WHITE_SIDE, BLACK_SIDE}) {
      setFen(fen);
      position.enPassantFile[1] = 1;
      const Position before = position;
      generateMoves(side, 1);
      EXPECT_TRUE(moveCount[1] == COUNT_CHECKMATE || moveCount[1] == COUNT_STALEMATE ||
                  (moveCount[1] >= 1 && moveCount[1] <= MAX_MOVES_PER_PLY))
          << fen;
      EXPECT_EQ(0, std::memcmp(&before, &position, sizeof(Position))) << fen;
    }
  }
  // A stale king square off the board: never in check, nothing read outside.
  setInitialPosition();
  position.whiteKingFile = 0;
  position.whiteKingRank = 9;
  EXPECT_FALSE(isKingAttacked(WHITE_SIDE));
  generateMoves(WHITE_SIDE, 1);
  EXPECT_GE(moveCount[1], 1);
}

}  // namespace
