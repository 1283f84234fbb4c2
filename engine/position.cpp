/*
 * Defines the game position and the move tables, sets up the starting board and plays moves on it
 * in place. applyPlayedMove updates the board, castling flags, en-passant entry, recent pieces and
 * turn, but leaves the cached king squares alone: after a king move the caller must set them, by
 * hand as perft does or through refreshKingSquares. It neither tests legality nor keeps undo data,
 * so a caller that wants the old position back must copy it first.
 */
#include "engine/position.h"

KALTO_PER_THREAD Position position;
KALTO_PER_THREAD Move moveList[MAX_LIST_PLY + 1][MAX_MOVES_PER_PLY + 1];
KALTO_PER_THREAD int32_t moveCount[MAX_TABLE_PLY + 1];

namespace {
constexpr PieceCode BACK_RANK[8] = {ROOK, KNIGHT, BISHOP, QUEEN, KING, BISHOP, KNIGHT, ROOK};
constexpr int32_t EN_PASSANT_RESET_PLIES = MAX_LIST_PLY;  // the plies a new game or position clears
}  // namespace

void setInitialPosition() {
  for (PieceCode& square : position.board) square = EMPTY;
  for (int32_t file = 1; file <= 8; ++file) {
    boardAt(file, 1) = BACK_RANK[file - 1];
    boardAt(file, 2) = PAWN;
    boardAt(file, 7) = -PAWN;
    // Negating an int8_t yields an int, hence the cast back; the queen's 2 becomes -2 on d8.
    boardAt(file, 8) = static_cast<PieceCode>(-BACK_RANK[file - 1]);
  }
  position.whiteToMove = true;
  position.whiteKingFile = 5;
  position.whiteKingRank = 1;
  position.blackKingFile = 5;
  position.blackKingRank = 8;
  position.whiteKingMoved = position.blackKingMoved = 0;
  position.whiteRookA1Moved = position.blackRookA8Moved = 0;
  position.whiteRookH1Moved = position.blackRookH8Moved = 0;
  for (int32_t ply = 1; ply <= EN_PASSANT_RESET_PLIES; ++ply) position.enPassantFile[ply] = NO_EN_PASSANT;
  position.plyCounter = 0;
  for (PieceCode& piece : position.recentPieces) piece = EMPTY;
}

// The scan does not stop at a find, so with several kings of a colour the one on the highest rank,
// then the highest file, is cached.
void refreshKingSquares() {
  for (int8_t rank = 1; rank <= 8; ++rank) {
    for (int8_t file = 1; file <= 8; ++file) {
      PieceCode piece = boardAt(file, rank);
      if (piece == KING) {
        position.whiteKingFile = file;
        position.whiteKingRank = rank;
      } else if (piece == -KING) {
        position.blackKingFile = file;
        position.blackKingRank = rank;
      }
    }
  }
}

// In ASCII 'a' is 97 and '1' is 49, so file 5, rank 2 gives "e2". The promotion piece is left out;
// perftEntryText writes it over the terminator.
void moveText(const Move& move, char out[5]) {
  out[0] = static_cast<char>(96 + move.fromFile);
  out[1] = static_cast<char>(48 + move.fromRank);
  out[2] = static_cast<char>(96 + move.toFile);
  out[3] = static_cast<char>(48 + move.toRank);
  out[4] = 0;
}

