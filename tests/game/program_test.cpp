// The main program: seconds per move, the message panel, the command keys
// and the ways the run ends, on the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/program_run.h"

namespace {

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Pixels of a colour inside a rectangle (inclusive bounds).
int PixelsOf(int colour, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) count += frameBuffer[y][x] == colour;
  return count;
}

TEST(SecondsPerMove, StepsAndWraps) {
  struct Case {
    int from;
    bool more;
    int to;
  };
  const Case cases[] = {
      {5, true, 6},     {14, true, 15},   {15, true, 20},  {55, true, 60},   {60, true, 70},
      {590, true, 600}, {600, true, 700}, {9800, true, 9900}, {9900, true, 0}, {0, true, 1},
      {0, false, 9900}, {700, false, 600}, {600, false, 590}, {60, false, 55}, {15, false, 10},
      {10, false, 9},   {1, false, 0},    {70, false, 60},  {800, false, 700},
  };
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  for (const Case& c : cases) {
    secondsPerMove = c.from;
    timeText.clear();
    timeText.appendIntRight(c.from, 4);
    if (c.more) MoreTime(); else LessTime();
    EXPECT_EQ(secondsPerMove, c.to) << (c.more ? "+" : "-") << " from " << c.from;
    FixedText expected;
    expected.appendIntRight(c.to, 4);
    EXPECT_STREQ(timeText.c_str(), expected.c_str());
  }
}

TEST(SecondsPerMove, RedrawLeavesOnlyTheNewDigitsInYellow) {
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  secondsPerMove = 9900;
  timeText.set("9900");
  SetColor(YELLOW);
  OutTextXY(5, 460, "    9900");
  MoreTime();  // 9900 wraps to 0: three digits vanish
  // The time field holds characters 5 to 8 of the bottom line: x 69..132.
  EXPECT_EQ(PixelsOf(YELLOW, 5, 460, 132, 475), PixelsOf(YELLOW, 117, 460, 132, 475));
  EXPECT_GT(PixelsOf(YELLOW, 117, 460, 132, 475), 0);
  EXPECT_EQ(PixelsOf(YELLOW, 69, 460, 116, 475), 0);
}

TEST(MessagePanel, KeepsTheLast24WithTheNewestInWhite) {
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  ClearMessages();
  for (int i = 1; i <= 30; ++i) {
    FixedText text;
    text.append("m").appendInt(i);
    ShowMessage(text.c_str());
  }
  EXPECT_STREQ(messageLines[1].c_str(), "m7");
  EXPECT_STREQ(messageLines[24].c_str(), "m30");
  EXPECT_EQ(GetTextSize(), 2);
  // Line i stands at y 65 + 15 (i - 1): the newest at 410 in White, the rest LightGray.
  EXPECT_GT(PixelsOf(WHITE, 525, 410, 639, 417), 0);
  EXPECT_EQ(PixelsOf(LIGHTGRAY, 525, 410, 639, 417), 0);
  for (int line = 1; line <= 23; ++line) {
    const int y = 65 + 15 * (line - 1);
    EXPECT_GT(PixelsOf(LIGHTGRAY, 525, y, 639, y + 7), 0) << "line " << line;
    EXPECT_EQ(PixelsOf(WHITE, 525, y, 639, y + 7), 0) << "line " << line;
  }
  // Nothing is left of the texts that scrolled away or moved up: clearing
  // erases every pixel of the panel.
  ClearMessages();
  EXPECT_EQ(PixelsOf(LIGHTGRAY, 525, 65, 639, 417) + PixelsOf(WHITE, 525, 65, 639, 417), 0);
}

// The start-up screen as the program leaves it when its keys run out.
class StartUpScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareHeadless();
    run_ = RunProgramHere();
  }
  ScratchDirectory directory_;
  ProgramRun run_;
};

