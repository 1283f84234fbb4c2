// The classic program as a whole on the headless backend: the start screen,
// the exit, weplayed.txt, the command keys, the seconds per move, the score
// display and the tones.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "classic/engine/search.h"
#include "classic_game/classic_support.h"
#include "engine/position.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/picture_compare.h"
#include "support/program_run.h"

namespace {

using namespace classic_test;

constexpr const char* HEADER =
    " \r\n \r\n[Event \"?\"]\r\n[Site \"?\"]\r\n[Date \"?\"]\r\n[Round \"?\"]\r\n[Result \"?\"]\r\n"
    "[White \"?\"]\r\n[Black \"?\"]\r\n \r\n";
constexpr const char* END_LINES = " \r\n \r\nEnd of games. Thanks for playing!\r\n";

// Steers from the command loop: the first key already acts.
void PushKeys(std::initializer_list<int> keys) {
  for (int key : keys) {
    if (key == SCAN_UP || key == SCAN_DOWN || key == SCAN_LEFT || key == SCAN_RIGHT)
      HeadlessPushExtended(key);
    else
      HeadlessPushKey(key);
  }
}

TEST(ClassicStart, ScreenMatchesTheKeptPicture) {
  ScratchDirectory scratch;
  PrepareHeadless();
  const ProgramRun run = RunProgramHere();  // no keys: the run ends at the first key it waits for
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_STREQ(HeadlessWindowTitle(), "KALTO 5");
  EXPECT_TRUE(ScreenMatchesPng(ExpectedPath("classic_game", "start.png"), "classic_start"));
}

// A run in the same process after one that left texts on the screen (the
// scores shown, the computer's thinking and its move) starts with the same
// picture as the first: the texts of the earlier picture are forgotten with
// it, so no erase of the new run draws them again.
TEST(ClassicStart, ASecondRunInOneProcessStartsWithTheSameScreen) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushExtended(SCAN_F5);
  HeadlessPushExtended(SCAN_F2);  // the computer plays White
  HeadlessPushExtended(SCAN_F2);  // and Black, thinking out of the book
  HeadlessPushExtended(SCAN_F2);
  HeadlessPushKey(KEY_ESCAPE);
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  PrepareHeadless();
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  EXPECT_TRUE(ScreenMatchesPng(ExpectedPath("classic_game", "start.png"), "classic_second_start"));
}

// Esc ends the run with code 0 and nothing on standard output; the log was
// created anew, so an old one is gone, and it ends with the classic line.
TEST(ClassicExit, EscAfterAShortGameLeavesExactlyThatGameInTheLog) {
  ScratchDirectory scratch;
  {
    FILE* old = std::fopen("weplayed.txt", "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("an old game that must go\r\n", old);
    std::fclose(old);
  }
  PrepareHeadless();
  // White: e2 to e4 from a1 (four steps right, one up); the computer answers
  // from the book; then Esc.
  PushKeys({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_UP, KEY_ENTER, SCAN_UP, SCAN_UP, KEY_ENTER, KEY_ESCAPE});
  const ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.standardOutput, "");
  // Black's first book move is a knight's or a pawn's, never a capture.
  const std::string history = moveHistory.c_str();
  ASSERT_EQ(history.size(), 8u);
  ASSERT_EQ(history.substr(0, 4), "e2e4");
  const std::string reply = history.substr(4);
  const char letter = reply[1] == '8' ? 'N' : ' ';
  const std::string blackText = std::string("     ") + letter + reply.substr(0, 2) + "-" + reply.substr(2);
  EXPECT_EQ(run.gameLog, std::string(HEADER) + "  1.  e2-e4" + blackText + "\r\n" + END_LINES);
  EXPECT_EQ(scratch.read("games.txt"), "");
}

TEST(ClassicExit, NewGameAndSetUpEachOpenAHeaderBlock) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushExtended(SCAN_F1);
  PushSetUp(
      "....k..."
      "........"
      "........"
      "........"
      "........"
      "........"
      "........"
      "...K....",
      'b');
  HeadlessPushKeys("n");  // the mate question
  HeadlessPushKey(KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.gameLog, std::string(HEADER) + HEADER + HEADER + END_LINES);
  EXPECT_EQ(moveHistory, "kumma");
  EXPECT_EQ(moveNumber, 1);  // Black to move after the set-up
  EXPECT_FALSE(humanPlaysWhite);
}