// promotionKind is a positive kind for both colours and is read only when a pawn reaches its last
// rank; perft passes 0 for other moves.
void applyPlayedMove(const Move& move, int32_t promotionKind) {
  const PieceCode piece = boardAt(move.fromFile, move.fromRank);
  // Must be read before step 4 overwrites the target: step 6 knows en passant by this square
  // having been empty. For e5 to d6 it then clears d5, the target's file on the starting rank.
  const PieceCode captured = boardAt(move.toFile, move.toRank);
  const int32_t kind = piece < 0 ? -piece : piece;

  // 1. Non-pawn moves enter the recent-pieces list.
  if (kind < PAWN) {
    // Runs from the oldest slot down, so each entry is copied before it is overwritten; the eighth
    // drops out.
    for (int32_t i = RECENT_PIECES; i > 1; --i) position.recentPieces[i] = position.recentPieces[i - 1];
    position.recentPieces[1] = piece;
  }
  // 2. Castling flags: the king itself, and any move touching a corner.
  if (piece == KING) position.whiteKingMoved = 1;
  if (piece == -KING) position.blackKingMoved = 1;
  // Arrivals count too, so a rook captured on its corner also loses its flag: a1 takes a8 sets
  // both a-file flags.
  auto touches = [&](int32_t file, int32_t rank) {
    return (move.fromFile == file && move.fromRank == rank) || (move.toFile == file && move.toRank == rank);
  };
  if (touches(1, 1)) position.whiteRookA1Moved = 1;
  if (touches(8, 1)) position.whiteRookH1Moved = 1;
  if (touches(1, 8)) position.blackRookA8Moved = 1;
  if (touches(8, 8)) position.blackRookH8Moved = 1;
  // 3. A king moving two files takes its rook along.
  if (kind == KING && (move.toFile - move.fromFile == 2 || move.fromFile - move.toFile == 2)) {
    // For e1 to g1 the rook goes from h1 to f1. Its corner flag is not set by this, as the king
    // touches no corner; the king's own flag records the move.
    if (move.toFile == 7) {
      boardAt(6, move.fromRank) = boardAt(8, move.fromRank);
      boardAt(8, move.fromRank) = EMPTY;
    } else if (move.toFile == 3) {
      boardAt(4, move.fromRank) = boardAt(1, move.fromRank);
      boardAt(1, move.fromRank) = EMPTY;
    }
  }
  // 4. The piece moves; a pawn on the last rank becomes the chosen kind.
  boardAt(move.fromFile, move.fromRank) = EMPTY;
  PieceCode arriving = piece;
  if (piece == PAWN && move.toRank == 8) arriving = static_cast<PieceCode>(promotionKind);
  if (piece == -PAWN && move.toRank == 1) arriving = static_cast<PieceCode>(-promotionKind);
  boardAt(move.toFile, move.toRank) = arriving;
  // 5. The en-passant entry of the game position.
  const int32_t rankStep = move.toRank - move.fromRank;
  // Written on every move, so an older entry lasts no longer than one reply. It always goes to
  // entry 1; perft copies it to ply + 1 and restores entry 1.
  position.enPassantFile[1] =
      (kind == PAWN && (rankStep == 2 || rankStep == -2)) ? static_cast<uint8_t>(move.fromFile) : NO_EN_PASSANT;
  // 6. A pawn changing file onto an empty square captured en passant.
  if (kind == PAWN && move.toFile != move.fromFile && captured == EMPTY) boardAt(move.toFile, move.fromRank) = EMPTY;
  // 7. The move is counted and the turn passes.
  ++position.plyCounter;
  position.whiteToMove = !position.whiteToMove;
}

bool kingSquaresConsistent() {
  int32_t whiteKings = 0, blackKings = 0;
  for (int32_t file = 1; file <= 8; ++file) {
    for (int32_t rank = 1; rank <= 8; ++rank) {
      if (boardAt(file, rank) == KING) ++whiteKings;
      if (boardAt(file, rank) == -KING) ++blackKings;
    }
  }
  // The onBoard tests must come before the boardAt reads: && stops at the first failure, so a
  // cached square out of range never indexes the board.
  return whiteKings == 1 && blackKings == 1 &&
         onBoard(position.whiteKingFile, position.whiteKingRank) &&
         onBoard(position.blackKingFile, position.blackKingRank) &&
         boardAt(position.whiteKingFile, position.whiteKingRank) == KING &&
         boardAt(position.blackKingFile, position.blackKingRank) == -KING;
}
