// A whole game on the headless backend, driven by keys only: the user plays
// White with the cursor and Enter, the computer answers from its book and
// then from its search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/board.h"
#include "engine/position.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/move_keys.h"
#include "support/program_run.h"

namespace {

constexpr uint32_t MILLISECONDS_PER_TURN = 10000;  // more than a 1-second search and the flash

// The moves of the game as the log records them; pinned from a run whose
// moves were checked by hand.
constexpr const char* EXPECTED_MOVES =
    "  1.  e2-e4      c7-c5\n"   // from the book
    "  2.  a2-a3     Ng8-f6\n"   // out of the book: searched from here on
    "  3. Ng1-f3     Nf6xe4\n"
    "  4. Bf1-c4      d7-d5\n"
    "  5. Ke1-g1      d5xc4\n";

int RingColour(const uint8_t* frame, int file, int rank) {
  const int x = 120 + 50 * file - 49;     // ring 0 of the cell, top-left pixel
  const int y = 40 + 50 * (9 - rank) - 49;
  return frame[y * SCREEN_WIDTH + x];
}

TEST(WholeGame, UserAgainstBookAndSearch) {
  ScratchDirectory directory;
  PrepareHeadless(7);
  HeadlessCaptureFrames(true);
  HeadlessPushKeys(SecondsKeys(1).c_str());
  MoveKeys keys;
  const char* userMoves[] = {"e2e4", "a2a3", "g1f3", "f1c4", "e1g1"};
  // Keys typed while the computer thinks are lost, so each move's keys
  // arrive only after the computer's reply to the previous one.
  uint32_t holdMilliseconds = 0;
  for (const char* move : userMoves) {
    HeadlessHoldKeysFor(holdMilliseconds);
    keys.play(move);
    holdMilliseconds += MILLISECONDS_PER_TURN;
  }
  HeadlessPushKey(27);
  ProgramRun run = RunProgramHere();
  ASSERT_EQ(run.exitCode, 0);

  // The log: the header, five numbered lines of White's and Black's moves,
  // and the end lines.
  const std::string expectedLog = std::string(
      " \n \n[Event \"?\"]\n[Site \"?\"]\n[Date \"?\"]\n[Round \"?\"]\n[Result \"?\"]\n"
      "[White \"?\"]\n[Black \"?\"]\n \n") +
      EXPECTED_MOVES + " \n \nEnd of games\n";
  EXPECT_EQ(run.gameLog, expectedLog);

  // Every square on the screen is what a full redraw of the final position
  // draws: no move left a stale square behind (castling rook, captures).
  EraseCursor();
  std::vector<uint8_t> played(&frameBuffer[0][0], &frameBuffer[0][0] + sizeof frameBuffer);
  RedrawBoard();
  EXPECT_EQ(0, std::memcmp(played.data(), frameBuffer, sizeof frameBuffer));
  EXPECT_EQ(boardAt(7, 1), KING);
  EXPECT_EQ(boardAt(6, 1), ROOK);

  // The flash of the computer's first move: both squares framed White,
  // LightRed, White, one captured picture per 400 ms pause.
  ASSERT_GE(HeadlessCapturedFrameCount(), 3);
  const size_t firstLine = run.gameLog.find("  1.  e2-e4");
  ASSERT_NE(firstLine, std::string::npos);
  const size_t kFirstReplyOffset = firstLine + 11;
  const int fromFile = run.gameLog[kFirstReplyOffset + 6] - 'a' + 1;
  const int fromRank = run.gameLog[kFirstReplyOffset + 7] - '0';
  const int toFile = run.gameLog[kFirstReplyOffset + 9] - 'a' + 1;
  const int toRank = run.gameLog[kFirstReplyOffset + 10] - '0';
  const int expectedColours[3] = {WHITE, LIGHTRED, WHITE};
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(RingColour(HeadlessCapturedFrame(frame), fromFile, fromRank), expectedColours[frame]) << frame;
    EXPECT_EQ(RingColour(HeadlessCapturedFrame(frame), toFile, toRank), expectedColours[frame]) << frame;
  }
}

}  // namespace
