// The one game position, the piece codes, the Move entry and the per-ply
// move tables that the generator fills.
#pragma once
#include <cstdint>
#include "engine/edition.h"
#include "engine/perthread.h"

// Signed piece codes: 0 empty, positive white, negative black; a black code
// is stored as a byte 255..250.
using PieceCode = int8_t;
constexpr PieceCode EMPTY = 0;
constexpr PieceCode KING = 1;
constexpr PieceCode QUEEN = 2;
constexpr PieceCode ROOK = 3;
constexpr PieceCode BISHOP = 4;
constexpr PieceCode KNIGHT = 5;
constexpr PieceCode PAWN = 6;

constexpr uint8_t NO_EN_PASSANT = 100;
constexpr int32_t MAX_MOVES_PER_PLY = EDITION_MAX_MOVES_PER_PLY;  // 200 (classic 250)
constexpr int32_t MAX_LIST_PLY = EDITION_MAX_LIST_PLY;    // move lists exist for plies 1..41 (classic 1..29)
constexpr int32_t MAX_TABLE_PLY = EDITION_MAX_TABLE_PLY;  // counts, en-passant entries, bounds: 1..44 (classic 1..29)
constexpr int32_t MAX_SEARCH_PLY = EDITION_MAX_SEARCH_PLY;  // the search never goes deeper
constexpr int32_t RECENT_PIECES = 8;

constexpr int32_t WHITE_SIDE = 1;  // side arguments of the engine
constexpr int32_t BLACK_SIDE = 0;

constexpr int32_t COUNT_CHECKMATE = -1;
constexpr int32_t COUNT_STALEMATE = -2;

// Five bytes: squares 1..8 and the search's order class 1..3. The first four
// bytes alone identify a move when moves are compared.
struct Move {
  int8_t fromFile;
  int8_t fromRank;
  int8_t toFile;
  int8_t toRank;
  int8_t orderClass;
};

// Order classes of the fifth byte: the generator gives each move one, and the
// search takes the moves in passes of rising class.
constexpr int32_t CLASS_WINNING_CAPTURE = 1;  // smaller captured code, or any promotion
constexpr int32_t CLASS_OTHER_CAPTURE = 2;    // equal or larger code, king captures, en passant
constexpr int32_t CLASS_QUIET = 3;            // to an empty square
// The classic edition's fifth byte of a move to an empty square; its other
// victim classes are piece kinds (2 queen .. 6 pawn, 1 for a king).
constexpr int32_t VICTIM_NONE = 7;

inline bool sameSquares(const Move& a, const Move& b) {
  return a.fromFile == b.fromFile && a.fromRank == b.fromRank && a.toFile == b.toFile && a.toRank == b.toRank;
}

struct Position {
  PieceCode board[64];                     // (file, rank) at 8 * (file - 1) + (rank - 1): a1, a2, ..., h8
  bool whiteToMove;                        // side to move
  int8_t whiteKingFile, whiteKingRank;     // cached square of the code 1 piece
  int8_t blackKingFile, blackKingRank;     // cached square of the code -1 piece
  uint8_t whiteKingMoved;                  // 1 once the white king has moved
  uint8_t blackKingMoved;
  uint8_t whiteRookA1Moved;                // 1 once a move started or ended on a1
  uint8_t blackRookA8Moved;
  uint8_t whiteRookH1Moved;
  uint8_t blackRookH8Moved;
  uint8_t enPassantFile[MAX_TABLE_PLY + 1];  // plies 1..44: file of a pawn just advanced two ranks, or NO_EN_PASSANT
  PieceCode recentPieces[RECENT_PIECES + 1]; // 1..8, newest at 1: pieces of the last non-pawn moves
  int32_t plyCounter;                      // half-moves played since the game began (30 after a setup)
};

extern KALTO_PER_THREAD Position position;  // the one game position (each solver thread has its own)

// moveList[ply][1..n] for plies 1..41; moveCount[ply] for plies 1..44.
extern KALTO_PER_THREAD Move moveList[MAX_LIST_PLY + 1][MAX_MOVES_PER_PLY + 1];
extern KALTO_PER_THREAD int32_t moveCount[MAX_TABLE_PLY + 1];

inline int32_t squareIndex(int32_t file, int32_t rank) { return 8 * (file - 1) + (rank - 1); }
inline PieceCode& boardAt(int32_t file, int32_t rank) { return position.board[squareIndex(file, rank)]; }
inline bool onBoard(int32_t file, int32_t rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }
// True for the thirteen codes -6..6.
inline bool isPieceCode(int32_t code) { return code >= -PAWN && code <= PAWN; }
// Kind 1..6 of a piece code of either colour; 0 for empty and for a byte
// that is no piece code, so that a table lookup by kind stays in range.
inline int32_t kindOf(int32_t piece) {
  const int32_t kind = piece < 0 ? -piece : piece;
  return kind <= PAWN ? kind : 0;
}

// Empties the board and sets the initial position with all its fields.
void setInitialPosition();
// Scans rank 1..8, file 1..8; a colour without a king keeps its old square.
void refreshKingSquares();
// Four characters and a terminating zero: "e2e4".
void moveText(const Move& move, char out[5]);
// What every move played in the game does to the position.
void applyPlayedMove(const Move& move, int32_t promotionKind);
// Rebuilds the derived state from the board and compares: true when each
// colour has exactly one king and the cached king squares name them.
bool kingSquaresConsistent();
