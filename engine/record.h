// The 336-byte position record: the layout shared by the game control's
// takeback snapshot and its position files, and its coding from and into
// the game position. It stands beside the position model, whose board byte
// order it keeps, so that the tools read position files without the game
// control.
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
#include "engine/fixedtext.h"
#include "platform/files.h"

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

// True when the record can be restored safely: every board byte is one of
// the thirteen piece codes and the move number is 0..MAX_RECORD_MOVE_NUMBER.
// Every record a snapshot writes passes.
bool RecordAcceptable(const uint8_t record[RECORD_SIZE]);
// Reads the file from where it stands up to one whole record; true when all
// 336 bytes arrived.
bool ReadRecord(FileHandle file, uint8_t record[RECORD_SIZE]);
// Copies an acceptable record into the game position (board, enPassantFile[1],
// side to move, castling flags) and locates the kings; the move number and
// the move history go to the caller's variables. Nothing else changes.
void DecodeRecord(const uint8_t record[RECORD_SIZE], int32_t& moveNumber, FixedText& moveHistory);
// The same board, en-passant, side and flag bytes, and the move number and
// history given, written into the record; other bytes keep their values.
void EncodeRecord(uint8_t record[RECORD_SIZE], int32_t moveNumber, const FixedText& moveHistory);
