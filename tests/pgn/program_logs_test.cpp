// kalto-pgn on game logs that the whole program wrote in headless runs: the
// PGN is pinned, pgn-extract reads every game without complaint, and the
// moves it reads are the moves played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/program.h"
#include "game/programstate.h"
#include "engine/record.h"
#include "pgn_support.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/move_keys.h"
#include "support/program_run.h"

namespace {

using namespace pgn_test;

// Keys typed while the computer thinks are lost, and in analysis mode a
// key that arrives during the analysis ends it, so each batch of keys is
// released only once the previous one has been dealt with.
constexpr uint32_t MILLISECONDS_PER_BATCH = 10000;

class Batches {
 public:
  void next() {
    HeadlessHoldKeysFor(hold_);
    hold_ += MILLISECONDS_PER_BATCH;
  }
  void move(const char* text) {
    next();
    keys.play(text);
  }
  void key(int key) {
    next();
    HeadlessPushKey(key);
  }
  void extended(int scanCode) {
    next();
    HeadlessPushExtended(scanCode);
  }
  MoveKeys keys;

 private:
  uint32_t hold_ = 0;
};

// The engine's from-to texts of a list of moves, as pgn-extract writes them.
std::string Joined(const std::vector<const char*>& moves) {
  std::string text;
  for (const char* move : moves) text += (text.empty() ? "" : " ") + std::string(move);
  return text;
}

// The history of the game in progress, split into moves.
std::string HistoryMoves() {
  std::string text;
  for (int32_t i = 0; i + 4 <= moveHistory.length; i += 4)
    text += (text.empty() ? "" : " ") + std::string(moveHistory.chars + i, 4);
  return text;
}

// Three games in one run. Two in analysis mode, where the user moves both
// sides: en passant, an under-promotion to a knight that moves later,
// castling on both wings and a takeback; then the shortest mate. The third
// against the computer, with a takeback of the user's move and the reply.
TEST(ProgramLogs, AnalysisGamesAndAGameAgainstTheComputer) {
  ScratchDirectory scratch;
  PrepareHeadless(3);
  searchDepthLimit = 1;  // the analysis of each position ends by itself
  Batches batches;
  batches.extended(SCAN_F8);
  const std::vector<const char*> first = {"e2e4", "d7d5", "e4e5", "f7f5", "e5f6", "b8c6", "f6g7", "c8e6",
                                          "g7h8N", "d8d6", "g1f3", "e8c8", "f1e2", "a7a6"};
  for (const char* move : first) batches.move(move);
  batches.key(KEY_BACKSPACE);
  const std::vector<const char*> afterTakeback = {"e6g4", "e1g1", "g4f3", "h8g6", "f3e2", "d1e2"};
  for (const char* move : afterTakeback) batches.move(move);
  batches.extended(SCAN_F1);
  batches.keys.newGame();
  batches.extended(SCAN_F8);
  const std::vector<const char*> mate = {"f2f3", "e7e5", "g2g4", "d8h4"};
  for (const char* move : mate) batches.move(move);
  batches.extended(SCAN_F1);
  batches.keys.newGame();
  batches.move("e2e4");
  batches.key(KEY_BACKSPACE);
  batches.move("d2d4");
  batches.key(KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  searchDepthLimit = 0;
  ASSERT_EQ(run.exitCode, 0);
  const std::string lastGame = HistoryMoves();
  ASSERT_EQ(lastGame.size(), 9u) << run.gameLog;  // d2d4 and the computer's reply

  const ToolRun converted = ConvertLog("games.txt");
  EXPECT_EQ(converted.exitCode, 0) << converted.standardError;
  EXPECT_EQ(converted.standardError, "");
  // The computer's reply is a pawn move from the book ("      d7-d5" and the
  // like), so its PGN is the to-square alone.
  const std::string replyLine = run.gameLog.substr(run.gameLog.rfind("  1.  d2-d4"), 22);
  ASSERT_EQ(replyLine[16], ' ') << replyLine;
  EXPECT_EQ(converted.standardOutput,
            PgnGame("1. e4 d5 2. e5 f5 3. exf6 Nc6 4. fxg7 Be6 5. gxh8=N Qd6 6. Nf3 O-O-O 7. Be2 Bg4\n"
                    "8. O-O Bxf3 9. Ng6 Bxe2 10. Qxe2",
                    "*") +
                PgnGame("1. f3 e5 2. g4 Qh4#", "0-1") + PgnGame("1. d4 " + replyLine.substr(20, 2), "*"))
      << run.gameLog;

  std::vector<std::string> moves;
  ASSERT_TRUE(ReadByPgnExtract(converted.standardOutput, 3, moves));
  ASSERT_EQ(moves.size(), 3u);
  std::vector<const char*> played(first.begin(), first.end() - 1);  // a7a6 was taken back
  played.insert(played.end(), afterTakeback.begin(), afterTakeback.end());
  // pgn-extract writes the promotion piece in capitals.
  EXPECT_EQ(moves[0], Joined(played) + " *");
  EXPECT_EQ(moves[1], Joined(mate) + " 0-1");
  EXPECT_EQ(moves[2], lastGame + " *");
}

// A game continued from a position file: the part before the load is a
// game of its own, the part after starts from the file's position, with
// its move number, and ends in stalemate. The file is found beside the log
// wherever the tool runs, and standard input reads it from the working
// directory.
TEST(ProgramLogs, LoadedPositionEndingInStalemate) {
  ScratchDirectory scratch;
  std::string record(RECORD_SIZE, '\0');
  record[squareIndex(2, 6)] = KING;                       // b6
  record[squareIndex(3, 5)] = QUEEN;                      // c5
  record[squareIndex(1, 8)] = static_cast<char>(-KING);   // a8
  record[RECORD_MOVE_NUMBER] = 40;
  record[RECORD_EN_PASSANT] = static_cast<char>(NO_EN_PASSANT);
  record[RECORD_WHITE_TO_MOVE] = 1;
  for (int flag = 0; flag < 6; ++flag) record[RECORD_CASTLING_FLAGS + flag] = 1;
  WriteWhole("stale.k5g", record);
  PrepareHeadless(5);
  Batches batches;
  batches.move("e2e4");
  batches.next();
  HeadlessPushKeys("Lstale\r");
  batches.move("c5c7");
  batches.key(KEY_ESCAPE);
  const ProgramRun run = RunProgramHere();
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_NE(run.gameLog.find("Loaded position stale.k5g\n \n 41. Qc5-c7"), std::string::npos) << run.gameLog;

  const std::string replyLine = run.gameLog.substr(run.gameLog.find("  1.  e2-e4"), 22);
  ASSERT_EQ(replyLine[16], ' ') << replyLine;  // a pawn move from the book
  const std::string expected = PgnGame("1. e4 " + replyLine.substr(20, 2), "*") +
                               PgnGame("41. Qc7", "1/2-1/2", "k7/8/1K6/2Q5/8/8/8/8 w - - 0 41");
  const ToolRun elsewhere = RunCommand("cd / && " + ToolPath() + " " + scratch.path() + "/games.txt");
  EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.standardError;
  EXPECT_EQ(elsewhere.standardOutput, expected);
  const ToolRun piped = RunCommand(ToolPath() + " < games.txt");
  EXPECT_EQ(piped.exitCode, 0) << piped.standardError;
  EXPECT_EQ(piped.standardOutput, expected);
  std::vector<std::string> moves;
  EXPECT_TRUE(ReadByPgnExtract(expected, 2, moves));
}

}  // namespace
