// The root search on the headless backend: forced mates and their score
// texts, the stops (single move, time, space bar, any key in analysis mode,
// the limits of other front ends), the choice among equal values, and a
// pinned signature of the whole search.
#include "platform/keys.h"
#include "search_support.h"

using namespace searchtest;

namespace {

class RootSearch : public ::testing::Test {
 protected:
  void SetUp() override { resetEngineWorld(); }
};

// The returned move is the first of the sorted root list with the best value.
void expectFirstBest(const SearchResult& result) {
  const bool white = position.whiteToMove;
  int32_t chosen = 0;
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], result.move)) { chosen = i; break; }
  ASSERT_NE(0, chosen) << "the move is not a root move";
  for (int32_t i = 1; i < chosen; ++i)
    EXPECT_TRUE(white ? rootScore[i] < rootScore[chosen] : rootScore[i] > rootScore[chosen]) << "entry " << i;
  EXPECT_EQ(white ? rootScore[chosen] : -rootScore[chosen], result.score);
}

struct MateCase {
  const char* name;
  const char* fen;
  const char* moves;  // the acceptable moves, separated by spaces
  int32_t score;      // the searching side's view
  const char* scoreText;
  int32_t depth;  // iterationDepth on return
};

const MateCase MATE_CASES[] = {
    // A mating root move ends the search at once, in the first iteration.
    {"MateInOne", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 40", "a1a8", 10000, "MATE!", 1},
    {"BlackMateInOne", "r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 40", "a8a1", 10000, "MATE!", 1},
    // Kb6 (or Kc7) and the rook mates on the next move: mate delivered at ply 3, found in
    // the second iteration because Black's single reply extends the line.
    {"MateOnSecondMove", "k7/8/2K5/8/8/8/8/7R w - - 0 40", "c6b6 c6c7", 9998, "Mate2", 2},
    // The only move, Kb8, is answered by Rh8 mate: mated at ply 2; the second
    // iteration ends with a mate value on top.
    {"MatedOnNextMove", "k7/8/1K6/8/8/8/8/7R b - - 0 40", "a8b8", -9999, "-Mate1", 3},
};

class MateSearch : public ::testing::TestWithParam<MateCase> {
 protected:
  void SetUp() override { resetEngineWorld(); }
};

TEST_P(MateSearch, FindsMateAndNamesIt) {
  const MateCase& c = GetParam();
  setFen(c.fen);
  const SearchResult result = search(500);
  EXPECT_NE(std::string::npos, std::string(c.moves).find(result.text())) << result.text();
  EXPECT_EQ(c.score, result.score);
  EXPECT_TRUE(scoreText == c.scoreText) << scoreText.c_str();
  EXPECT_EQ(c.depth, iterationDepth);
  // A mate ends the search long before its time is up.
  EXPECT_LT(elapsedHundredths, 500);
  expectFirstBest(result);
}

INSTANTIATE_TEST_SUITE_P(Mates, MateSearch, ::testing::ValuesIn(MATE_CASES),
                         [](const ::testing::TestParamInfo<MateCase>& info) { return std::string(info.param.name); });

// With one legal move the search ends after the second iteration,
// whatever the time limit; in analysis mode it goes on.
TEST_F(RootSearch, SingleLegalMoveStopsAfterSecondIteration) {
  setFen("k7/8/8/8/8/8/8/1R2K3 b - - 0 40");
  const SearchResult result = search(30000);
  EXPECT_EQ("a8a7", result.text());
  EXPECT_EQ(3, iterationDepth);  // two iterations done
  EXPECT_FALSE(stopSearch);
  EXPECT_LT(elapsedHundredths, 30000);

  resetEngineWorld();
  setFen("k7/8/8/8/8/8/8/1R2K3 b - - 0 40");
  analysisMode = true;
  HeadlessHoldKeysFor(3000);
  HeadlessPushKeys("x");
  search(1);
  EXPECT_GT(iterationDepth, 3);
  EXPECT_EQ('x', lastKey);
}

// A limit of 0 is 30 hundredths: the same search as with 30, and it runs
// until 30 hundredths have been counted.
TEST_F(RootSearch, LimitZeroMeansThirtyHundredths) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  const SearchResult zero = search(0);
  const int64_t zeroNodes = static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits;
  EXPECT_EQ(30, timeLimit);
  EXPECT_TRUE(stopSearch);
  EXPECT_GE(elapsedHundredths, 30);
  EXPECT_LT(elapsedHundredths, 32);  // stopped at the first poll that saw the limit

  resetEngineWorld();
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  const SearchResult thirty = search(30);
  EXPECT_EQ(zeroNodes, static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits);
  EXPECT_EQ(zero.text(), thirty.text());
  EXPECT_EQ(zero.score, thirty.score);

  resetEngineWorld();
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  search(60);
  EXPECT_GT(static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits, zeroNodes);
}

