// The classic root search on the headless backend: the root move terms, mates
// and their score texts, the depth schedule (forcing stage and its node
// budget, depthBound after our own mate, a single legal move), the stops,
// and a pinned signature of fixed searches.
#include "classic_support.h"

#include "platform/console.h"

using namespace classictest;

namespace {

class ClassicRootSearch : public ::testing::Test {
 protected:
  void SetUp() override { resetClassicWorld(); }
};

struct TermRow {
  const char* name;
  const char* fen;
  int32_t plyCounter;
  PieceCode lastMoved;  // the mover's last piece moved
  const char* move;
  int32_t terms;        // White's view
};

// Each row names the terms that add up to its value. Ply counters of 32
// and more leave the opening terms out.
const TermRow TERM_ROWS[] = {
    // Knight leaving a8: -11; toward the white king e1 (3 files + 5 ranks): +8.
    {"BlackKnightLeavesCorner", "n3k3/8/8/8/8/8/8/4K3 b - - 0 40", 40, 0, "a8b6", -11 + 8},
    // A black pawn passing on rank 3 changes the score by 3 x 3 - 32.
    {"BlackPassedPawnRank3", "4k3/8/8/8/3p4/8/8/4K3 b - - 0 40", 40, 0, "d4d3", -23},
    // White's passed pawn: 3 x 5 + 5.
    {"WhitePassedPawnRank5", "4k3/8/8/8/3P4/8/8/4K3 w - - 0 40", 40, 0, "d4d5", 20},
    // Short castling +70, the king's first move -25; pawns on g and h.
    {"WhiteCastlesShort", "r2qk3/8/8/8/8/8/5PPP/4K2R w K - 0 40", 40, 0, "e1g1", 70 - 25},
    // No pawn on the g-file: -100 more.
    {"WhiteCastlesShortNoGPawn", "r2qk3/8/8/8/8/8/5P1P/4K2R w K - 0 40", 40, 0, "e1g1", 70 - 25 - 100},
    // Long castling without pawns on c, b and a: -100 - 70 - 70.
    {"WhiteCastlesLongBare", "r2qk3/8/8/8/8/8/8/R3K3 w Q - 0 40", 40, 0, "e1c1", 70 - 25 - 240},
    // Early queen move -16, distance to the black king e8 (3 + 3): -6.
    {"WhiteEarlyQueen", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", 2, 0, "d1h5", -16 - 6},
    // A centre pawn leaving rank 2: +12.
    {"WhiteCentrePawn", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0, "e2e4", 12},
    // e2e3 shuts in the bishop on c1: +12 - 22.
    {"WhitePawnBlocksBishop", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0, "e2e3", 12 - 22},
    // A wing pawn: -6.
    {"WhiteWingPawn", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0, "h2h3", -6},
    // The same knight again -20; off the back rank +11; distance (1 + 5) -6.
    {"WhiteKnightAgain", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2, KNIGHT, "g1f3", -20 + 11 - 6},
    // The black bishop from rank 8 to rank 5: the mirrored +8 is -8; plus the
    // distance to the white king e1 (2 + 4): +6.
    {"BlackBishopOut", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2", 2, 0, "f8c5", -8 + 6},
    // King walking toward a bare king: rank distance shrinks, +5.
    {"WhiteKingTowardBareKing", "4k3/8/8/8/4K3/8/8/R7 w - - 0 40", 40, 0, "e4e5", 5},
    // Black king in the ending, rank 8 to 7: +5 in White's numbers, so -5.
    {"BlackKingEnding", "6k1/8/8/8/8/8/8/R3K3 b - - 0 40", 40, 0, "g8g7", -5},
    // Captures and promotion at root values.
    {"WhiteTakesQueen", "q3k3/8/8/8/8/8/8/R3K3 w - - 0 40", 40, 0, "a1a8", 900},
    {"BlackTakesRook", "r3k3/8/8/8/8/8/8/R3K3 b - - 0 40", 40, 0, "a8a1", -500},
    {"WhitePromotes", "4k3/P7/8/8/8/8/8/4K3 w - - 0 40", 40, 0, "a7a8", 800 + 29},
    // En passant +100; the captured pawn still counts for the passed-pawn test.
    {"WhiteEnPassant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 40", 40, 0, "e5d6", 100},
    // A capture that doubles pawns: +100 for the pawn, -35 for the doubled file.
    {"WhitePawnDoubles", "4k3/8/8/3p4/4P3/3P4/8/4K3 w - - 0 40", 40, 0, "e4d5", 100 - 35},
};

TEST_F(ClassicRootSearch, RootMoveTermsTable) {
  for (const TermRow& row : TERM_ROWS) {
    setFen(row.fen, row.plyCounter);
    const bool white = position.whiteToMove;
    lastPieceMoved[white ? WHITE_SIDE : BLACK_SIDE] = white ? row.lastMoved : static_cast<PieceCode>(-row.lastMoved);
    scanRootBoard();
    EXPECT_EQ(row.terms, rootMoveTerms(parseMove(row.move), white)) << row.name;
  }
}

TEST_F(ClassicRootSearch, MaterialAndPawnCountsAtSearchStart) {
  setFen("r2qk3/1p6/8/8/8/3P4/3P1PPP/1N2K2R w K - 0 40", 40);
  scanRootBoard();
  EXPECT_EQ(300 + 500 + 500, whiteMaterial);
  EXPECT_EQ(500 + 900 + 100, blackMaterial);
  EXPECT_EQ(1300 - 1500, rootBalance);
  EXPECT_EQ(2, whitePawnsOnFile[4]);
  EXPECT_EQ(1, blackPawnsOnFile[2]);
  EXPECT_EQ(0, whitePawnsOnFile[5]);
  EXPECT_EQ(4, pieceCount);
}

struct MateRow {
  const char* name;
  const char* fen;
  const char* move;
};

TEST_F(ClassicRootSearch, RootMoveThatMatesScores10000AndStopsAtOnce) {
  const MateRow rows[] = {
      {"White", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 40", "a1a8"},
      {"Black", "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 40", "a8a1"},
  };
  for (const MateRow& row : rows) {
    resetClassicWorld();
    showThinking = true;
    setFen(row.fen, 40);
    const SearchResult result = search(5);
    EXPECT_EQ(row.move, result.text()) << row.name;
    EXPECT_EQ(10000, result.score) << row.name;
    EXPECT_TRUE(scoreText == "MATE!") << row.name << ": " << scoreText.c_str();
    // The static pass found it: no second iteration.
    EXPECT_EQ(std::vector<int32_t>{0}, depthsSearched()) << row.name;
    EXPECT_EQ(FULL_DEPTH_BOUND, depthBound) << row.name;
  }
}

TEST_F(ClassicRootSearch, MatedWhateverItDoesSaysOhNo) {
  // Black to move can only shuffle the king; Qg7 mates after either move.
  setFen("7k/8/5K2/8/8/8/8/6Q1 b - - 0 40", 40);
  const SearchResult result = search(5);
  EXPECT_LT(result.score, -9900);
  EXPECT_TRUE(scoreText == "Oh, no!") << scoreText.c_str();
}

// The forcing stage of a position full of checks with a single reply (the
// black king shuttles between g8 and h7) and of quiet white moves: each
// deeper limit costs more, 9135 generations up to limit 21.
std::vector<IterationRecord> forcingStage(int32_t seconds) {
  resetClassicWorld();
  rootRandomness = false;
  setFen("6k1/5pp1/8/1P1P1P2/PNP4Q/1N1B4/q4PPP/NNB3K1 w - - 0 40", 40);
  searchDepthLimit = 1;  // the static pass and the forcing stage only
  ignoreClock = true;
  search(seconds);
  return iterations;
}

TEST_F(ClassicRootSearch, NodeBudgetOfTheForcingStage) {
  const struct {
    int32_t seconds;
    int32_t budget;
  } budgets[] = {{2, 3000}, {5, 7500}, {11, 16500}, {12, 20000}, {600, 20000}};
  for (const auto& row : budgets) {
    forcingStage(row.seconds);
    EXPECT_EQ(row.budget, nodeBudget) << row.seconds;
  }
  // 12 seconds: the whole stage, limits 3 to 21, fits the budget.
  const std::vector<IterationRecord> full = forcingStage(12);
  ASSERT_EQ(1u + 10u, full.size());
  EXPECT_EQ(21, full.back().forcingLimit);
  EXPECT_LE(full.back().nodes, 20000);
  // 5 seconds: the same up to limit 19 (7457 generations); the iteration at
  // 21 ends at the first root move after which more than 7500 are counted.
  const std::vector<IterationRecord> cut = forcingStage(5);
  ASSERT_EQ(full.size(), cut.size());
  for (size_t i = 0; i + 1 < cut.size(); ++i) {
    EXPECT_EQ(full[i].nodes, cut[i].nodes) << i;
    EXPECT_LE(cut[i].nodes, 7500) << i;
  }
  EXPECT_EQ(23, cut.back().forcingLimit);
  EXPECT_GT(cut.back().nodes, 7500);
  EXPECT_LT(cut.back().nodes, full.back().nodes);
}

TEST_F(ClassicRootSearch, DepthBoundAfterOurOwnMateInThree) {
  // The search sees a mate in three here at depth 3 (the forced lines go on
  // to ply 5) and plays it with 9996.
  setFen("r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 40", 40);
  const SearchResult mate = search(30);
  ASSERT_EQ(9996, mate.score) << mate.text();
  EXPECT_TRUE(scoreText == "Mate3") << scoreText.c_str();
  EXPECT_EQ(3, depthBound);
  // The next search (ply counter 2 or more) keeps it: depths 0, 1, 2, 4, 6.
  iterations.clear();
  setFen("8/5k2/8/8/8/8/5PPP/6K1 w - - 0 40", 4);
  searchDepthLimit = 6;
  ignoreClock = true;
  search(5);
  std::vector<int32_t> distinct;
  for (int32_t depth : depthsSearched())
    if (distinct.empty() || distinct.back() != depth) distinct.push_back(depth);
  EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 4, 6}), distinct);
  EXPECT_EQ(3, depthBound);
  // A search with the ply counter below 2 starts afresh at 28.
  setFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1);
  searchDepthLimit = 2;
  search(5);
  EXPECT_EQ(FULL_DEPTH_BOUND, depthBound);
}

