// The position record and the takeback that returns to it. The record is
// encoded byte by byte, so a position file is the same on every machine.
#include "game/snapshot.h"

#include "display/board.h"
#include "display/screenmap.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/gamelog.h"
#include "game/programstate.h"
#include "platform/graphics.h"

uint8_t positionRecord[RECORD_SIZE];  // the snapshot: all zero until the first TakeSnapshot

namespace {

constexpr int32_t SQUARES = 64;
constexpr int32_t SCORE_TEXT_X = 5;  // where the score display stands
constexpr int32_t SCORE_TEXT_Y = 300;
// En-passant files one beside the board: a pawn on the a- or h-file would
// take towards a file that does not exist, so such a byte means none.
constexpr uint8_t EN_PASSANT_LEFT_OF_BOARD = 0;
constexpr uint8_t EN_PASSANT_RIGHT_OF_BOARD = 9;

void PutInt32(uint8_t* at, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt32(const uint8_t* at) {
  uint32_t bits = 0;
  for (int32_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

// The six castling flags in record order.
uint8_t* CastlingFlag(int32_t index) {
  uint8_t* flags[6] = {&position.whiteKingMoved,   &position.blackKingMoved,
                       &position.whiteRookA1Moved, &position.blackRookA8Moved,
                       &position.whiteRookH1Moved, &position.blackRookH8Moved};
  return flags[index];
}

}  // namespace

void TakeSnapshot() {
  int32_t historyLength = moveHistory.length < RECORD_HISTORY_CAPACITY ? moveHistory.length
                                                                        : RECORD_HISTORY_CAPACITY;
  positionRecord[RECORD_HISTORY_LENGTH] = static_cast<uint8_t>(historyLength);
  for (int32_t i = 0; i < historyLength; ++i)
    positionRecord[RECORD_HISTORY + i] = static_cast<uint8_t>(moveHistory.chars[i]);
  for (int32_t square = 0; square < SQUARES; ++square)
    positionRecord[RECORD_BOARD + square] = static_cast<uint8_t>(position.board[square]);
  PutInt32(positionRecord + RECORD_MOVE_NUMBER, moveNumber);
  PutInt32(positionRecord + RECORD_EN_PASSANT, static_cast<int8_t>(position.enPassantFile[1]));
  positionRecord[RECORD_WHITE_TO_MOVE] = position.whiteToMove ? 1 : 0;
  for (int32_t flag = 0; flag < 6; ++flag) positionRecord[RECORD_CASTLING_FLAGS + flag] = *CastlingFlag(flag);
}

bool RecordAcceptable(const uint8_t record[RECORD_SIZE]) {
  for (int32_t square = 0; square < SQUARES; ++square)
    if (!isPieceCode(static_cast<int8_t>(record[RECORD_BOARD + square]))) return false;
  int32_t number = GetInt32(record + RECORD_MOVE_NUMBER);
  return number >= 0 && number <= MAX_RECORD_MOVE_NUMBER;
}

void RestoreSnapshot() {
  for (int32_t square = 0; square < SQUARES; ++square)
    position.board[square] = static_cast<PieceCode>(positionRecord[RECORD_BOARD + square]);
  moveHistory.clear();
  int32_t historyLength = positionRecord[RECORD_HISTORY_LENGTH];
  for (int32_t i = 0; i < historyLength; ++i)
    moveHistory.append(static_cast<char>(positionRecord[RECORD_HISTORY + i]));
  moveNumber = GetInt32(positionRecord + RECORD_MOVE_NUMBER);
  uint8_t enPassant = positionRecord[RECORD_EN_PASSANT];  // the low byte
  if (enPassant == EN_PASSANT_LEFT_OF_BOARD || enPassant == EN_PASSANT_RIGHT_OF_BOARD) enPassant = NO_EN_PASSANT;
  position.enPassantFile[1] = enPassant;
  position.whiteToMove = positionRecord[RECORD_WHITE_TO_MOVE] != 0;
  for (int32_t flag = 0; flag < 6; ++flag) *CastlingFlag(flag) = positionRecord[RECORD_CASTLING_FLAGS + flag];
  refreshKingSquares();
  RedrawBoard();
}

void ClearGameOverAndScore() {
  gameOver = false;
  DrawGameOverText(BLACK);
  SetColor(BLACK);
  OutTextXY(SCORE_TEXT_X, SCORE_TEXT_Y, scoreText.c_str());
  scoreText.set("book");  // no score until the computer has searched again
}

void Takeback() {
  // 1-3. The game goes on, without the game-over text and the old score.
  ClearGameOverAndScore();
  // 4. Back to the snapshot.
  RestoreSnapshot();
  // 5, 6. The note in the panel and in the log.
  ShowMessage("   Takeback");
  LogTakeback();
}
