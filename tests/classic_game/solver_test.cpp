// The mate-problem solver through the whole program: a position set up in
// the editor, "Y" at the mate question, F2 to hand the computer the side to
// move. Keys meant for the announcements are held back on the virtual clock,
// so that the search's own keyboard poll does not take them.
#include <gtest/gtest.h>

#include <string>

#include "classic/engine/matesolver.h"
#include "classic/engine/search.h"
#include "classic_game/classic_support.h"
#include "engine/position.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/program_run.h"

namespace {

using namespace classic_test;

constexpr uint32_t ANNOUNCE_HERTZ = 500;
constexpr uint32_t HELD_STEP_MS = 1000000;  // each held key a thousand virtual seconds after the last

// Black king h8; White king g6, rooks a1 and b2: Ra8# and Rb8#, nothing else.
constexpr const char* TWO_MATES_IN_ONE =
    ".......k"
    "........"
    "......K."
    "........"
    "........"
    "........"
    ".R......"
    "R.......";
// Black king g8; White king f6, rook a1: only 1.Rh1 mates in two.
constexpr const char* MATE_IN_TWO =
    "......k."
    "........"
    ".....K.."
    "........"
    "........"
    "........"
    "........"
    "R.......";
// The same with the colours exchanged and the board mirrored: only 1...Rh8.
constexpr const char* BLACK_MATE_IN_TWO =
    "r......."
    "........"
    "........"
    "........"
    "........"
    ".....k.."
    "........"
    "......K.";
// Black king h8; White king f7, queen g5: five mates in one (Qg7, Qg8, Qh4,
// Qh5, Qh6) beside two stalemates (Qg6, Qf5).
constexpr const char* MATES_BESIDE_STALEMATES =
    ".......k"
    ".....K.."
    "........"
    "......Q."
    "........"
    "........"
    "........"
    "........";
// White king a1, rook h1 against the black king e5: no mate within ten moves
// for a plain minimax to find quickly.
constexpr const char* LONG_SOLVE =
    "........"
    "........"
    "........"
    "....k..."
    "........"
    "........"
    "........"
    "K......R";

// Queues the set-up with the mate question's answer, then F2.
void PushProblem(const char* ranks, char side, char answer) {
  PushSetUp(ranks, side);
  HeadlessPushKey(answer);
  HeadlessPushExtended(SCAN_F2);
}

// Queues keys that become visible one after the other, far apart.
void PushHeldKeys(int count, int lastKey) {
  for (int i = 1; i <= count; ++i) {
    HeadlessHoldKeysFor(HELD_STEP_MS * static_cast<uint32_t>(i));
    HeadlessPushKey(i == count ? lastKey : ' ');
  }
}

bool ShowsAnnouncement(const char* mateIn, const char* move) {
  return ShowsText(5, 130, mateIn, 1, YELLOW) && ShowsText(5, 150, move, 1, YELLOW) &&
         ShowsText(5, 190, "Hit any key", 1, YELLOW) && ShowsText(5, 205, "to continue", 1, YELLOW);
}

// The log text of the computer's first move, or "" when it made none.
std::string FirstMoveText(const std::string& log, bool white) {
  const std::string marker = white ? "  1. " : "     ";
  const size_t header = log.find("[Black \"?\"]", log.rfind("[Event"));
  if (header == std::string::npos) return "";
  const size_t at = log.find(marker, header);
  return at == std::string::npos ? "" : log.substr(at, 11);
}

TEST(ClassicSolver, TwoMatingMovesInOneAreBothAnnouncedAndTheFirstIsPlayed) {
  // Each run stops at one more announcement; the last one plays the move.
  // White's moves are generated from rank 8 down, so b2-b8 comes first.
  struct Case {
    int keys;  // held keys before the run ends
    const char* announcedMove;  // on the screen when the keys ran out; nullptr: the game went on
  };
  for (const Case& c : {Case{0, "b2b8!"}, Case{1, "a1a8!"}, Case{3, nullptr}}) {
    ScratchDirectory scratch;
    PrepareHeadless();
    PushProblem(TWO_MATES_IN_ONE, 'w', 'y');
    if (c.keys > 0) PushHeldKeys(c.keys, c.announcedMove ? ' ' : KEY_ESCAPE);
    const ProgramRun run = RunProgramHere();
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(TonesOf(ANNOUNCE_HERTZ), c.announcedMove ? c.keys + 1 : 2) << c.keys << " keys";
    if (c.announcedMove) {
      EXPECT_TRUE(ShowsAnnouncement("Mate in 1:", c.announcedMove)) << c.announcedMove;
    } else {
      EXPECT_EQ(FirstMoveText(run.gameLog, true), "  1. Rb2-b8");
      EXPECT_EQ(scoreText, "MATE!");
      EXPECT_TRUE(gameOver);
      EXPECT_EQ(PixelsOf(YELLOW, 0, 125, 119, 215), 0) << "the announcement was not erased";
    }
  }
}

TEST(ClassicSolver, MateInTwoAnnouncesItsKeyMoveOnceAndPlaysIt) {
  struct Case {
    const char* ranks;
    char side;
    bool white;
    const char* announced;
    const char* played;
  };
  for (const Case& c : {Case{MATE_IN_TWO, 'w', true, "a1h1!", "  1. Ra1-h1"},
                        Case{BLACK_MATE_IN_TWO, 'b', false, "a8h8!", "     Ra8-h8"}}) {
    {
      ScratchDirectory scratch;
      PrepareHeadless();
      PushProblem(c.ranks, c.side, 'y');
      ASSERT_EQ(RunProgramHere().exitCode, 0);  // the keys end at the announcement
      EXPECT_EQ(TonesOf(ANNOUNCE_HERTZ), 1) << c.announced;
      EXPECT_TRUE(ShowsAnnouncement("Mate in 2:", c.announced)) << c.announced;
      const std::vector<Tone> tones = RecordedTones();
      ASSERT_FALSE(tones.empty());
      EXPECT_EQ(tones.back().hertz, ANNOUNCE_HERTZ);
      EXPECT_EQ(tones.back().milliseconds, 100u);
    }
    ScratchDirectory scratch;
    PrepareHeadless();
    PushProblem(c.ranks, c.side, 'y');
    PushHeldKeys(2, KEY_ESCAPE);
    const ProgramRun run = RunProgramHere();
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(TonesOf(ANNOUNCE_HERTZ), 1) << c.announced;
    EXPECT_EQ(FirstMoveText(run.gameLog, c.white), c.played) << run.gameLog;
    EXPECT_EQ(scoreText, "Mate2");
    EXPECT_TRUE(mateOnly);  // it stays set for the rest of the game
  }
}

// Answering N leaves the normal search: it finds the mate as well, but
// announces nothing.
TEST(ClassicSolver, AnswerNKeepsTheNormalSearch) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushProblem(MATE_IN_TWO, 'w', 'n');
  PushHeldKeys(1, KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_FALSE(mateOnly);
  EXPECT_EQ(TonesOf(ANNOUNCE_HERTZ), 0);
  EXPECT_NE(FirstMoveText(run.gameLog, true), "");
}

TEST(ClassicSolver, StalematingMovesAreNeverAnnounced) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushProblem(MATES_BESIDE_STALEMATES, 'w', 'y');
  PushHeldKeys(6, KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(TonesOf(ANNOUNCE_HERTZ), 5);
  const std::string played = FirstMoveText(run.gameLog, true);
  EXPECT_NE(played, "  1. Qg5-g6");
  EXPECT_NE(played, "  1. Qg5-f5");
  EXPECT_EQ(scoreText, "MATE!");
  EXPECT_TRUE(gameOver);
}

// The space bar ends a solve that would run on for a long time; a move is
// still played and nothing was announced.
TEST(ClassicSolver, SpaceBarStopsALongSolveAndAMoveIsPlayed) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushProblem(LONG_SOLVE, 'w', 'y');
  HeadlessPushKey(' ');  // visible at once: the search's poll takes it
  PushHeldKeys(1, KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(TonesOf(ANNOUNCE_HERTZ), 0);
  EXPECT_NE(FirstMoveText(run.gameLog, true), "") << run.gameLog;
  EXPECT_FALSE(gameOver);
  EXPECT_LT(HeadlessVirtualMilliseconds(), 43200000u + 2 * HELD_STEP_MS);
}

// After F1 the computer's next move uses the normal way again: from the
// initial position that is a book move, no solve and no announcement.
TEST(ClassicSolver, NewGameLeavesMateOnlyMode) {
  ScratchDirectory scratch;
  PrepareHeadless();
  PushSetUp(MATE_IN_TWO, 'w');
  HeadlessPushKey('y');
  HeadlessPushExtended(SCAN_F1);
  HeadlessPushExtended(SCAN_F2);
  HeadlessPushKey(KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_FALSE(mateOnly);
  EXPECT_EQ(TonesOf(ANNOUNCE_HERTZ), 0);
  EXPECT_EQ(moveHistory.length, 4);  // White's book move
}

}  // namespace