// The clock never stops the first iteration.
TEST_F(RootSearch, FirstIterationAlwaysCompletes) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  HeadlessSetClockStep(1000);  // every reading is a second later
  search(1);
  EXPECT_EQ(2, iterationDepth);  // stopped in the second iteration
  EXPECT_TRUE(stopSearch);
}

// The space bar stops the search and the best move so far is returned; a
// key other than space before it is swallowed and changes nothing.
TEST_F(RootSearch, SpaceBarStopsWithBestMoveSoFar) {
  const char* fen = "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 w - - 4 8";
  setFen(fen);
  HeadlessHoldKeysFor(4000);
  HeadlessPushKeys(" ");
  const SearchResult result = search(100000);
  const int64_t nodes = static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits;
  EXPECT_EQ(' ', lastKey);
  EXPECT_TRUE(stopSearch);
  EXPECT_LT(elapsedHundredths, 1000);
  EXPECT_EQ(0, HeadlessKeysWaiting());
  expectFirstBest(result);

  resetEngineWorld();
  setFen(fen);
  HeadlessHoldKeysFor(1000);
  HeadlessPushKeys("q");
  HeadlessHoldKeysFor(4000);
  HeadlessPushKeys(" ");
  const SearchResult again = search(100000);
  EXPECT_EQ(nodes, static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits);
  EXPECT_EQ(result.text(), again.text());
  EXPECT_EQ(result.score, again.score);
}

// Analysis mode: the clock never stops the search; the first character of
// a key does, and the scan code of an extended key stays for the command loop.
TEST_F(RootSearch, AnalysisModeRunsUntilAKey) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  analysisMode = true;
  showThinking = true;
  HeadlessHoldKeysFor(6000);
  HeadlessPushExtended(59);  // F1
  const SearchResult result = search(1);
  EXPECT_GT(elapsedHundredths, 250);  // far past the limit of 1
  EXPECT_EQ(0, lastKey);
  ASSERT_EQ(1, HeadlessKeysWaiting());
  EXPECT_EQ(59, ReadKey());
  // The final line shows the move itself, not the expected reply.
  EXPECT_EQ(result.text(), bestLineText.c_str());
}

// Outside analysis mode the final line shows the expected reply.
TEST_F(RootSearch, FinalLineShowsExpectedReply) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  showThinking = true;
  search(200);
  ASSERT_EQ(4, replyText.length);
  EXPECT_EQ(std::string("..") + replyText.c_str(), bestLineText.c_str());
}

// Two root moves of equal value: the earlier in the list wins. The rook
// takes either knight for the same value, and neither can be taken back.
TEST_F(RootSearch, EqualValuesResolvedByListOrder) {
  rootRandomness = 0;
  searchDepthLimit = 1;
  setFen("7k/8/3n4/8/1n1R4/8/8/K7 w - - 0 40");
  const SearchResult result = search(500);
  const int32_t up = findInList(1, "d4d6"), left = findInList(1, "d4b4");
  ASSERT_NE(0, up);
  ASSERT_NE(0, left);
  EXPECT_EQ(rootScore[up], rootScore[left]);
  EXPECT_EQ(moveString(moveList[1][up < left ? up : left]), result.text());
  expectFirstBest(result);
}

// A position with no legal move: nothing is searched, the texts say so.
TEST_F(RootSearch, NoLegalMoveExaminesNothing) {
  setFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 40");  // stalemate
  showThinking = true;
  search(100);
  EXPECT_EQ(COUNT_STALEMATE, moveCount[1]);
  EXPECT_TRUE(bestLineText == " ");
  EXPECT_TRUE(scoreText == " ");
}

// A search that reads no key leaves none: the key an earlier search read
// (here a press it swallowed) is not handed to the caller again, which in
// analysis mode would act on a press the user made long before.
TEST_F(RootSearch, ASearchThatReadsNoKeyLeavesNone) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  HeadlessHoldKeysFor(1000);
  HeadlessPushPress(10, 10, 10, 10);
  search(200);
  ASSERT_EQ(KEY_POINTER, lastKey);
  ASSERT_EQ(0, HeadlessKeysWaiting());

  setFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 40");  // stalemate: no root move, no poll
  analysisMode = true;
  search(100);
  EXPECT_EQ(NO_SEARCH_KEY, lastKey);
}

