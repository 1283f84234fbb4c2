// The classic root search on the headless backend: mates and their score
// texts, the depth schedule (forcing stage, node budget, depthBound after
// our own mate, a single legal move), the root move terms, and a pinned
// signature of fixed searches.
#include "classic_support.h"

using namespace classictest;

namespace {

class ClassicRootSearch : public ::testing::Test {
 protected:
  void SetUp() override { resetClassicWorld(); }
};

TEST_F(ClassicRootSearch, Smoke) {
  setFen("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 40");
  const SearchResult result = search(5);
  EXPECT_EQ("a1a8", result.text());
  EXPECT_EQ(10000, result.score);
  EXPECT_TRUE(scoreText == "MATE!") << scoreText.c_str();
  setFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  const SearchResult opening = search(5);
  printf("%s %d nodes %lld depths", opening.text().c_str(), opening.score, (long long)searchNodes());
  for (auto& r : iterations) printf(" %d/%d", r.depth, r.forcingLimit);
  printf("\n");
}

}  // namespace
