// The classic editor through the whole program: the capitalised dialog
// without its random line, the sparse random position, the mate question
// and the set-up history.
#include <gtest/gtest.h>

#include <string>

#include "classic/engine/matesolver.h"
#include "classic/engine/search.h"
#include "classic_game/classic_support.h"
#include "display/editor.h"
#include "engine/position.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/program_run.h"

namespace {

using namespace classic_test;

// F6 and no more keys: the run ends while the editor waits at a8, with its
// dialog on the screen.
TEST(ClassicEditor, DialogWritesItsTitlesWithCapitalsAndHasNoRandomLine) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushExtended(SCAN_F6);
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  EXPECT_TRUE(ShowsText(5, 150, "Black pieces:", 1, GREEN));
  EXPECT_TRUE(ShowsText(5, 210, "White pieces:", 1, GREEN));
  EXPECT_TRUE(ShowsText(5, 170, "k,q,r,b,n,p", 1, YELLOW));
  EXPECT_TRUE(ShowsText(5, 345, "squares:", 1, GREEN));
  // Nothing at all where kalto's "Random!: F5" stands.
  EXPECT_EQ(PixelsOf(GREEN, 0, 380, 119, 400) + PixelsOf(YELLOW, 0, 380, 119, 400), 0);
  EXPECT_TRUE(showThinking);  // a set-up switches the score display on
}

// The mate question after the side to move (no castling or en-passant
// question applies to these kings); its texts go once it is answered.
TEST(ClassicEditor, MateQuestionSetsMateOnlyAndErasesItself) {
  const char* ranks =
      "k......."
      "........"
      "........"
      "........"
      "........"
      "........"
      "........"
      ".......K";
  struct Case {
    const char* answers;  // keys at the question: ignored ones, then the answer
    bool mateOnly;
  };
  for (const Case& c : {Case{"y", true}, Case{"Y", true}, Case{"n", false}, Case{"N", false}, Case{"xq7Y", true}}) {
    ScratchDirectory scratch;
    PrepareHeadless();
    PushSetUp(ranks, 'w');
    HeadlessPushKeys(c.answers);
    HeadlessPushKey(KEY_ESCAPE);
    ASSERT_EQ(RunProgramHere().exitCode, 0) << c.answers;
    EXPECT_EQ(mateOnly, c.mateOnly) << c.answers;
    EXPECT_EQ(PixelsOf(YELLOW, 0, 265, 119, 300), 0) << c.answers << ": the question is still shown";
    EXPECT_EQ(PixelsOf(LIGHTGRAY, 0, 320, 119, 358), 0) << c.answers << ": the help lines are still shown";
    EXPECT_TRUE(ShowsText(0, 330, "Your", 2, GREEN)) << c.answers;
    EXPECT_EQ(moveHistory, "kumma");
    EXPECT_EQ(position.plyCounter, 0);
  }
}

// While the question waits: the two yellow lines and the three help lines.
TEST(ClassicEditor, MateQuestionShowsItsTextsWhileItWaits) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushSetUp(
      "k......."
      "........"
      "........"
      "........"
      "........"
      "........"
      "........"
      ".......K",
      'w');
  ASSERT_EQ(RunProgramHere().exitCode, 0);  // the keys end at the question
  EXPECT_TRUE(ShowsText(5, 270, "Search mates", 1, YELLOW));
  EXPECT_TRUE(ShowsText(5, 290, "only? (Y/N)", 1, YELLOW));
  EXPECT_TRUE(ShowsText(0, 320, "Finds shortest", 1, LIGHTGRAY));
  EXPECT_TRUE(ShowsText(0, 335, "solution(s) to", 1, LIGHTGRAY));
  EXPECT_TRUE(ShowsText(0, 350, "mating problem.", 1, LIGHTGRAY));
}