// The limits of other front ends: a depth limit ends after that iteration,
// a generation limit at the first poll past it (never in the first iteration).
TEST_F(RootSearch, DepthAndGenerationLimits) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  searchDepthLimit = 3;
  search(100000);
  EXPECT_EQ(4, iterationDepth);
  EXPECT_FALSE(stopSearch);

  resetEngineWorld();
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  searchNodeLimit = 20000;
  search(100000);
  const int64_t nodes = static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits;
  EXPECT_TRUE(stopSearch);
  EXPECT_GE(nodes, 20000);
  EXPECT_LT(nodes, 20000 + 600);

  resetEngineWorld();
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  searchNodeLimit = 1;
  search(100000);
  EXPECT_EQ(2, iterationDepth);  // the first iteration is never cut
}

// Generations outside a search count but never read keys or draw.
TEST_F(RootSearch, GenerationsOutsideSearchLeaveKeysAlone) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  HeadlessPushKeys("  ");
  showThinking = true;
  for (int32_t i = 0; i < 5000; ++i) generateMoves(WHITE_SIDE, 1);
  EXPECT_EQ(2, HeadlessKeysWaiting());
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x) ASSERT_EQ(BLACK, frameBuffer[y][x]);
}

// Killers follow the game between searches: one played ply shifts them by
// one, two plies by two, anything else leaves them.
TEST_F(RootSearch, KillersRealignBetweenSearches) {
  struct Case {
    int32_t lastPly, plyNow, shift;
  };
  const Case cases[] = {{10, 11, 1}, {10, 12, 2}, {10, 13, 0}, {10, 10, 0}};
  for (const Case& c : cases) {
    resetEngineWorld();
    setFen("4k3/8/8/8/8/8/8/4K3 w - - 0 40");  // stalemate-free, cheap
    for (int32_t ply = 2; ply <= MAX_LIST_PLY; ++ply) {
      killerFirst[ply] = Move{static_cast<int8_t>(ply % 8 + 1), 1, 1, 1, 1};
      killerSecond[ply] = Move{1, static_cast<int8_t>(ply % 8 + 1), 1, 1, 1};
    }
    Move first[MAX_LIST_PLY + 1], second[MAX_LIST_PLY + 1];
    std::memcpy(first, killerFirst, sizeof first);
    std::memcpy(second, killerSecond, sizeof second);
    lastSearchPly = c.lastPly;
    position.plyCounter = c.plyNow;
    searchDepthLimit = 1;  // one iteration at depth 1 sets no killers
    search(100);
    EXPECT_EQ(c.plyNow, lastSearchPly);
    const int32_t last = c.shift == 0 ? MAX_LIST_PLY : 40 - c.shift;  // the shifted range
    for (int32_t ply = 2; ply <= last; ++ply) {
      EXPECT_TRUE(sameSquares(first[ply + c.shift], killerFirst[ply])) << "shift " << c.shift << " ply " << ply;
      EXPECT_TRUE(sameSquares(second[ply + c.shift], killerSecond[ply])) << "shift " << c.shift << " ply " << ply;
    }
  }
}

// The pinned signature: fixed positions, seed and clock give these node
// counts, moves and scores, on every architecture. A change to any of them
// is a change to the search.
struct Signature {
  const char* fen;
  int32_t limit;       // hundredths
  int32_t depthLimit;  // 0: the clock alone
  int64_t nodes;
  int32_t depth;       // iterationDepth on return
  const char* move;
  int32_t score;
};

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const ITALIAN_FEN = "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 w - - 4 8";
const char* const QUEENS_GAMBIT_FEN = "r1b2rk1/pp1nqppp/2p1pn2/3p4/2PP4/2NBPN2/PP3PPP/R2Q1RK1 b - - 3 9";

const Signature SIGNATURES[] = {
    {START_FEN, 100, 0, 50001, 5, "b1c3", 53},
    {ITALIAN_FEN, 100, 0, 50000, 4, "c3d5", 63},
    {QUEENS_GAMBIT_FEN, 100, 0, 50001, 4, "b7b6", 20},
    {START_FEN, 100000, 4, 20815, 5, "b1c3", 47},
    {ITALIAN_FEN, 100000, 4, 134454, 5, "c3d5", 63},
    {QUEENS_GAMBIT_FEN, 100000, 4, 111195, 5, "b7b6", 20},
};

TEST_F(RootSearch, PinnedSignature) {
  for (const Signature& s : SIGNATURES) {
    resetEngineWorld(12345);
    setFen(s.fen);
    searchDepthLimit = s.depthLimit;
    const SearchResult result = search(s.limit);
    const int64_t nodes = static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits;
    EXPECT_EQ(s.nodes, nodes) << s.fen;
    EXPECT_EQ(s.depth, iterationDepth) << s.fen;
    EXPECT_EQ(s.move, result.text()) << s.fen;
    EXPECT_EQ(s.score, result.score) << s.fen;
  }
}

}  // namespace
