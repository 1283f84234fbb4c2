// The position record: its byte layout, which records are accepted, what a
// restore reads back, and Takeback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/board.h"
#include "engine/position.h"
#include "engine/screenmap.h"
#include "engine/rootsearch.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "snapshot_support.h"

namespace {

using record_test::GameState;
using record_test::PixelsOf;

// These tests run TakeSnapshot, RestoreSnapshot and Takeback on the live game globals and then
// check the bytes of positionRecord or the state that comes back. There is one record: a snapshot
// overwrites it, and a restore or takeback reads it, so each test must take its snapshot before
// the moves it wants undone. The fixture starts every test from the initial position with a zeroed
// record, an empty log and a blank screen. What the record lacks, such as the king squares and the
// picture, has to be rebuilt by the restore, and Takeback also clears the game-over state and adds
// a message and a log note.
class Record : public record_test::GameInScratch {};

TEST_F(Record, SnapshotWritesEachFieldAtItsOffset) {
  std::memset(positionRecord, 0xEE, RECORD_SIZE);  // bytes the snapshot must not touch
  // Four different bytes, so that a wrong byte order or a shifted offset shows up in the entries
  // for 64 to 67.
  moveNumber = 0x01020304;
  position.enPassantFile[1] = 7;
  position.whiteToMove = false;
  position.whiteKingMoved = 1;
  position.blackKingMoved = 0;
  position.whiteRookA1Moved = 1;
  position.blackRookA8Moved = 0;
  position.whiteRookH1Moved = 0;
  position.blackRookH8Moved = 1;
  moveHistory.set("e2e4e7e5");
  TakeSnapshot();
  struct Byte {
    int32_t offset;
    uint8_t value;
    const char* what;
  };
  // Squares run up each file in turn: offset = (file - 1) * 8 + rank - 1, so d8 is 3 * 8 + 7 = 31.
  // Black pieces are the negated White codes as signed bytes: a pawn is 6 or -6, stored as 0xFA.
  const Byte expected[] = {
      {0, 3, "a1 white rook"},     {1, 6, "a2 white pawn"},     {6, 0xFA, "a7 black pawn"},
      {7, 0xFD, "a8 black rook"},  {8, 5, "b1 white knight"},   {2, 0, "a3 empty"},
      {24, 2, "d1 white queen"},   {31, 0xFE, "d8 black queen"}, {32, 1, "e1 white king"},
      {39, 0xFF, "e8 black king"}, {47, 0xFC, "f8 black bishop"}, {63, 0xFD, "h8 black rook"},
      {64, 0x04, "move number, lowest byte first"}, {65, 0x03, "move number"},
      {66, 0x02, "move number"},   {67, 0x01, "move number, highest byte"},
      {68, 7, "en-passant file"},  {69, 0, "en-passant, widened"}, {70, 0, "en-passant"},
      {71, 0, "en-passant"},       {72, 0, "Black to move"},    {73, 1, "white king moved"},
      {74, 0, "black king"},       {75, 1, "white rook a1"},    {76, 0, "black rook a8"},
      {77, 0, "white rook h1"},    {78, 1, "black rook h8"},    {79, 8, "history length"},
      {80, 'e', "history"},        {87, '5', "history's last character"},
      {88, 0xEE, "beyond the history: kept"}, {334, 0xEE, "end of the history field: kept"},
      {335, 0xEE, "reserved: kept"},
  };
  for (const Byte& b : expected) EXPECT_EQ(positionRecord[b.offset], b.value) << b.offset << " " << b.what;
}

TEST_F(Record, EnPassantFieldIsWidenedWithItsSign) {
  const struct {
    uint8_t entry;
    // The one-byte entry is sign-extended to four bytes, lowest first: 200 read as a signed byte
    // is -56, hence the three 0xFF bytes after it, while 100 and 1 extend with zeros.
    uint8_t bytes[4];
  } cases[] = {{NO_EN_PASSANT, {100, 0, 0, 0}}, {1, {1, 0, 0, 0}}, {200, {200, 0xFF, 0xFF, 0xFF}}};
  for (const auto& c : cases) {
    position.enPassantFile[1] = c.entry;
    TakeSnapshot();
    EXPECT_EQ(0, std::memcmp(positionRecord + RECORD_EN_PASSANT, c.bytes, 4)) << int(c.entry);
  }
}

TEST_F(Record, AShorterHistoryLeavesTheOldCharactersBehindIt) {
  moveHistory.set("towerofpowerisagreatband");
  TakeSnapshot();
  moveHistory.set("e2e4");
  TakeSnapshot();
  EXPECT_EQ(positionRecord[RECORD_HISTORY_LENGTH], 4);
  // Only the first four of the 24 characters are overwritten. The length byte alone marks where
  // the history ends, so the restore below must stop at 4 and not run on into "rofpower".
  EXPECT_EQ(std::string(reinterpret_cast<char*>(positionRecord + RECORD_HISTORY), 24), "e2e4rofpowerisagreatband");
  RestoreSnapshot();
  EXPECT_STREQ(moveHistory.c_str(), "e2e4");
}

TEST(RecordCheck, RefusesOnlyWhatCannotBeHeldSafely) {
  struct Case {
    const char* name;
    int32_t offset;  // one byte changed in an all-empty record
    uint8_t value;
    bool acceptable;
  };
  // Piece codes from -6 to 6 pass. A move number is judged as a signed 32-bit value: 0xFF in its
  // top byte makes it negative, and 0x40 there gives 1073741824, above the limit of 999999999.
  const Case cases[] = {
      {"empty board, move 0", 0, 0, true},
      {"white king", 0, 1, true},
      {"white pawn", 63, 6, true},
      {"black king", 10, 0xFF, true},
      {"black pawn", 20, 0xFA, true},
      {"code 7", 63, 7, false},
      {"code -7", 0, 0xF9, false},
      {"code -128", 35, 0x80, false},
      {"code 127", 35, 0x7F, false},
      {"any en-passant byte", RECORD_EN_PASSANT, 0xC3, true},
      {"any side byte", RECORD_WHITE_TO_MOVE, 9, true},
      {"any castling byte", RECORD_CASTLING_FLAGS + 5, 0x77, true},
      {"any history byte", RECORD_HISTORY + 3, 0, true},
      {"any reserved byte", RECORD_RESERVED, 0xFF, true},
      {"negative move number", RECORD_MOVE_NUMBER + 3, 0xFF, false},
      {"move number above the limit", RECORD_MOVE_NUMBER + 3, 0x40, false},
  };
  for (const Case& c : cases) {
    uint8_t record[RECORD_SIZE] = {};
    record[c.offset] = c.value;
    EXPECT_EQ(RecordAcceptable(record), c.acceptable) << c.name;
  }
  // The limit itself takes four bytes, which the one-byte cases above cannot set, so it is checked
  // apart.
  uint8_t record[RECORD_SIZE] = {};
  const uint8_t largest[4] = {0xFF, 0xC9, 0x9A, 0x3B};  // 999999999
  std::memcpy(record + RECORD_MOVE_NUMBER, largest, 4);
  EXPECT_TRUE(RecordAcceptable(record));
}

TEST_F(Record, RestoreReadsTheLowEnPassantByteAndKeepsTheBoardInRange) {
  struct Case {
    uint8_t bytes[4];
    uint8_t entry;
  };
  const Case cases[] = {
      {{4, 0, 0, 0}, 4},          {{1, 0, 0, 0}, 1},     {{8, 0, 0, 0}, 8},
      {{100, 0, 0, 0}, NO_EN_PASSANT},
      {{3, 0x56, 0x34, 0x12}, 3},                          // only the low byte counts
      {{0, 0, 0, 0}, NO_EN_PASSANT},                       // left of the a-file
      {{9, 0, 0, 0}, NO_EN_PASSANT},                       // right of the h-file
      {{50, 0, 0, 0}, 50},                                 // names no file: kept as stored
  };
  for (const Case& c : cases) {
    // A fresh snapshot makes the rest of the record valid again, so each case differs only in its
    // four en-passant bytes.
    TakeSnapshot();
    std::memcpy(positionRecord + RECORD_EN_PASSANT, c.bytes, 4);
    RestoreSnapshot();
    EXPECT_EQ(position.enPassantFile[1], c.entry) << int(c.bytes[0]);
  }
}

TEST_F(Record, RestoreLocatesTheKingsAndRedrawsTheBoard) {
  RedrawBoard();
  TakeSnapshot();
  Play("e2e4");
  Play("e7e5");
  Play("e1e2");
  // The record holds no king squares, so the restore must find the king on the board: e1 is file
  // 5, rank 1.
  position.whiteKingFile = 1;  // stale cache
  // Puts the moved pieces on the screen, so that a restore which forgot to redraw would fail the
  // comparison below.
  RedrawBoard();
  RestoreSnapshot();
  EXPECT_EQ(position.whiteKingFile, 5);
  EXPECT_EQ(position.whiteKingRank, 1);
  // The picture shows the restored board: e4 empty again, e2 a pawn again.
  uint8_t restored[SCREEN_HEIGHT][SCREEN_WIDTH];
  std::memcpy(restored, frameBuffer, sizeof restored);
  // Wiping the screen first makes the reference picture independent of anything the restore left
  // behind.
  std::memset(frameBuffer, BLACK, sizeof frameBuffer);
  RedrawBoard();
  EXPECT_EQ(0, std::memcmp(restored, frameBuffer, sizeof restored));
}

// Backspace after the computer mated the user: back before the user's move.
TEST_F(Record, TakebackAfterMateReturnsBeforeTheUsersMove) {
  Play("f2f3");
  Play("e7e5");
  TakeSnapshot();  // the user chooses 2. g4
  const GameState beforeUsersMove = GameState::Now();
  Play("g2g4");
  Play("d8h4");  // mate
  // Play only makes moves, so the signs of a finished game are set and drawn by hand here, giving
  // Takeback something to erase.
  gameOver = true;
  drawGameOverText(YELLOW);
  scoreText.set("-99.9");
  SetColor(BLUE);
  OutTextXY(5, 300, scoreText.c_str());
  const std::string logBefore = Log();
  const int32_t pliesPlayed = position.plyCounter;

  Takeback();

  // Only the recorded fields can be compared, because the ply counter and the messages differ
  // after a takeback.
  ExpectSameGame(beforeUsersMove, GameState::Now());
  EXPECT_TRUE(position.whiteToMove);
  // g2g4 had raised the number to 2, since Play counts up on White's moves.
  EXPECT_EQ(moveNumber, 1);
  EXPECT_STREQ(moveHistory.c_str(), "f2f3e7e5");
  EXPECT_EQ(position.plyCounter, pliesPlayed);  // never goes back
  EXPECT_FALSE(gameOver);
  EXPECT_STREQ(scoreText.c_str(), "book");
  // The areas checked lie in columns 0 to 119, left of the board.
  EXPECT_EQ(PixelsOf(YELLOW, 0, 200, 119, 280), 0) << "GAME OVER erased";
  EXPECT_EQ(PixelsOf(BLUE, 0, 295, 119, 320), 0) << "score erased";
  EXPECT_STREQ(messageLines[MESSAGE_LINES].c_str(), "   Takeback");
  EXPECT_EQ(Log(), logBefore + " \n OOPS!\n \n");
}

TEST_F(Record, TakebackTwiceRestoresTheSamePositionTwiceWithTwoNotes) {
  Play("e2e4");
  Play("e7e5");
  TakeSnapshot();
  const GameState snapshot = GameState::Now();
  Play("g1f3");
  Play("b8c6");
  LogMove("  2. Ng1-f3", true);
  Takeback();
  // A takeback leaves the record as it was, so the second one finds the same position again.
  ExpectSameGame(snapshot, GameState::Now());
  Takeback();
  ExpectSameGame(snapshot, GameState::Now());
  EXPECT_STREQ(messageLines[MESSAGE_LINES - 1].c_str(), "   Takeback");
  EXPECT_STREQ(messageLines[MESSAGE_LINES].c_str(), "   Takeback");
  // LogMove left White's move without a line end; the space and newline that open each note finish
  // that line. The second note starts on a fresh line, so the same two characters give one more
  // blank line there.
  EXPECT_EQ(Log(), "  2. Ng1-f3 \n OOPS!\n \n \n OOPS!\n \n");
}

}  // namespace
