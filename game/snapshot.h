// The 336-byte position record: the takeback snapshot and the content of a
// position file.
//
// Layout, integers little-endian:
//   0..63    board, one signed byte per square, a1, a2, ..., a8, b1, ..., h8
//   64..67   move number, signed 32-bit
//   68..71   enPassantFile[1] widened with its sign; only the low byte is read
//   72       whiteToMove (1 White, 0 Black)
//   73..78   whiteKingMoved, blackKingMoved, whiteRookA1Moved,
//            blackRookA8Moved, whiteRookH1Moved, blackRookH8Moved
//   79       length n of the move history, 0..255
//   80..334  the history's characters; bytes beyond n keep what they held
//   335      reserved, kept as it was
#pragma once
#include <cstdint>

constexpr int32_t RECORD_SIZE = 336;
constexpr int32_t RECORD_BOARD = 0;
constexpr int32_t RECORD_MOVE_NUMBER = 64;
constexpr int32_t RECORD_EN_PASSANT = 68;
constexpr int32_t RECORD_WHITE_TO_MOVE = 72;
constexpr int32_t RECORD_CASTLING_FLAGS = 73;
constexpr int32_t RECORD_HISTORY_LENGTH = 79;
constexpr int32_t RECORD_HISTORY = 80;
constexpr int32_t RECORD_HISTORY_CAPACITY = 255;
constexpr int32_t RECORD_RESERVED = 335;
// A loaded move number above this is refused: the counter must be able to
// go on counting without overflow.
constexpr int32_t MAX_RECORD_MOVE_NUMBER = 999999999;

extern uint8_t positionRecord[RECORD_SIZE];  // the one record of the run, all zero at start

// Copies the board, move number, en-passant entry, side to move, castling
// flags and move history into the record; the other bytes keep their values.
void TakeSnapshot();
// True when the record can be restored safely: every board byte is one of
// the thirteen piece codes and the move number is 0..MAX_RECORD_MOVE_NUMBER.
// Every record TakeSnapshot writes passes.
bool RecordAcceptable(const uint8_t record[RECORD_SIZE]);
// Copies the record back into the game state (board, history, move number,
// enPassantFile[1], side to move, castling flags), locates the kings and
// redraws all 64 squares. The record must be acceptable.
void RestoreSnapshot();
// The game goes on: the game-over flag cleared, " GAME", " OVER", the score
// and the best line erased in Black, the score text "book".
void ClearGameOverAndScore();
// Backspace: back to the snapshot, with the takeback note in the panel and
// the log; the game-over state ends and the score text becomes "book".
void Takeback();
