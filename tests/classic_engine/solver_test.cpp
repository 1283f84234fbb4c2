// The mate-problem solver at engine level on the headless backend: which
// first moves are announced and when, the key wait with its burst of keys,
// the tone, the played move and its score text, the schedule and its stops,
// and the quick part of the outside problem set.
#include <fstream>
#include <set>
#include <sstream>

#include "classic_support.h"
#include "platform/console.h"
#include "platform/graphics.h"

using namespace classictest;

namespace {

class MateSolver : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassicWorld();
    mateOnly = true;
    showThinking = true;
  }
};

std::vector<std::string> announcedMoves() {
  std::vector<std::string> moves;
  for (const Announcement& a : announcements) moves.push_back(a.move);
  return moves;
}

bool regionBlack(int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      if (frameBuffer[y][x] != BLACK) return false;
  return true;
}

TEST_F(MateSolver, TwoMatesInOneAreBothAnnouncedAndTheFirstIsPlayed) {
  setFen("6k1/5ppp/8/8/8/8/8/RR4K1 w - - 0 1");
  // A burst of three keys answers the first announcement; the fourth key
  // comes later and answers the second.
  HeadlessPushKeys("abc");
  HeadlessHoldKeysFor(5000);
  HeadlessPushKey('d');
  const SearchResult result = search(5);
  ASSERT_EQ(2u, announcements.size());
  EXPECT_EQ("a1a8", announcements[0].move);
  EXPECT_EQ("b1b8", announcements[1].move);
  for (const Announcement& a : announcements) {
    EXPECT_EQ(1, a.mateMoves);
    EXPECT_EQ(1, a.depth);
  }
  EXPECT_EQ(0, HeadlessKeysWaiting());
  EXPECT_EQ("a1a8", result.text());
  EXPECT_EQ(10000, result.score);
  EXPECT_TRUE(scoreText == "MATE!") << scoreText.c_str();
  // Each announcement sounded 500 Hz for 100 ms and left no text behind.
  ASSERT_EQ(2, HeadlessToneCount());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(500u, HeadlessToneAt(i)->hertz);
    EXPECT_EQ(100u, HeadlessToneAt(i)->lengthMilliseconds);
    EXPECT_TRUE(HeadlessToneAt(i)->ended);
  }
  EXPECT_TRUE(regionBlack(0, 125, 120, 95));
  EXPECT_EQ(2, GetTextSize());
}

struct MateInTwoRow {
  const char* name;
  const char* fen;
  const char* key;
};

TEST_F(MateSolver, MateInTwoIsAnnouncedAtDepthThreeForEitherColour) {
  const MateInTwoRow rows[] = {
      {"White", "kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1", "a1a6"},
      {"Black", "r7/8/8/8/8/1p6/PP6/KBk5 b - - 0 1", "a8a3"},
  };
  for (const MateInTwoRow& row : rows) {
    resetClassicWorld();
    mateOnly = true;
    showThinking = true;
    setFen(row.fen);
    HeadlessPushKey(' ');  // a space answers the announcement; it does not stop the search
    const SearchResult result = search(5);
    ASSERT_EQ(1u, announcements.size()) << row.name;
    EXPECT_EQ(row.key, announcements[0].move) << row.name;
    EXPECT_EQ(2, announcements[0].mateMoves) << row.name;
    EXPECT_EQ(3, announcements[0].depth) << row.name;
    EXPECT_EQ(row.key, result.text()) << row.name;
    EXPECT_EQ(9998, result.score) << row.name;
    EXPECT_TRUE(scoreText == "Mate2") << row.name << ": " << scoreText.c_str();
    EXPECT_EQ((std::vector<int32_t>{1, 3}), depthsSearched()) << row.name;
    EXPECT_EQ(30000, timeLimitSeconds) << row.name;
  }
}

TEST(MateAnnouncement, Lines) {
  FixedText first, second;
  mateAnnouncementLines(parseMove("a1a6"), 2, first, second);
  EXPECT_TRUE(first == "Mate in 2:") << first.c_str();
  EXPECT_TRUE(second == "a1a6!") << second.c_str();
  mateAnnouncementLines(parseMove("h7h8"), 10, first, second);
  EXPECT_TRUE(first == "Mate in 10:") << first.c_str();
  EXPECT_TRUE(second == "h7h8!") << second.c_str();
}

TEST_F(MateSolver, StalematingMoveIsNeverAnnounced) {
  // Qa5 and Qa3 mate; Qb6 stalemates, which scores 0.
  setFen("k7/2K5/8/2Q5/8/8/8/8 w - - 0 1");
  HeadlessPushKeys("x");
  HeadlessHoldKeysFor(1000);
  HeadlessPushKeys("y");
  search(5);
  EXPECT_EQ((std::vector<std::string>{"c5a5", "c5a3"}), announcedMoves());
  int32_t stalemate = 0;
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (moveString(moveList[1][i]) == "c5b6") stalemate = i;
  ASSERT_NE(0, stalemate);
  EXPECT_EQ(0, rootScore[stalemate]);
}

