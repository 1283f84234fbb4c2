// The tree search and the capture search on set-up positions: move ordering
// by killers, stand-pat only with a quiet move, the recapture estimate, and
// searches on positions the editor can set up that break the one-king rule.
#include "search_support.h"

using namespace searchtest;

namespace {

class TreeSearch : public ::testing::Test {
 protected:
  void SetUp() override { resetEngineWorld(); }
};

// A quiescence call at ply 2 for the side to move, with the bound above
// wide open, from a running score of 0.
int32_t quiescenceAtPly2() {
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  computeSearchStart();
  generateMoves(side, 2);
  plyBest[1] = side == WHITE_SIDE ? SCORE_INFINITY : -SCORE_INFINITY;
  evalScore = 0;
  return quiescence(side, 2);
}

struct QuiescenceCase {
  const char* name;
  const char* fen;
  int32_t expected;
};

const QuiescenceCase QUIESCENCE_CASES[] = {
    // In check, the only move takes the rook (496) and loses the queen to the recapture
    // (895): no stand-pat, the bad capture is the result.
    {"OnlyCapturesNoStandPat", "k3r3/8/8/8/8/8/6PP/3Qr2K w - - 0 40", 496 - 895},
    // The same capture with quiet moves beside it: standing pat at 0 is better.
    {"QuietMoveAllowsStandPat", "k3r3/8/8/8/8/8/4r1PP/3Q3K w - - 0 40", 0},
    // A capture that cannot be taken back counts in full.
    {"UnansweredCapture", "k7/8/8/8/8/8/4r1PP/3Q3K w - - 0 40", 496},
    // Black, minimising: the pawn takes the queen, the king takes back (pawn loss 95 for Black).
    {"BlackRecaptured", "8/8/8/3p4/4Q3/4K3/8/k7 b - - 0 40", -896 + 95},
    // A capture that mates scores the mate at its ply: 10001 - 2.
    {"CaptureMates", "r5k1/5ppp/8/8/8/8/8/R6K w - - 0 40", 9999},
};

class QuiescenceTable : public ::testing::TestWithParam<QuiescenceCase> {
 protected:
  void SetUp() override { resetEngineWorld(); }
};

TEST_P(QuiescenceTable, ResultOfCaptureSearch) {
  const QuiescenceCase& c = GetParam();
  setFen(c.fen);
  const GameState before;
  EXPECT_EQ(c.expected, quiescenceAtPly2());
  EXPECT_EQ(0, evalScore);  // the running score comes back
  before.expectRestored();
}

INSTANTIATE_TEST_SUITE_P(Quiescence, QuiescenceTable, ::testing::ValuesIn(QUIESCENCE_CASES),
                         [](const ::testing::TestParamInfo<QuiescenceCase>& info) {
                           return std::string(info.param.name);
                         });

// Killers move to the front of the list of their ply by their squares only;
// one already in front of the searched range stays, one that matches no
// move is ignored.
struct KillerCase {
  const char* name;
  const char* first;   // killerFirst of ply 3
  const char* second;  // killerSecond of ply 3
  const char* front;   // the first entries afterwards
  int8_t classes[3];   // their classes
};

const KillerCase KILLER_CASES[] = {
    {"BothPromoted", "g1f3", "e2e4", "g1f3 e2e4 b2b3", {1, 1, 3}},
    {"ForeignFirstIgnored", "e7e5", "e2e4", "a2a3 e2e4 b2b3", {3, 1, 3}},
    {"FirstAlreadyInFront", "a2a3", "h2h4", "a2a3 h2h4 b2b3", {3, 1, 3}},
    {"NoKillers", "a1a1", "a1a1", "a2a3 a2a4 b2b3", {3, 3, 3}},
};

class KillerTable : public ::testing::TestWithParam<KillerCase> {
 protected:
  void SetUp() override { resetEngineWorld(); }
};

TEST_P(KillerTable, OrderingAtPly3) {
  const KillerCase& c = GetParam();
  setFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  computeSearchStart();
  position.enPassantFile[3] = NO_EN_PASSANT;
  generateMoves(WHITE_SIDE, 3);
  ASSERT_EQ(20, moveCount[3]);
  killerFirst[3] = parseMove(c.first);
  killerSecond[3] = parseMove(c.second);
  iterationDepth = 1;
  plyBest[1] = -SCORE_INFINITY;
  plyBest[2] = SCORE_INFINITY;  // no cut-off at ply 3
  evalScore = 0;
  const GameState before;
  searchPly(WHITE_SIDE, 3, 0, 0);
  before.expectRestored();
  std::string front;
  for (int32_t i = 1; i <= 3; ++i) {
    if (i > 1) front += ' ';
    front += moveString(moveList[3][i]);
    EXPECT_EQ(c.classes[i - 1], moveList[3][i].orderClass) << "entry " << i;
  }
  EXPECT_EQ(c.front, front);
}

INSTANTIATE_TEST_SUITE_P(Killers, KillerTable, ::testing::ValuesIn(KILLER_CASES),
                         [](const ::testing::TestParamInfo<KillerCase>& info) { return std::string(info.param.name); });

// A move that causes a cut-off becomes the first killer; the old first
// becomes the second.
TEST_F(TreeSearch, CutOffRemembersKiller) {
  // Black to move at ply 2 can take the white queen: whatever White had at
  // ply 1, this reply refutes it.
  setFen("4k3/8/8/3q4/8/8/8/3QK3 b - - 0 40");
  computeSearchStart();
  generateMoves(BLACK_SIDE, 2);
  killerFirst[2] = parseMove("h7h6");
  killerSecond[2] = Move{};
  iterationDepth = 2;
  currentRootMove = 1;
  plyBest[1] = 0;  // White's bound: Black cuts off at 0 or below
  evalScore = 0;
  const int32_t value = searchPly(BLACK_SIDE, 2, 0, 0);
  EXPECT_LE(value, 0);
  EXPECT_EQ("d5d1", moveString(killerFirst[2]));
  EXPECT_EQ("h7h6", moveString(killerSecond[2]));
  EXPECT_EQ("d5d1", moveString(expectedReply[1]));
}

// Positions the editor accepts although the generator's rules assume one
// king each: the search ends, stays on the board and gives it back.
struct OddCase {
  const char* name;
  const char* fen;
};

const OddCase ODD_CASES[] = {
    {"NoKings", "8/8/8/3p4/4P3/8/8/8 w - - 0 40"},
    {"NoWhiteKing", "4k3/pp6/8/8/8/8/6PP/R7 w - - 0 40"},
    {"NoBlackKingBlackToMove", "8/pp6/8/8/8/8/6PP/R3K3 b - - 0 40"},
    {"SeveralKings", "k1k5/p7/8/8/8/8/P7/K1K1K3 w - - 0 40"},
    {"SeveralKingsBlackToMove", "k1k5/p7/8/8/8/8/P7/K1K1K3 b - - 0 40"},
    {"PawnsOnLastRanks", "P3k2p/8/8/8/8/8/8/p3K2P w - - 0 40"},
    {"PawnsOnLastRanksBlack", "P3k2p/8/8/8/8/8/8/p3K2P b - - 0 40"},
    {"KingCapturable", "4k3/8/8/8/8/8/4R3/4K3 w - - 0 40"},
    {"KingCapturableByBlack", "4k3/4r3/8/8/8/8/8/4K3 b - - 0 40"},
    {"BothInCheck", "4k3/4R3/8/8/8/8/4r3/4K3 w - - 0 40"},
    {"EnPassantWithoutPawn", "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 40"},
    {"BoardOfQueens", "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQk w - - 0 40"},
    {"CastlingRightsWithoutRooks", "4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1"},
};

class OddPositions : public ::testing::TestWithParam<OddCase> {
 protected:
  void SetUp() override { resetEngineWorld(); }
};

TEST_P(OddPositions, SearchEndsAndRestores) {
  setFen(GetParam().fen);
  const SearchResult result = search(20);  // search() checks the restoration
  if (moveCount[1] >= 1) {
    bool found = false;
    for (int32_t i = 1; i <= moveCount[1]; ++i) found = found || sameSquares(moveList[1][i], result.move);
    EXPECT_TRUE(found) << result.text();
  }
  EXPECT_LE(iterationDepth, 39);
}

INSTANTIATE_TEST_SUITE_P(Editor, OddPositions, ::testing::ValuesIn(ODD_CASES),
                         [](const ::testing::TestParamInfo<OddCase>& info) { return std::string(info.param.name); });

// Making and unmaking every generated move gives back the board and the
// king squares byte for byte, castling, en passant and promotion included.
TEST_F(TreeSearch, MakeUnmakeRestoresEveryMove) {
  const char* fens[] = {
      "r3k2r/pPp2ppp/8/3pP3/8/8/PpPP1PPP/R3K2R w KQkq d6 0 40",
      "r3k2r/pPp2ppp/8/8/3pP3/8/PpPP1PPP/R3K2R b KQkq e3 0 40",
      "k1k5/8/8/8/8/8/8/K1K1K3 w - - 0 40",
  };
  for (const char* fen : fens) {
    setFen(fen);
    const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
    generateMoves(side, 1);
    ASSERT_GE(moveCount[1], 1) << fen;
    const GameState before;
    for (int32_t i = 1; i <= moveCount[1]; ++i) {
      MoveUndo undo;
      makeSearchMove(moveList[1][i], 2, undo);
      unmakeSearchMove(moveList[1][i], undo);
      EXPECT_EQ(0, std::memcmp(before.position.board, position.board, sizeof position.board))
          << fen << " " << moveString(moveList[1][i]);
      EXPECT_EQ(before.position.whiteKingFile, position.whiteKingFile);
      EXPECT_EQ(before.position.blackKingFile, position.blackKingFile);
    }
  }
}

}  // namespace