TEST_F(StartUpScreen, MenuStripKeyBoxesAndBottomLine) {
  // Key boxes: Green outlines from (x-22, 5) to (x, 25).
  const int rightEdges[] = {27, 99, 171, 243, 322, 394, 466, 546};
  for (int right : rightEdges) {
    for (int x = right - 22; x <= right; ++x) {
      EXPECT_EQ(frameBuffer[5][x], GREEN) << x;
      EXPECT_EQ(frameBuffer[25][x], GREEN) << x;
    }
    for (int y = 5; y <= 25; ++y) {
      EXPECT_EQ(frameBuffer[y][right - 22], GREEN) << y;
      EXPECT_EQ(frameBuffer[y][right], GREEN) << y;
    }
  }
  // "F5" lies inside the box spanning x 300..322 (cells at y 10..17).
  EXPECT_GT(PixelsOf(GREEN, 301, 10, 321, 17), 0);
  // "View" starts at x 329 in LightGray on the first row (y 5..12).
  EXPECT_EQ(PixelsOf(LIGHTGRAY, 323, 5, 328, 12), 0);
  EXPECT_GT(PixelsOf(LIGHTGRAY, 329, 5, 336, 12), 0);
  // The label rows use LightGray only; the menu holds no other colour.
  EXPECT_GT(PixelsOf(LIGHTGRAY, 33, 5, 33 + 8 * 72, 22), 0);
  // Bottom line at y 460..475: 38 characters of 16 pixels from x 5 to 612.
  EXPECT_EQ(PixelsOf(LIGHTGRAY, 613, 460, 639, 475) + PixelsOf(GREEN, 613, 460, 639, 475), 0);
  EXPECT_GT(PixelsOf(LIGHTGRAY, 5 + 16 * 34, 460, 612, 475), 0);  // "Exit"
  EXPECT_GT(PixelsOf(GREEN, 5, 460, 52, 475), 0);                   // "-/+" is green
  EXPECT_EQ(PixelsOf(LIGHTGRAY, 5, 460, 52, 475), 0);
  // With 5 seconds the time field reads "   5": only the last cell is yellow.
  EXPECT_EQ(PixelsOf(YELLOW, 5, 460, 116, 475), 0);
  EXPECT_GT(PixelsOf(YELLOW, 117, 460, 132, 475), 0);
  EXPECT_EQ(HeadlessWindowTitle(), std::string("KALTO 5"));
}

TEST_F(StartUpScreen, TheRunEndsLikeEscWhenTheKeysRunOut) {
  EXPECT_EQ(run_.exitCode, 0);
  EXPECT_NE(run_.standardOutput.find("KALTO 5"), std::string::npos);
  EXPECT_EQ(CountOf(run_.gameLog, "[Event \"?\"]"), 1);
  EXPECT_NE(run_.gameLog.find(" \n \nEnd of games\n"), std::string::npos);
}

// Each command key as a plain character and as the extended key with that
// scan code does the same.
TEST(CommandKeys, ExtendedKeysActAsTheirScanCodeCharacter) {
  struct Case {
    const char* name;
    int scanCode;
  };
  const Case cases[] = {{"F1 new game", 59}, {"F7 colours", 65}, {"F3 turn", 61}};
  for (const Case& c : cases) {
    std::string outcomes[2];
    for (int extended = 0; extended < 2; ++extended) {
      ScratchDirectory directory;
      PrepareHeadless();
      if (extended) HeadlessPushExtended(c.scanCode);
      else HeadlessPushKey(c.scanCode);
      ProgramRun run = RunProgramHere();
      EXPECT_EQ(run.exitCode, 0) << c.name;
      outcomes[extended] = run.gameLog + std::string(reinterpret_cast<const char*>(frameBuffer), sizeof frameBuffer);
    }
    EXPECT_TRUE(outcomes[0] == outcomes[1]) << c.name;
  }
}

TEST(CommandKeys, NewGameWritesAnotherHeaderAndEscEndsTheRun) {
  ScratchDirectory directory;
  PrepareHeadless();
  HeadlessPushKeys(";;");
  HeadlessPushKey(27);
  HeadlessPushKeys(";");  // never read: Esc ended the run
  ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(CountOf(run.gameLog, "[Event \"?\"]"), 3);
  EXPECT_EQ(HeadlessKeysWaiting(), 1);
  EXPECT_NE(run.standardOutput.find("Goodbye"), std::string::npos);
}