TEST(ClassicEditor, NewGameClearsMateOnly) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushSetUp(
      "k......."
      "........"
      "........"
      "........"
      "........"
      "........"
      "........"
      ".......K",
      'w');
  HeadlessPushKeys("y");
  HeadlessPushExtended(SCAN_F1);
  HeadlessPushKey(KEY_ESCAPE);
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  EXPECT_FALSE(mateOnly);
  EXPECT_EQ(moveHistory, "");
}

struct PieceCensus {
  int whiteKings = 0, blackKings = 0, others = 0, pawns = 0;
};

PieceCensus Census() {
  PieceCensus census;
  for (PieceCode piece : position.board) {
    if (piece == KING) ++census.whiteKings;
    else if (piece == -KING) ++census.blackKings;
    else if (piece == PAWN || piece == -PAWN) ++census.pawns;
    else if (piece != EMPTY) ++census.others;
  }
  return census;
}

// "?" at a8: a sparse position of kings, queens, rooks, bishops and knights;
// then the side-to-move question is asked as after a typed position. The
// "n"s answer whatever castling questions and the mate question come.
TEST(ClassicEditor, QuestionMarkGivesASparsePositionAndTheQuestionsFollow) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    ScratchDirectory scratch;
    PrepareHeadless(seed);
    HeadlessPushExtended(SCAN_F6);
    HeadlessPushKeys("?b");
    HeadlessPushKeys("nnnnnnn");
    HeadlessPushKey(KEY_ESCAPE);
    ASSERT_EQ(RunProgramHere().exitCode, 0) << "seed " << seed;
    const PieceCensus census = Census();
    EXPECT_EQ(census.whiteKings, 1) << "seed " << seed;
    EXPECT_EQ(census.blackKings, 1) << "seed " << seed;
    EXPECT_EQ(census.pawns, 0) << "seed " << seed;
    // The answer "b" to the side-to-move question was taken.
    EXPECT_FALSE(position.whiteToMove) << "seed " << seed;
    EXPECT_FALSE(humanPlaysWhite) << "seed " << seed;
  }
}

// "?" at the side-to-move question makes a new random position.
TEST(ClassicEditor, QuestionMarkAtTheSideQuestionDrawsAnotherPosition) {
  ScratchDirectory scratch;
  PrepareHeadless(7);
  HeadlessPushExtended(SCAN_F6);
  HeadlessPushKeys("?");
  ASSERT_EQ(RunProgramHere().exitCode, 0);  // ends at the side-to-move question
  PieceCode first[64];
  std::copy(std::begin(position.board), std::end(position.board), first);
  PrepareHeadless(7);
  HeadlessPushExtended(SCAN_F6);
  HeadlessPushKeys("??");
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  EXPECT_FALSE(std::equal(std::begin(position.board), std::end(position.board), first));
  EXPECT_EQ(Census().pawns, 0);
}

// The generator itself over many draws: the pieces it may use, the black
// king never on the white king's square, and about five pieces placed.
TEST(ClassicEditor, SparsePositionsUseOnlyTheirKindsAndKeepBothKings) {
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  constexpr int DRAWS = 1000;
  int placedSum = 0;
  int kindsSeen[7] = {};
  for (int draw = 0; draw < DRAWS; ++draw) {
    SeedRandom(1000 + static_cast<uint64_t>(draw));
    GenerateSparsePosition();
    const PieceCensus census = Census();
    ASSERT_EQ(census.whiteKings, 1) << "draw " << draw;
    ASSERT_EQ(census.blackKings, 1) << "draw " << draw;
    ASSERT_EQ(census.pawns, 0) << "draw " << draw;
    placedSum += census.others;
    for (PieceCode piece : position.board) kindsSeen[piece < 0 ? -piece : piece] += 1;
  }
  for (int kind = QUEEN; kind <= KNIGHT; ++kind) EXPECT_GT(kindsSeen[kind], DRAWS / 2) << "kind " << kind;
  // Five placed on average less the few that kings or later pieces replace.
  const double mean = static_cast<double>(placedSum) / DRAWS;
  EXPECT_GT(mean, 3.8);
  EXPECT_LT(mean, 5.2);
}

}  // namespace
