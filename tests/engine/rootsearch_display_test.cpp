// The thinking display on the headless picture, and the progress reports
// that other front ends link in. This file defines the four report
// functions for the whole engine test program, which replaces the silent
// ones of the engine library exactly as a front end's own would.
#include <cstdio>
#include <fstream>

#include "search_support.h"
#include "engine/searchreport.h"
#include "support/picture_compare.h"

using namespace searchtest;

namespace {

struct ReportLog {
  int32_t newBest = 0, currentMove = 0, iterationEnd = 0, searchEnd = 0;
  int32_t depthsEnded[40] = {};
  int32_t stopAfterDepth = 0;      // sets stopSearch at this iteration's end
  int32_t captureDepth = 0;        // copy the picture when this root move is shown
  int32_t captureIndex = 0;
  bool captured = false;
  std::string capturedText;
};
ReportLog reports;
uint8_t capturedPicture[SCREEN_HEIGHT][SCREEN_WIDTH];

}  // namespace

void reportNewBest() { ++reports.newBest; }
void reportCurrentRootMove() {
  ++reports.currentMove;
  if (!reports.captured && iterationDepth == reports.captureDepth && currentRootMove == reports.captureIndex) {
    std::memcpy(capturedPicture, frameBuffer, sizeof frameBuffer);
    reports.capturedText = currentMoveText.c_str();
    reports.captured = true;
  }
}
void reportIterationEnd() {
  if (reports.iterationEnd < 40) reports.depthsEnded[reports.iterationEnd] = iterationDepth;
  ++reports.iterationEnd;
  if (reports.stopAfterDepth != 0 && iterationDepth == reports.stopAfterDepth) stopSearch = true;
}
void reportSearchEnd() { ++reports.searchEnd; }

namespace {

const PictureLegend THINKING_LEGEND = {{'.', BLACK}, {'B', BLUE}};

class ThinkingDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngineWorld();
    reports = ReportLog{};
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  }
  // The reports serve every search of the program: leave them passive.
  void TearDown() override { reports = ReportLog{}; }
};

bool pictureIsBlack() {
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x)
      if (frameBuffer[y][x] != BLACK) return false;
  return true;
}

// Expected pictures live in tests/engine/expected; set KALTO_RECORD_PICTURES
// to write the actual region there instead of comparing (then look at it).
testing::AssertionResult regionAsExpected(int left, int top, int width, int height, const char* file) {
  if (std::getenv("KALTO_RECORD_PICTURES") != nullptr) {
    std::ofstream out(ExpectedPath("engine", file));
    out << "# " << file << ": region (" << left << ", " << top << ") " << width << " x " << height
        << ", '.' Black, 'B' Blue\n";
    for (const std::string& row : RegionAsRows(left, top, width, height, THINKING_LEGEND)) out << row << '\n';
  }
  return RegionMatches(left, top, ReadExpectedRows("engine", file), THINKING_LEGEND, file);
}

// The root move being searched, "3/20 e2e4" in size 1 at (5, 262), from the
// third iteration on; the picture is taken while that move is searched.
TEST_F(ThinkingDisplay, CurrentMoveAtItsPlace) {
  setFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  showThinking = true;
  reports.captureDepth = 3;
  reports.captureIndex = 3;
  search(300);
  ASSERT_TRUE(reports.captured);
  EXPECT_EQ("3/20 e2e4", reports.capturedText);
  std::memcpy(frameBuffer, capturedPicture, sizeof frameBuffer);
  EXPECT_TRUE(regionAsExpected(0, 259, 90, 14, "thinking_current_move.txt"));
}

// After a search: the node count in size 1 at (0, 250), the best line and
// the score in size 2 at (5, 275) and (5, 300), in Blue; nothing else.
TEST_F(ThinkingDisplay, FinalTextsAtTheirPlaces) {
  setFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 40");
  showThinking = true;
  search(100);
  EXPECT_TRUE(scoreText == "MATE!");
  EXPECT_TRUE(bestLineText == "a1a8");  // the mated side has no reply to show
  EXPECT_EQ(std::string(nodesText.c_str()), std::to_string(nodeHundreds * 100 + nodeUnits) + " nodes");
  EXPECT_TRUE(regionAsExpected(0, 246, 100, 72, "thinking_final_mate.txt"));
  // Nothing outside that region.
  for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
    for (int32_t x = 0; x < SCREEN_WIDTH; ++x)
      if (y < 246 || y >= 318 || x >= 100) {
        ASSERT_EQ(BLACK, frameBuffer[y][x]) << x << "," << y;
      }
  EXPECT_EQ(2, GetTextSize());
}

// The next search erases everything the last one drew: with the display
// off it leaves the picture black, and a long search erases every node
// text it replaces.
TEST_F(ThinkingDisplay, ErasedWithoutATrace) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  showThinking = true;
  search(100);
  EXPECT_FALSE(pictureIsBlack());
  EXPECT_EQ(2, GetTextSize());
  showThinking = false;
  setFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 40");
  search(100);
  EXPECT_TRUE(pictureIsBlack()) << SaveActualPicture("thinking_not_erased");
}

// Score texts of the thinking display: hundredths with two decimals.
TEST(ScoreText, HundredthsWithTwoDecimals) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{35, "0.35"}, {-120, "-1.20"}, {-5, "-0.05"}, {0, "0.00"}, {12345, "123.45"}, {-30000, "-300.00"}};
  for (const auto& c : cases) {
    FixedText text;
    formatHundredths(text, c.value);
    EXPECT_TRUE(text == c.text) << c.value << " gave " << text.c_str();
  }
}

// The reports come at their steps: every root move of every iteration, each
// completed iteration in order, one end; a report may stop the search.
TEST_F(ThinkingDisplay, ReportsAtTheirSteps) {
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  searchDepthLimit = 3;
  search(100000);
  const int32_t rootMoves = moveCount[1];
  EXPECT_EQ(3, reports.iterationEnd);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(i + 1, reports.depthsEnded[i]);
  EXPECT_EQ(3 * rootMoves, reports.currentMove);
  EXPECT_GE(reports.newBest, 3);
  EXPECT_EQ(1, reports.searchEnd);

  resetEngineWorld();
  reports = ReportLog{};
  reports.stopAfterDepth = 2;
  setFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  const SearchResult result = search(100000);
  EXPECT_EQ(2, reports.iterationEnd);
  EXPECT_EQ(3, iterationDepth);
  EXPECT_EQ(moveString(moveList[1][1]), result.text());
}

}  // namespace