// Keys that kalto binds and the classic edition does not: each only
// completes a pass. The "+" after it shows the loop went on to read a key,
// and the picture is that of "+" alone.
TEST(ClassicKeys, KaltoCommandsAreOrdinaryKeys) {
  static uint8_t plusOnly[SCREEN_HEIGHT][SCREEN_WIDTH];
  {
    ScratchDirectory scratch;
    PrepareHeadless();
    HeadlessPushKeys("+");
    HeadlessPushKey(KEY_ESCAPE);
    ASSERT_EQ(RunProgramHere().exitCode, 0);
    std::memcpy(plusOnly, frameBuffer, sizeof plusOnly);
  }
  struct Case {
    const char* name;
    int key;  // a scan code when extended
    bool extended;
  };
  const Case cases[] = {
      {"Backspace", KEY_BACKSPACE, false}, {"L", 'L', false}, {"l", 'l', false}, {"S", 'S', false},
      {"Delete", 83, true},               {"F7", SCAN_F7, true}, {"F8", SCAN_F8, true}, {"Ctrl-C", KEY_CTRL_C, false},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    PrepareHeadless();
    if (c.extended) HeadlessPushExtended(c.key); else HeadlessPushKey(c.key);
    HeadlessPushKeys("+");
    HeadlessPushKey(KEY_ESCAPE);
    const ProgramRun run = RunProgramHere();
    EXPECT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(secondsPerMove, EDITION_START_SECONDS_PER_MOVE + 1) << c.name << " did not let the loop read \"+\"";
    EXPECT_EQ(std::memcmp(plusOnly, frameBuffer, sizeof plusOnly), 0) << c.name << " changed the screen";
    EXPECT_EQ(CountOf(run.gameLog, "[Event"), 1) << c.name;
    EXPECT_EQ(HeadlessToneCount(), 0) << c.name;
  }
}

TEST(ClassicSeconds, StepsAndTheClassicWraps) {
  struct Case {
    int from;
    bool more;
    int to;
  };
  const Case cases[] = {
      {2, false, 9900}, {9900, true, 2}, {3, false, 2},   {5, true, 6},    {14, true, 15}, {15, true, 20},
      {60, true, 70},   {600, true, 700}, {9800, true, 9900}, {10, false, 9}, {15, false, 10}, {700, false, 600},
  };
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  for (const Case& c : cases) {
    secondsPerMove = c.from;
    BuildTimeText();
    if (c.more) MoreTime(); else LessTime();
    EXPECT_EQ(secondsPerMove, c.to) << (c.more ? "+" : "-") << " from " << c.from;
    FixedText expected;
    expected.appendIntRight(c.to, 4);
    EXPECT_STREQ(timeText.c_str(), expected.c_str());
  }
}

// The time stands at x 75 on the bottom line: old digits go, new ones are yellow.
TEST(ClassicSeconds, MinusAtTwoShowsTheWrappedSecondsOnTheBottomLine) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushKeys(SecondsKeys(EDITION_MIN_SECONDS_PER_MOVE).c_str());  // down to 2
  HeadlessPushKeys("-");                                               // 9900
  HeadlessPushKey(KEY_ESCAPE);
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  EXPECT_EQ(secondsPerMove, 9900);
  EXPECT_TRUE(ShowsText(75, 460, "    9900", 2, YELLOW));
  EXPECT_TRUE(ShowsText(75, 460, "-/+", 2, GREEN));
}

// F5 draws the score text at (5, 300) in light blue, F5 again erases it.
TEST(ClassicScoreDisplay, F5ShowsTheScoreInLightBlueAndAgainErasesIt) {
  struct Case {
    int presses;
    bool shown;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    ScratchDirectory scratch;
    PrepareHeadless();
    for (int i = 0; i < c.presses; ++i) HeadlessPushExtended(SCAN_F5);
    HeadlessPushKey(KEY_ESCAPE);
    ASSERT_EQ(RunProgramHere().exitCode, 0);
    EXPECT_EQ(showThinking, c.shown);
    EXPECT_EQ(ShowsText(5, 300, "book", 2, LIGHTBLUE), c.shown) << c.presses << " presses";
    EXPECT_EQ(PixelsOf(LIGHTBLUE, 5, 300, 5 + 4 * 16, 315) > 0, c.shown) << c.presses << " presses";
  }
}