TEST(CommandKeys, CtrlCEndsTheRunLikeEsc) {
  ScratchDirectory directory;
  PrepareHeadless();
  HeadlessPushKey(3);
  HeadlessPushKeys("+");
  ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(HeadlessKeysWaiting(), 1);
  EXPECT_NE(run.gameLog.find("End of games\n"), std::string::npos);
}

TEST(CommandKeys, SettingsOfTheRunSurviveANewGame) {
  ScratchDirectory directory;
  PrepareHeadless();
  HeadlessPushKeys(SecondsKeys(7).c_str());
  HeadlessPushExtended(62);  // F4: sound off
  HeadlessPushExtended(59);  // F1
  RunProgramHere();
  EXPECT_EQ(secondsPerMove, 7);
  EXPECT_FALSE(soundOn);
  EXPECT_TRUE(humanPlaysWhite);
  EXPECT_EQ(position.plyCounter, 0);
}

TEST(StartUp, WithoutADisplayTheErrorTextGoesToStandardOutputAndTheCodeIs1) {
  ScratchDirectory directory;
  PrepareHeadless();
  HeadlessFailDisplay(true);
  ProgramRun run = RunProgramHere();
  HeadlessFailDisplay(false);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_FALSE(run.standardOutput.empty());
  EXPECT_EQ(run.standardOutput.back(), '\n');
  // The log was opened (created) before the window, and holds nothing new.
  EXPECT_EQ(directory.read("games.txt"), "");
}

TEST(StartUp, TheLogIsAppendedToAcrossRuns) {
  ScratchDirectory directory;
  for (int runNumber = 0; runNumber < 2; ++runNumber) {
    PrepareHeadless();
    RunProgramHere();
  }
  const std::string log = directory.read("games.txt");
  EXPECT_EQ(CountOf(log, "End of games"), 2);
  EXPECT_EQ(log.rfind(" \n \n[Event \"?\"]", 0), 0u);
}

}  // namespace

namespace {

// Keys that set up, in the editor, Black to move and mated: black king a8,
// white queen b7, white king b6.
void PushMatedSetUp() {
  HeadlessPushExtended(64);  // F6
  HeadlessPushKeys("k7" "1Q6" " K6" "88888");
  HeadlessPushKeys("b");  // Black to move
}

TEST(GameOver, OnlyTakebackLoadSetupAndNewGameStillAct) {
  ScratchDirectory directory;
  PrepareHeadless();
  PushMatedSetUp();
  HeadlessPushKey(13);          // Enter: no move entry
  HeadlessPushExtended(72);     // Up: none either
  HeadlessPushExtended(60);     // F2: the computer does not move
  HeadlessPushKey(13);
  ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(gameOver);
  EXPECT_EQ(boardAt(1, 8), -KING);
  EXPECT_EQ(boardAt(2, 7), QUEEN);
  EXPECT_FALSE(position.whiteToMove);
  // Two headers (the first game, the setup), no move line, the end lines.
  EXPECT_EQ(CountOf(run.gameLog, "[Event \"?\"]"), 2);
  EXPECT_EQ(run.gameLog.find("-"), std::string::npos) << run.gameLog;
  EXPECT_GT(PixelsOf(YELLOW, 20, 220, 20 + 5 * 16, 265), 0);  // " GAME" / " OVER"
  EXPECT_EQ(PixelsOf(GREEN, 0, 330, 63, 375), 0);             // "Your" / "move" erased
}

TEST(GameOver, ANewGameAfterTheEndStartsAfresh) {
  ScratchDirectory directory;
  PrepareHeadless();
  PushMatedSetUp();
  HeadlessPushExtended(59);  // F1
  ProgramRun run = RunProgramHere();
  EXPECT_FALSE(gameOver);
  EXPECT_TRUE(position.whiteToMove);
  EXPECT_EQ(boardAt(5, 1), KING);
  EXPECT_EQ(PixelsOf(YELLOW, 20, 220, 20 + 5 * 16, 265), 0);
  EXPECT_GT(PixelsOf(GREEN, 0, 330, 63, 375), 0);
  EXPECT_EQ(CountOf(run.gameLog, "[Event \"?\"]"), 3);
}

}  // namespace