TEST_F(ClassicRootSearch, SingleLegalMoveStopsAfterDepthTwo) {
  const MateRow rows[] = {
      {"WhiteInCheck", "4k1r1/8/8/8/8/8/8/1r5K w - - 0 40", "h1h2"},
      {"BlackPawnOnly", "7k/5Q2/8/p7/8/8/8/K7 b - - 0 40", "a5a4"},
  };
  for (const MateRow& row : rows) {
    resetClassicWorld();
    setFen(row.fen, 40);
    const SearchResult result = search(60);
    EXPECT_EQ(row.move, result.text()) << row.name;
    ASSERT_FALSE(iterations.empty()) << row.name;
    EXPECT_EQ(2, iterations.back().depth) << row.name;
  }
}

TEST_F(ClassicRootSearch, ClockStopsFromDepthTwoOnAndSpaceStopsAtOnce) {
  // 3 seconds on the virtual clock, which moves 10 ms a reading (one reading
  // per 1000 generations): about 300 000 generations.
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 4);
  const uint64_t start = HeadlessVirtualMilliseconds();
  search(3);
  const uint64_t used = HeadlessVirtualMilliseconds() - start;
  EXPECT_GE(used, 2000u);
  EXPECT_LE(used, 3100u);
  const int64_t timed = searchNodes();
  // A space bar waiting behind another key stops the search at the second
  // poll (2000 generations), long before the clock would; the other key is dropped.
  resetClassicWorld();
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 4);
  HeadlessPushKey('x');
  HeadlessPushKey(' ');
  const SearchResult stopped = search(3);
  EXPECT_LT(searchNodes(), timed / 10);
  EXPECT_EQ(0, HeadlessKeysWaiting());
  EXPECT_NE(0, stopped.move.fromFile);
}