// The thinking texts the search drew are gone when the editor opens: its
// screen after a searched reply is the same whether the score display was on
// or off. (A remembered "book" from F5 once came back inside the dialog.)
TEST(ClassicScoreDisplay, EditorAfterASearchedReplyShowsNoThinkingTexts) {
  std::vector<uint8_t> pictures[2];
  for (const bool scoreDisplay : {false, true}) {
    ScratchDirectory scratch;
    PrepareHeadless();
    if (scoreDisplay) HeadlessPushExtended(SCAN_F5);
    // Two seconds per move; a2-a3 leaves the book, so the reply is searched.
    HeadlessPushKeys("---");
    PushKeys({SCAN_UP, KEY_ENTER, SCAN_UP, KEY_ENTER});
    HeadlessHoldKeysFor(60000);     // F6 once the reply is on the board
    HeadlessPushExtended(SCAN_F6);  // the run ends while the editor waits at a8
    ASSERT_EQ(RunProgramHere().exitCode, 0);
    ASSERT_NE(std::string(nodesText.c_str()).find(" nodes"), std::string::npos) << "no search ran";
    const uint8_t* pixels = &frameBuffer[0][0];
    pictures[scoreDisplay].assign(pixels, pixels + SCREEN_WIDTH * SCREEN_HEIGHT);
    if (!scoreDisplay) SaveActualPicture("classic_editor_after_search_display_off");
  }
  if (pictures[0] != pictures[1]) {
    const std::string path = SaveActualPicture("classic_editor_after_search_display_on");
    ADD_FAILURE() << "the editor's screen differs with the score display on: " << path
                  << " (off: classic_editor_after_search_display_off.png)";
  }
  EXPECT_EQ(PixelsOf(LIGHTBLUE, 0, 262, 119, 440), 0);
}

TEST(ClassicTones, ComputerMoveAndF4SoundThreeHundredHertz) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushExtended(SCAN_F2);  // the computer plays White: a book move, then its tone
  HeadlessPushExtended(SCAN_F4);  // sound off: silent
  HeadlessPushExtended(SCAN_F4);  // sound on: the tone
  HeadlessPushKey(KEY_ESCAPE);
  ASSERT_EQ(RunProgramHere().exitCode, 0);
  const std::vector<Tone> tones = RecordedTones();
  ASSERT_EQ(tones.size(), 2u);
  for (const Tone& tone : tones) {
    EXPECT_EQ(tone.hertz, 300u);
    // 15 hundredths on the clock's hundredths; the wait polls in hundredths.
    EXPECT_GE(tone.milliseconds, 150u);
    EXPECT_LT(tone.milliseconds, 170u);
  }
}

// A set-up position in which White to move is mated: every pass sounds
// 400 Hz, so each key is answered twice; with the sound off, never.
TEST(ClassicTones, GameOverSoundsFourHundredHertzTwicePerKey) {
  // Black: king g3, queen g2; White: king h1. White to move is mated.
  const char* ranks =
      "........"
      "........"
      "........"
      "........"
      "........"
      "......k."
      "......q."
      ".......K";
  struct Case {
    bool soundOff;
    int keys;
    int tones;
  };
  for (const Case& c : {Case{false, 0, 1}, Case{false, 1, 3}, Case{false, 3, 7}, Case{true, 3, 0}}) {
    ScratchDirectory scratch;
    PrepareHeadless();
    if (c.soundOff) HeadlessPushExtended(SCAN_F4);
    PushSetUp(ranks, 'w');
    HeadlessPushKeys("n");
    for (int i = 0; i < c.keys; ++i) HeadlessPushKeys("x");
    HeadlessPushKey(KEY_ESCAPE);
    ASSERT_EQ(RunProgramHere().exitCode, 0);
    EXPECT_TRUE(gameOver);
    EXPECT_TRUE(ShowsText(20, 220, " GAME", 2, YELLOW));
    EXPECT_TRUE(ShowsText(20, 250, " OVER", 2, YELLOW));
    // The Esc pass: one tone before the key, one after (the game is still over).
    const int expected = c.soundOff ? 0 : c.tones + 2;
    EXPECT_EQ(TonesOf(400), expected) << c.keys << " keys, sound " << (c.soundOff ? "off" : "on");
    for (const Tone& tone : RecordedTones()) {
      EXPECT_GE(tone.milliseconds, 150u);
      EXPECT_LT(tone.milliseconds, 170u);
    }
  }
}

}  // namespace

namespace {

// No window: the driver's name and the graphics library's message on
// standard output, exit code 1; the log has been created by then.
TEST(ClassicStart, NoWindowSaysWhyAndEndsWithCodeOne) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessFailDisplay(true);
  const ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.standardOutput.rfind("EGA/VGA: ", 0), 0u) << run.standardOutput;
  EXPECT_EQ(run.standardOutput.back(), '\n');
  EXPECT_EQ(CountOf(run.standardOutput, "\n"), 1);
  EXPECT_EQ(run.gameLog, "");
  FILE* log = std::fopen("weplayed.txt", "rb");
  EXPECT_NE(log, nullptr) << "the log is created before the window opens";
  if (log != nullptr) std::fclose(log);
}

}  // namespace
