// The classic search's texts on the screen: after the solver has played a
// mate in two with the score display on, the left panel shows "Your" /
// "move", the exact node count and "Mate2"; " Wait", the best line and the
// announcement are gone. Compared with an expected picture.
#include "classic_support.h"
#include "platform/graphics.h"
#include "support/picture_compare.h"

using namespace classictest;

namespace {

TEST(ClassicThinkingPicture, AfterTheSolverPlaysAMateInTwo) {
  resetClassicWorld();
  InitGraph(VGA, VGAHI, "");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  mateOnly = true;
  showThinking = true;
  rootRandomness = false;
  setFen("kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1");
  HeadlessPushKey(' ');
  const SearchResult result = search(5);
  ASSERT_EQ("a1a6", result.text());
  EXPECT_TRUE(nodesText == "1823 nodes") << nodesText.c_str();
  EXPECT_TRUE(ScreenMatchesPng(ExpectedPath("classic_engine", "after_mate_in_two.png"), "classic_after_mate_in_two"));
}

}  // namespace