// Fixed searches whose moves, scores and node counts are pinned: a change
// in any term, in the order of the moves or in a bound shows up here.
struct SignatureRow {
  const char* fen;
  int32_t plyCounter;
  int32_t depth;
  const char* move;
  int32_t score;
  int64_t nodes;
};

TEST_F(ClassicRootSearch, PinnedSignature) {
  const SignatureRow rows[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 4, "e2e4", 31, 47482},
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 4, 4, "f1c4", 11, 127493},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 20, 3, "e2a6", 32, 228320},
      {"r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 b - - 0 10", 19, 3, "f6e4", -40, 26003},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 40", 40, 5, "b4f4", 93, 95797},
      {"4r1k1/1pq2ppp/p1p5/2b5/4P3/2N2Q2/PPP3PP/R4R1K b - - 0 22", 43, 3, "f7f6", -537, 32575},
  };
  for (const SignatureRow& row : rows) {
    resetClassicWorld();
    rootRandomness = false;
    ignoreClock = true;
    searchDepthLimit = row.depth;
    setFen(row.fen, row.plyCounter);
    const SearchResult result = search(5);
    EXPECT_EQ(row.move, result.text()) << row.fen;
    EXPECT_EQ(row.score, result.score) << row.fen;
    EXPECT_EQ(row.nodes, searchNodes()) << row.fen;
  }
}

}  // namespace

