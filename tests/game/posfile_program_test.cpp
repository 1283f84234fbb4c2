// Save, Load and Backspace through the whole program's keys.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/position.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "snapshot_support.h"
#include "support/program_run.h"

namespace {

using record_test::END_LINES;
using record_test::HEADER;


void WriteBytes(const char* name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Saved in one game, loaded in the next, taken back twice: each prompt's
// Enter is no command of its own, and every step leaves its note.
TEST(PositionFilesInTheProgram, SaveNewGameLoadAndBackspaceTwice) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushKeys("Sgame\r;Lgame\r");
  HeadlessPushKey(KEY_BACKSPACE);
  HeadlessPushKey(KEY_BACKSPACE);
  HeadlessPushKey(KEY_ESCAPE);
  ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(scratch.read("game.k5g").size(), static_cast<size_t>(RECORD_SIZE));
  EXPECT_EQ(run.gameLog, HEADER + HEADER + " \nLoaded position game.k5g\n \n" + " \n OOPS!\n \n" +
                             " \n OOPS!\n \n" + END_LINES);
  EXPECT_STREQ(messageLines[MESSAGE_LINES - 1].c_str(), "   Takeback");
  EXPECT_STREQ(messageLines[MESSAGE_LINES].c_str(), "   Takeback");
}

// Eight characters end the prompt, so the ninth key is a command again.
TEST(PositionFilesInTheProgram, NinthKeyAfterEightCharactersIsACommand) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushKeys("Sabcdefgh;");
  HeadlessPushKey(KEY_ESCAPE);
  ProgramRun run = RunProgramHere();
  EXPECT_EQ(scratch.read("abcdefgh.k5g").size(), static_cast<size_t>(RECORD_SIZE));
  EXPECT_EQ(run.gameLog, HEADER + HEADER + END_LINES);
}

// The user, White after loading, mates at once; Backspace returns to the
// loaded position and the game goes on.
TEST(PositionFilesInTheProgram, BackspaceAfterMateReturnsBeforeTheUsersMove) {
  ScratchDirectory scratch;
  std::string record(RECORD_SIZE, '\0');
  record[6 * 8 + 0] = 1;                         // g1 white king
  record[0 * 8 + 0] = 3;                         // a1 white rook
  record[6 * 8 + 7] = static_cast<char>(0xFF);   // g8 black king
  record[5 * 8 + 6] = static_cast<char>(0xFA);   // f7, g7, h7 black pawns
  record[6 * 8 + 6] = static_cast<char>(0xFA);
  record[7 * 8 + 6] = static_cast<char>(0xFA);
  record[64] = 30;                               // move number 30
  record[68] = 100;                              // no en passant
  record[72] = 1;                                // White to move
  for (int flag = 73; flag <= 78; ++flag) record[flag] = 1;
  WriteBytes("mate.k5g", record);
  PrepareHeadless();
  HeadlessPushKeys("Lmate\r");
  HeadlessPushKeys("\r\rHHHHHHH\r");  // open the entry, a1, up to a8
  HeadlessPushKey(KEY_BACKSPACE);
  HeadlessPushKey(KEY_ESCAPE);
  ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.gameLog, HEADER + " \nLoaded position mate.k5g\n \n" + " 31. Ra1-a8" + " \n OOPS!\n \n" + END_LINES);
  EXPECT_EQ(boardAt(1, 1), ROOK);
  EXPECT_EQ(boardAt(1, 8), EMPTY);
  EXPECT_TRUE(position.whiteToMove);
  EXPECT_EQ(moveNumber, 30);
  EXPECT_FALSE(gameOver);
}

}  // namespace
