// The mate solver on several threads: every announcement (with the node
// count it reports), every iteration, the root table, the played move, the
// texts and the picture are those of the one-thread run; a stop during a
// parallel iteration keeps the previous scores of the moves not taken yet.
#include <map>

#include "classic_support.h"
#include "platform/console.h"
#include "platform/graphics.h"

using namespace classictest;

namespace {

// Everything a solve shows or leaves behind.
struct Solve {
  std::vector<Announcement> announced;
  std::vector<IterationRecord> iterations;
  std::vector<std::string> rootMoves;
  std::vector<int16_t> rootScores;
  std::string move;
  int32_t score;
  int64_t nodes;
  std::string nodesText, scoreText;
  std::vector<uint8_t> picture;
  int32_t randomAfter;  // the next draw of the random generator
};

struct Row {
  const char* name;
  const char* fen;
  int32_t depthLimit;  // 0: the schedule's own end
  bool randomness;
};

Solve solve(const Row& row, int32_t threads, int32_t stopAt = 0, bool remember = true, int64_t nodeLimit = 0) {
  resetClassicWorld(7);
  solverRemembers = remember;
  searchNodeLimit = nodeLimit;
  mateOnly = true;
  showThinking = true;
  announceOnScreen = false;
  rootRandomness = row.randomness;
  searchDepthLimit = row.depthLimit;
  stopAtAnnouncement = stopAt;
  solverThreads = threads;
  setFen(row.fen);
  const SearchResult result = search(5);
  Solve s{announcements, iterations, {}, {}, result.text(), result.score, searchNodes(), nodesText.c_str(),
          scoreText.c_str(), {}, 0};
  for (int32_t i = 1; i <= moveCount[1]; ++i) {
    s.rootMoves.push_back(moveString(moveList[1][i]));
    s.rootScores.push_back(rootScore[i]);
  }
  for (int y = 0; y < SCREEN_HEIGHT; ++y) s.picture.insert(s.picture.end(), frameBuffer[y], frameBuffer[y] + SCREEN_WIDTH);
  s.randomAfter = Random(1000000);
  solverThreads = 1;
  searchNodeLimit = 0;
  return s;
}

void expectSame(const Solve& one, const Solve& many, const std::string& what) {
  ASSERT_EQ(one.announced.size(), many.announced.size()) << what;
  for (size_t i = 0; i < one.announced.size(); ++i) {
    EXPECT_EQ(one.announced[i].move, many.announced[i].move) << what << " #" << i;
    EXPECT_EQ(one.announced[i].depth, many.announced[i].depth) << what << " #" << i;
    EXPECT_EQ(one.announced[i].mateMoves, many.announced[i].mateMoves) << what << " #" << i;
    EXPECT_EQ(one.announced[i].nodes, many.announced[i].nodes) << what << " #" << i;
  }
  ASSERT_EQ(one.iterations.size(), many.iterations.size()) << what;
  for (size_t i = 0; i < one.iterations.size(); ++i) {
    EXPECT_EQ(one.iterations[i].depth, many.iterations[i].depth) << what;
    EXPECT_EQ(one.iterations[i].nodes, many.iterations[i].nodes) << what << " depth " << one.iterations[i].depth;
    EXPECT_EQ(one.iterations[i].best, many.iterations[i].best) << what;
    EXPECT_EQ(one.iterations[i].rootScores, many.iterations[i].rootScores) << what;
  }
  EXPECT_EQ(one.rootMoves, many.rootMoves) << what;
  EXPECT_EQ(one.rootScores, many.rootScores) << what;
  EXPECT_EQ(one.move, many.move) << what;
  EXPECT_EQ(one.score, many.score) << what;
  EXPECT_EQ(one.nodes, many.nodes) << what;
  EXPECT_EQ(one.nodesText, many.nodesText) << what;
  EXPECT_EQ(one.scoreText, many.scoreText) << what;
  EXPECT_TRUE(one.picture == many.picture) << what << ": the screens differ";
  EXPECT_EQ(one.randomAfter, many.randomAfter) << what << ": the random draws differ";
}

// Solver threads search the iterations from depth 5 on.
const Row ROWS[] = {
    {"two keys of a mate in three", "3k4/8/8/8/8/8/R7/1R4K1 w - - 0 1", 0, false},
    {"a composed mate in three", "1K6/6Q1/4k3/8/2N5/1N2P3/8/8 w - - 0 1", 0, true},
    {"Black mates in two", "r7/8/8/8/8/1p6/PP6/KBk5 b - - 0 1", 0, true},
    {"mated whatever it does", "7k/p7/6K1/8/8/8/8/1Q6 b - - 0 1", 0, false},
    {"no mate, cut at depth 5", "7k/6pp/8/8/3B4/8/r4PPP/3R2K1 w - - 0 1", 5, true},
};
constexpr int32_t THREAD_COUNTS[] = {2, 8, 15};

TEST(SolverThreads, EveryLineCountAndMoveIsTheOneThreadRuns) {
  for (const Row& row : ROWS) {
    const Solve one = solve(row, 1);
    EXPECT_FALSE(one.iterations.empty()) << row.name;
    for (int32_t threads : THREAD_COUNTS) expectSame(one, solve(row, threads), std::string(row.name) + ", " +
                                                                                    std::to_string(threads) + " threads");
  }
}

// The memory of searched subtrees changes nothing either, also on rows
// whose transpositions differ only in the en-passant entry or the side to
// move: the same count, value and lines as searching them again.
TEST(SolverMemory, EveryLineCountAndMoveIsAsWithoutIt) {
  const Row rows[] = {
      ROWS[1],
      ROWS[4],
      {"en passant in the tree", "4k3/8/8/3p4/8/8/4P3/R3K3 w - - 0 1", 5, true},
      {"a middlegame without a mate", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1", 3, true},
  };
  for (const Row& row : rows) {
    const Solve searched = solve(row, 1, 0, false);
    expectSame(searched, solve(row, 1), std::string(row.name) + ", one thread");
    expectSame(searched, solve(row, 8), std::string(row.name) + ", 8 threads");
  }
}

// A node limit stops the search at the first thousandth generation at or
// after it; a subtree taken from the memory would carry the count past that
// point at once. With the memory the search stops at the same count, with
// the same table and move, as without it.
TEST(SolverMemory, ANodeLimitStopsWhereItStopsWithoutIt) {
  const struct {
    Row row;
    int64_t limits[6];  // 0 ends the row's limits
  } cases[] = {
      {ROWS[1], {10000, 34000, 58000, 82000, 106000, 130000}},
      {{"a middlegame without a mate", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1", 0, true},
       {40000, 200000, 0}},
  };
  for (const auto& c : cases) {
    for (int64_t nodeLimit : c.limits) {
      if (nodeLimit == 0) break;
      const std::string what = std::string(c.row.name) + ", limit " + std::to_string(nodeLimit);
      const Solve searched = solve(c.row, 1, 0, false, nodeLimit);
      EXPECT_GE(searched.nodes, nodeLimit) << what << ": solved before the limit";
      EXPECT_LT(searched.nodes, nodeLimit + 2000) << what << ": the limit stops the search";
      expectSame(searched, solve(c.row, 1, 0, true, nodeLimit), what);
    }
  }
}

TEST(SolverThreads, AStopAtAnAnnouncementEndsTheIterationAsWithOneThread) {
  // b1b7 is announced first and a2a7 later at depth 5; stopped at the first,
  // b1b7 and every later move keep their depth-3 scores, whatever the other
  // threads had found by then.
  const Row row = ROWS[0];
  const Solve one = solve(row, 1, 1);
  ASSERT_EQ(1u, one.announced.size());
  EXPECT_EQ("b1b7", one.announced[0].move);
  EXPECT_EQ((std::vector<int32_t>{1, 3}), [&] {
    std::vector<int32_t> depths;
    for (const IterationRecord& record : one.iterations) depths.push_back(record.depth);
    return depths;
  }());
  for (int32_t threads : THREAD_COUNTS) expectSame(one, solve(row, threads, 1), std::to_string(threads) + " threads");
}

TEST(SolverThreads, TheSpaceBarDuringAParallelIterationKeepsThePreviousScoresOfTheMovesNotTaken) {
  // No mate within ten moves: the space bar ends the schedule somewhere in
  // a parallel iteration. The root table is the last complete iteration's,
  // unsorted; a first part of it has the new scores, the rest the previous
  // ones moved by the shift of 45 against White.
  constexpr int16_t SHIFT = 45;
  resetClassicWorld();
  mateOnly = true;
  rootRandomness = false;
  announceOnScreen = false;
  solverThreads = 8;
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1");
  HeadlessHoldKeysFor(2000);
  HeadlessPushKey(' ');
  const SearchResult result = search(5);
  solverThreads = 1;
  EXPECT_NE(0, result.move.fromFile);
  EXPECT_EQ(0, HeadlessKeysWaiting());
  EXPECT_TRUE(announcements.empty());
  ASSERT_GE(iterations.size(), 2u);
  const IterationRecord& last = iterations.back();
  EXPECT_GT(iterationDepth, last.depth);
  ASSERT_EQ(static_cast<size_t>(moveCount[1]), last.rootScores.size());
  int32_t taken = 0;
  while (taken < moveCount[1] && rootScore[taken + 1] != last.rootScores[taken] - SHIFT) ++taken;
  for (int32_t i = taken + 1; i <= moveCount[1]; ++i)
    EXPECT_EQ(last.rootScores[i - 1] - SHIFT, rootScore[i]) << "root move " << i << " of " << moveCount[1]
                                                              << ", the first " << taken << " taken";
  EXPECT_LT(taken, moveCount[1]);
}

}  // namespace