namespace {

// Boards as the position editor can make them (any pieces anywhere, pawns
// on the last ranks, a king missing or several), searched briefly: the
// search must return a generated move and give the position back.
TEST_F(ClassicRootSearch, OddSetupsAreSearchedSafely) {
  constexpr int32_t SETUPS = 60;
  SeedRandom(2024);
  for (int32_t n = 0; n < SETUPS; ++n) {
    setInitialPosition();
    const int32_t density = 2 + Random(30);
    for (PieceCode& square : position.board) {
      square = EMPTY;
      if (Random(64) < density) square = static_cast<PieceCode>((1 + Random(6)) * (Random(2) ? 1 : -1));
    }
    if (Random(4) != 0) {  // usually one king each
      for (PieceCode& square : position.board)
        if (square == KING || square == -KING) square = EMPTY;
      const int32_t whiteKing = Random(64);
      position.board[whiteKing] = KING;
      position.board[(whiteKing + 1 + Random(63)) % 64] = -KING;
    }
    position.whiteToMove = Random(2) == 0;
    position.enPassantFile[1] = Random(3) == 0 ? static_cast<uint8_t>(1 + Random(8)) : NO_EN_PASSANT;
    position.plyCounter = Random(40);
    refreshKingSquares();
    const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
    generateMoves(side, 1);
    if (moveCount[1] < 1) continue;
    const int32_t legal = moveCount[1];
    Move first[MAX_MOVES_PER_PLY + 1];
    for (int32_t i = 1; i <= legal; ++i) first[i] = moveList[1][i];
    resetClassicWorld(static_cast<uint64_t>(n));
    mateOnly = Random(4) == 0;
    announceOnScreen = false;  // nobody answers the announcement
    searchDepthLimit = mateOnly ? 3 : 2;
    searchNodeLimit = 30000;  // as the clock would, from depth 2 on
    ignoreClock = true;
    const SearchResult result = search(5);
    bool generated = false;
    for (int32_t i = 1; i <= legal; ++i) generated = generated || sameSquares(first[i], result.move);
    EXPECT_TRUE(generated) << "setup " << n << ": " << result.text();
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
