// Shared by the tests of the game log, the position record and position
// files: a fresh game state in a scratch directory, and comparisons of it.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/gamelog.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/chess_text.h"
#include "support/program_run.h"

namespace record_test {

// The ten lines of a game header.
inline const std::string HEADER =
    " \n \n[Event \"?\"]\n[Site \"?\"]\n[Date \"?\"]\n[Round \"?\"]\n[Result \"?\"]\n"
    "[White \"?\"]\n[Black \"?\"]\n \n";
inline const std::string END_LINES = " \n \nEnd of games\n";

// The initial position of a new game, the log open in an empty directory,
// the screen blank at text size 2.
class GameInScratch : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    InitGraph(VGA, VGAHI, "");
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setInitialPosition();
    moveNumber = 0;
    moveHistory.clear();
    humanPlaysWhite = true;
    gameOver = false;
    scoreText.set("book");
    std::memset(positionRecord, 0, sizeof positionRecord);
    ClearMessages();
    OpenGameLog();
  }
  void TearDown() override {
    if (GameLogOpen()) CloseGameLog();
  }
  std::string Log() const { return scratch.read("games.txt"); }
  void WriteFile(const char* name, const std::string& bytes) const {
    std::ofstream out(scratch.path() + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Plays a move from its four characters the way a game does.
  static void Play(const char* text) {
    const Move move = parseMove(text, 0);
    if (position.whiteToMove) ++moveNumber;
    applyPlayedMove(move, QUEEN);
    moveHistory.append(text);
  }
  ScratchDirectory scratch;
};

// Everything a load or a takeback may change, to compare before and after.
struct GameState {
  Position position;
  int32_t moveNumber;
  std::string moveHistory;
  bool humanPlaysWhite;
  bool gameOver;
  std::string scoreText;
  std::string messages;
  uint8_t record[RECORD_SIZE];

  static GameState Now() {
    GameState state;
    std::memcpy(&state.position, &::position, sizeof state.position);
    state.moveNumber = ::moveNumber;
    state.moveHistory = ::moveHistory.c_str();
    state.humanPlaysWhite = ::humanPlaysWhite;
    state.gameOver = ::gameOver;
    state.scoreText = ::scoreText.c_str();
    for (int32_t line = 1; line <= MESSAGE_LINES; ++line) state.messages += std::string(messageLines[line].c_str()) + "|";
    std::memcpy(state.record, positionRecord, RECORD_SIZE);
    return state;
  }
};

// The game state that the record holds, compared field by field.
inline void ExpectSameGame(const GameState& expected, const GameState& actual) {
  EXPECT_EQ(0, std::memcmp(expected.position.board, actual.position.board, 64)) << "board";
  EXPECT_EQ(expected.position.whiteToMove, actual.position.whiteToMove);
  EXPECT_EQ(expected.position.enPassantFile[1], actual.position.enPassantFile[1]);
  EXPECT_EQ(expected.position.whiteKingMoved, actual.position.whiteKingMoved);
  EXPECT_EQ(expected.position.blackKingMoved, actual.position.blackKingMoved);
  EXPECT_EQ(expected.position.whiteRookA1Moved, actual.position.whiteRookA1Moved);
  EXPECT_EQ(expected.position.blackRookA8Moved, actual.position.blackRookA8Moved);
  EXPECT_EQ(expected.position.whiteRookH1Moved, actual.position.whiteRookH1Moved);
  EXPECT_EQ(expected.position.blackRookH8Moved, actual.position.blackRookH8Moved);
  EXPECT_EQ(expected.moveNumber, actual.moveNumber);
  EXPECT_EQ(expected.moveHistory, actual.moveHistory);
}

// Everything, including what the record does not hold.
inline void ExpectNothingChanged(const GameState& before, const GameState& after) {
  ExpectSameGame(before, after);
  EXPECT_EQ(0, std::memcmp(&before.position, &after.position, sizeof before.position)) << "position";
  EXPECT_EQ(before.humanPlaysWhite, after.humanPlaysWhite);
  EXPECT_EQ(before.gameOver, after.gameOver);
  EXPECT_EQ(before.scoreText, after.scoreText);
  EXPECT_EQ(0, std::memcmp(before.record, after.record, RECORD_SIZE)) << "record";
}

inline int PixelsOf(int colour, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) count += frameBuffer[y][x] == colour;
  return count;
}

}  // namespace record_test
