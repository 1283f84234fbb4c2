// The position record, encoded byte by byte, so a position file is the same
// on every machine.
#include "engine/record.h"

#include "engine/position.h"

namespace {

constexpr int32_t SQUARES = 64;
constexpr int32_t CASTLING_FLAG_COUNT = 6;
// En-passant files one beside the board: a pawn on the a- or h-file would
// take towards a file that does not exist, so such a byte means none.
constexpr uint8_t EN_PASSANT_LEFT_OF_BOARD = 0;
constexpr uint8_t EN_PASSANT_RIGHT_OF_BOARD = 9;

// Shifting takes the bytes out by value, so the low byte comes first whatever the machine's own
// byte order: 258 is stored as 2, 1, 0, 0.
void PutInt32(uint8_t* at, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t GetInt32(const uint8_t* at) {
  uint32_t bits = 0;
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or more
  // would be shifted into the sign bit.
  for (int32_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

// The six castling flags in record order.
uint8_t* CastlingFlag(int32_t index) {
  // The pointers lead into the live position, so EncodeRecord and DecodeRecord share this one
  // order and cannot drift apart. The index must be 0..5; it is not checked.
  uint8_t* flags[CASTLING_FLAG_COUNT] = {&position.whiteKingMoved,   &position.blackKingMoved,
                                         &position.whiteRookA1Moved, &position.blackRookA8Moved,
                                         &position.whiteRookH1Moved, &position.blackRookH8Moved};
  return flags[index];
}

}  // namespace

bool RecordAcceptable(const uint8_t record[RECORD_SIZE]) {
  for (int32_t square = 0; square < SQUARES; ++square)
    if (!isPieceCode(static_cast<int8_t>(record[RECORD_BOARD + square]))) return false;
  int32_t number = GetInt32(record + RECORD_MOVE_NUMBER);
  // Four bytes of 255 decode to -1 and are refused here.
  return number >= 0 && number <= MAX_RECORD_MOVE_NUMBER;
}

bool ReadRecord(FileHandle file, uint8_t record[RECORD_SIZE]) {
  int32_t got = 0;
  while (got < RECORD_SIZE) {
    // A read may deliver fewer bytes than asked for, so the loop requests the remainder. On
    // failure the record may already be partly overwritten.
    int32_t count = FileRead(file, record + got, RECORD_SIZE - got);
    if (count <= 0) return false;
    got += count;
  }
  return true;
}

void EncodeRecord(uint8_t record[RECORD_SIZE], int32_t moveNumber, const FixedText& moveHistory) {
  // The length must fit one byte, so a history of 300 characters keeps its first 255.
  int32_t historyLength = moveHistory.length < RECORD_HISTORY_CAPACITY ? moveHistory.length
                                                                        : RECORD_HISTORY_CAPACITY;
  record[RECORD_HISTORY_LENGTH] = static_cast<uint8_t>(historyLength);
  for (int32_t i = 0; i < historyLength; ++i) record[RECORD_HISTORY + i] = static_cast<uint8_t>(moveHistory.chars[i]);
  for (int32_t square = 0; square < SQUARES; ++square)
    record[RECORD_BOARD + square] = static_cast<uint8_t>(position.board[square]);
  PutInt32(record + RECORD_MOVE_NUMBER, moveNumber);
  // A byte of 255 becomes -1 and fills all four bytes with 255; 5 is stored as 5, 0, 0, 0.
  PutInt32(record + RECORD_EN_PASSANT, static_cast<int8_t>(position.enPassantFile[1]));
  record[RECORD_WHITE_TO_MOVE] = position.whiteToMove ? 1 : 0;
  for (int32_t flag = 0; flag < CASTLING_FLAG_COUNT; ++flag) record[RECORD_CASTLING_FLAGS + flag] = *CastlingFlag(flag);
}

void DecodeRecord(const uint8_t record[RECORD_SIZE], int32_t& moveNumber, FixedText& moveHistory) {
  for (int32_t square = 0; square < SQUARES; ++square)
    position.board[square] = static_cast<PieceCode>(record[RECORD_BOARD + square]);
  moveHistory.clear();
  // A byte cannot exceed 255, so the copy ends at offset 334 at the latest, short of the reserved
  // byte.
  int32_t historyLength = record[RECORD_HISTORY_LENGTH];
  for (int32_t i = 0; i < historyLength; ++i) moveHistory.append(static_cast<char>(record[RECORD_HISTORY + i]));
  moveNumber = GetInt32(record + RECORD_MOVE_NUMBER);
  uint8_t enPassant = record[RECORD_EN_PASSANT];  // the low byte
  if (enPassant == EN_PASSANT_LEFT_OF_BOARD || enPassant == EN_PASSANT_RIGHT_OF_BOARD) enPassant = NO_EN_PASSANT;
  position.enPassantFile[1] = enPassant;
  position.whiteToMove = record[RECORD_WHITE_TO_MOVE] != 0;
  for (int32_t flag = 0; flag < CASTLING_FLAG_COUNT; ++flag) *CastlingFlag(flag) = record[RECORD_CASTLING_FLAGS + flag];
  // The record holds no king squares; they are found again from the board, which must be filled
  // first.
  refreshKingSquares();
}