TEST_F(MateSolver, MatedWhateverItDoesAnnouncesNothing) {
  // Each of Black's three moves is met by Qb8 mate.
  setFen("7k/p7/6K1/8/8/8/8/1Q6 b - - 0 1");
  const SearchResult result = search(5);
  EXPECT_TRUE(announcements.empty());
  EXPECT_EQ(-9999, result.score);
  EXPECT_TRUE(scoreText == "Oh, no!") << scoreText.c_str();
  EXPECT_EQ((std::vector<int32_t>{1, 3}), depthsSearched());
}

TEST_F(MateSolver, SpaceBarStopsALongSolveAndAMoveIsStillPlayed) {
  // No mate within ten moves here: only the space bar ends the schedule.
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 1");
  HeadlessHoldKeysFor(2000);
  HeadlessPushKey(' ');
  const SearchResult result = search(5);
  EXPECT_TRUE(announcements.empty());
  EXPECT_NE(0, result.move.fromFile);
  EXPECT_EQ(0, HeadlessKeysWaiting());
  // Depths 1 and 3 were complete; 5 was cut short.
  EXPECT_EQ((std::vector<int32_t>{1, 3}), depthsSearched());
  EXPECT_GT(iterationDepth, 3);
  EXPECT_NE(nullptr, std::strchr(scoreText.c_str(), '.')) << scoreText.c_str();
}

TEST_F(MateSolver, AnInterruptedMinimaxIsNoMateAndIsNotAnnounced) {
  // No mate here. Stopped at 301 000 generations, the search is inside the
  // depth-5 minimax of f2f3 just after a defence that loses; the defences
  // not yet seen hold, so that partial result must not be announced.
  for (uint32_t hold : {3000u, 3020u, 3040u}) {
    resetClassicWorld();
    mateOnly = true;
    rootRandomness = false;
    announceOnScreen = false;
    setFen("7k/6pp/8/8/3B4/8/r4PPP/3R2K1 w - - 0 1");
    HeadlessHoldKeysFor(hold);
    HeadlessPushKey(' ');
    const SearchResult result = search(5);
    EXPECT_TRUE(announcements.empty()) << hold << ": " << announcements[0].move;
    EXPECT_LT(result.score, 9000) << hold;
  }
}

// The quick part of the outside problem set (tests/classic_engine/
// mate_problems.txt, keys from stockfish): the mates in one and the first
// mates in two. The solver must announce exactly the key moves and play one.
struct Problem {
  int32_t moves;
  std::string fen, source;
  std::set<std::string> keys;
};

std::vector<Problem> readProblems() {
  std::vector<Problem> problems;
  std::ifstream file(KALTO_SOURCE_DIR "/tests/classic_engine/mate_problems.txt");
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string moves, fen, keys, source;
    std::getline(fields, moves, ';');
    std::getline(fields, fen, ';');
    std::getline(fields, keys, ';');
    std::getline(fields, source);
    Problem problem{std::stoi(moves), fen, source, {}};
    std::stringstream keyWords(keys);
    for (std::string key; keyWords >> key;) problem.keys.insert(key);
    problems.push_back(problem);
  }
  return problems;
}

// Mates in two whose mating move under-promotes: the engine promotes to
// queens only and cannot see them.
const char* const UNDER_PROMOTION_MATES[] = {"1rb4r/pkPp3p/1b1P3n/1Q6/N3Pp2/8/P1P3PP/7K w - - 0 1"};
constexpr int32_t QUICK_MATES_IN_TWO = 12;

TEST(MateProblems, QuickOnesAreSolvedWithEveryKeyMove) {
  const std::vector<Problem> problems = readProblems();
  ASSERT_GE(problems.size(), 50u);
  int32_t matesInTwo = 0, solved = 0;
  for (const Problem& problem : problems) {
    if (problem.moves > 2) continue;
    if (problem.moves == 2 && ++matesInTwo > QUICK_MATES_IN_TWO) continue;
    bool unreachable = false;
    for (const char* fen : UNDER_PROMOTION_MATES) unreachable = unreachable || problem.fen == fen;
    if (unreachable) continue;
    resetClassicWorld();
    mateOnly = true;
    rootRandomness = false;
    announceOnScreen = false;
    setFen(problem.fen.c_str());
    const SearchResult result = search(5);
    std::set<std::string> announced;
    for (const Announcement& a : announcements) {
      EXPECT_EQ(problem.moves, a.mateMoves) << problem.source;
      announced.insert(a.move);
    }
    EXPECT_EQ(problem.keys, announced) << problem.source << ": " << problem.fen;
    EXPECT_TRUE(problem.keys.count(result.text())) << problem.source << ": played " << result.text();
    ++solved;
  }
  EXPECT_GE(solved, 30);
}

}  // namespace
