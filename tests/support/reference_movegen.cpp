// The oracle for the move generator, written from the rules rather than from
// the generator: every pair of from-square and to-square is judged by the
// piece's own rule, a pair that the rule allows is played on a copy of the
// board and kept when no enemy piece then reaches the mover's king, and the
// kept moves are put in list order by sorting them on the rank of their step
// in the piece's order table.
#include "support/reference_movegen.h"

#include <algorithm>
#include <cstdint>

Move referenceMoveList[MAX_LIST_PLY + 1][MAX_MOVES_PER_PLY + 1];
int32_t referenceMoveCount[MAX_TABLE_PLY + 1];

namespace {

// A board copy indexed [file][rank], both 1..8, with a border of zeros at
// 0 and 9 that no rule ever treats as a piece.
struct Board {
  PieceCode at[10][10];
};

Board copyOfPosition() {
  Board board{};
  for (int32_t file = 1; file <= 8; ++file)
    for (int32_t rank = 1; rank <= 8; ++rank) board.at[file][rank] = boardAt(file, rank);
  return board;
}

bool inside(int32_t file, int32_t rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }
int32_t sign(int32_t value) { return (value > 0) - (value < 0); }
int32_t absolute(int32_t value) { return value < 0 ? -value : value; }
bool belongsTo(PieceCode piece, bool white) { return white ? piece > 0 : piece < 0; }

// The squares strictly between two squares on one line are all empty.
bool pathClear(const Board& board, int32_t fromFile, int32_t fromRank, int32_t toFile, int32_t toRank) {
  const int32_t df = sign(toFile - fromFile), dr = sign(toRank - fromRank);
  for (int32_t f = fromFile + df, r = fromRank + dr; f != toFile || r != toRank; f += df, r += dr)
    if (board.at[f][r] != EMPTY) return false;
  return true;
}

// Whether the piece on (file, rank) attacks the target square, which may lie
// one square outside the board (a stale king square).
bool attacks(const Board& board, int32_t file, int32_t rank, int32_t targetFile, int32_t targetRank) {
  const PieceCode piece = board.at[file][rank];
  const int32_t df = targetFile - file, dr = targetRank - rank;
  const int32_t adf = absolute(df), adr = absolute(dr);
  if (adf == 0 && adr == 0) return false;
  switch (absolute(piece)) {
    case KING: return adf <= 1 && adr <= 1;
    case KNIGHT: return (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
    case PAWN: return adf == 1 && dr == (piece > 0 ? 1 : -1);
    case BISHOP: return adf == adr && pathClear(board, file, rank, targetFile, targetRank);
    case ROOK: return (adf == 0 || adr == 0) && pathClear(board, file, rank, targetFile, targetRank);
    case QUEEN: return (adf == adr || adf == 0 || adr == 0) && pathClear(board, file, rank, targetFile, targetRank);
    default: return false;
  }
}

// Whether any piece of the other colour attacks the square. A colour whose
// king square lies off the board has no king and is never in check.
bool squareAttacked(const Board& board, bool whiteKing, int32_t file, int32_t rank) {
  if (!inside(file, rank)) return false;
  for (int32_t f = 1; f <= 8; ++f)
    for (int32_t r = 1; r <= 8; ++r)
      if (board.at[f][r] != EMPTY && !belongsTo(board.at[f][r], whiteKing) && attacks(board, f, r, file, rank))
        return true;
  return false;
}

// The kinds of step a rule allows, in the order the list keeps them; each
// move's key is its kind times 8 plus its distance along a ray.
enum StepKind : int32_t {
  NOT_ALLOWED = -1,
  PAWN_CAPTURE_RIGHT = 0, PAWN_CAPTURE_LEFT, PAWN_STEP, PAWN_DOUBLE_STEP, PAWN_EN_PASSANT_RIGHT,
  PAWN_EN_PASSANT_LEFT,
};
// King steps as (file change, rank change) and the castling moves between them.
constexpr int32_t KING_ORDER[10][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {2, 0},
                                       {0, -1}, {0, 1}, {-1, 0}, {-2, 0}};
constexpr int32_t KNIGHT_ORDER[8][2] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
// Ray directions: the rook's four, then the bishop's four (a queen takes all
// eight in this order, a bishop only the last four).
constexpr int32_t RAY_ORDER[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int32_t RAY_KEY_BASE = 8;  // keys of ray moves: direction * 8 + distance

int32_t indexIn(const int32_t (*table)[2], int32_t entries, int32_t df, int32_t dr) {
  for (int32_t i = 0; i < entries; ++i)
    if (table[i][0] == df && table[i][1] == dr) return i;
  return NOT_ALLOWED;
}

struct Candidate {
  int32_t toFile, toRank;
  int32_t key;       // place in the piece's order
  bool enPassant;
  bool castling;
};

// The key of a move the piece's rule allows from (file, rank) to (toFile,
// toRank) on the board as it stands, castling aside; NOT_ALLOWED otherwise.
int32_t ruleKey(const Board& board, int32_t file, int32_t rank, int32_t toFile, int32_t toRank, int32_t ply,
                bool& enPassant) {
  enPassant = false;
  const PieceCode piece = board.at[file][rank];
  const bool white = piece > 0;
  const PieceCode target = board.at[toFile][toRank];
  const int32_t df = toFile - file, dr = toRank - rank;
  if (belongsTo(target, white)) return NOT_ALLOWED;
  switch (absolute(piece)) {
    case KNIGHT: return indexIn(KNIGHT_ORDER, 8, df, dr);
    case KING: {
      const int32_t step = indexIn(KING_ORDER, 10, df, dr);
      return absolute(df) == 2 ? NOT_ALLOWED : step;  // castling is judged on its own
    }
    case BISHOP:
    case ROOK:
    case QUEEN: {
      const int32_t distance = std::max(absolute(df), absolute(dr));
      if (distance == 0 || (df != 0 && dr != 0 && absolute(df) != absolute(dr))) return NOT_ALLOWED;
      const int32_t direction = indexIn(RAY_ORDER, 8, sign(df), sign(dr));
      const bool diagonal = direction >= 4;
      if (absolute(piece) == BISHOP && !diagonal) return NOT_ALLOWED;
      if (absolute(piece) == ROOK && diagonal) return NOT_ALLOWED;
      if (!pathClear(board, file, rank, toFile, toRank)) return NOT_ALLOWED;
      const int32_t order = absolute(piece) == BISHOP ? direction - 4 : direction;
      return order * RAY_KEY_BASE + distance;
    }
    case PAWN: {
      const int32_t forward = white ? 1 : -1;
      if (dr != forward && dr != 2 * forward) return NOT_ALLOWED;
      if (dr == 2 * forward) {
        const bool home = rank == (white ? 2 : 7);
        return home && df == 0 && target == EMPTY && board.at[file][rank + forward] == EMPTY ? PAWN_DOUBLE_STEP
                                                                                             : NOT_ALLOWED;
      }
      if (df == 0) return target == EMPTY ? PAWN_STEP : NOT_ALLOWED;
      if (absolute(df) != 1) return NOT_ALLOWED;
      if (target != EMPTY) return df > 0 ? PAWN_CAPTURE_RIGHT : PAWN_CAPTURE_LEFT;
      // En passant: from the fifth rank (Black: fourth) onto the ply's file,
      // past an enemy pawn that stands beside.
      const bool fifthRank = rank == (white ? 5 : 4);
      if (fifthRank && position.enPassantFile[ply] == toFile && board.at[toFile][rank] == -piece) {
        enPassant = true;
        return df > 0 ? PAWN_EN_PASSANT_RIGHT : PAWN_EN_PASSANT_LEFT;
      }
      return NOT_ALLOWED;
    }
    default: return NOT_ALLOWED;
  }
}

// Plays the candidate on a copy of the board and looks at the mover's king:
// the cached square, or the destination when a king of the mover moves.
bool leavesKingSafe(const Board& board, int32_t file, int32_t rank, const Candidate& c, int32_t kingFile,
                    int32_t kingRank) {
  Board after = board;
  const PieceCode piece = board.at[file][rank];
  const bool white = piece > 0;
  after.at[file][rank] = EMPTY;
  const bool lastRank = c.toRank == (white ? 8 : 1);
  after.at[c.toFile][c.toRank] = absolute(piece) == PAWN && lastRank ? static_cast<PieceCode>(white ? QUEEN : -QUEEN)
                                                                     : piece;
  if (c.enPassant) after.at[c.toFile][rank] = EMPTY;
  if (absolute(piece) == KING) {
    kingFile = c.toFile;
    kingRank = c.toRank;
    if (c.castling) {
      const int32_t rookFrom = c.toFile == 7 ? 8 : 1, rookTo = c.toFile == 7 ? 6 : 4;
      after.at[rookTo][rank] = after.at[rookFrom][rank];
      after.at[rookFrom][rank] = EMPTY;
    }
  }
  return !squareAttacked(after, white, kingFile, kingRank);
}

int8_t orderClassOf(PieceCode moving, PieceCode captured, const Candidate& c) {
  int8_t orderClass = 3;                                              // to an empty square
  if (captured != EMPTY) orderClass = absolute(captured) < absolute(moving) ? 1 : 2;
  if (c.enPassant) orderClass = 2;
  if (absolute(moving) == PAWN && (c.toRank == 8 || c.toRank == 1)) orderClass = 1;  // every promotion
  return orderClass;
}

// Castling towards the h-file (+1) or the a-file (-1): the king on its home
// square, neither it nor that rook moved, the rook on its corner, the squares
// between empty, the king not in check, and the one-file king step that way
// kept in the list just before.
bool castlingAllowed(const Board& board, bool white, int32_t file, int32_t rank, int32_t direction, bool inCheck,
                     bool oneStepKept) {
  const int32_t home = white ? 1 : 8;
  if (file != 5 || rank != home || inCheck || !oneStepKept) return false;
  const bool kingMoved = (white ? position.whiteKingMoved : position.blackKingMoved) != 0;
  const bool rookMoved =
      (direction > 0 ? (white ? position.whiteRookH1Moved : position.blackRookH8Moved)
                     : (white ? position.whiteRookA1Moved : position.blackRookA8Moved)) != 0;
  const int32_t corner = direction > 0 ? 8 : 1;
  if (kingMoved || rookMoved || board.at[corner][home] != (white ? ROOK : -ROOK)) return false;
  for (int32_t f = 5 + direction; f != corner; f += direction)
    if (board.at[f][home] != EMPTY) return false;
  return true;
}

}  // namespace

bool referenceIsKingAttacked(int32_t side) {
  const bool white = side == WHITE_SIDE;
  return squareAttacked(copyOfPosition(), white, white ? position.whiteKingFile : position.blackKingFile,
                        white ? position.whiteKingRank : position.blackKingRank);
}

void referenceGenerateMoves(int32_t side, int32_t ply) {
  const bool white = side == WHITE_SIDE;
  const Board board = copyOfPosition();
  const int32_t kingFile = white ? position.whiteKingFile : position.blackKingFile;
  const int32_t kingRank = white ? position.whiteKingRank : position.blackKingRank;
  const bool inCheck = referenceIsKingAttacked(side);
  int32_t& count = referenceMoveCount[ply];
  count = 0;
  // White's pieces from rank 8 down, Black's from rank 1 up; files a to h.
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t rank = white ? 8 - i : 1 + i;
    for (int32_t file = 1; file <= 8; ++file) {
      const PieceCode piece = board.at[file][rank];
      if (!belongsTo(piece, white)) continue;
      // Every to-square the rule allows, then those that keep the king safe,
      // in the piece's order.
      Candidate kept[64 + 2];
      int32_t keptCount = 0;
      for (int32_t toFile = 1; toFile <= 8; ++toFile) {
        for (int32_t toRank = 1; toRank <= 8; ++toRank) {
          Candidate c{toFile, toRank, NOT_ALLOWED, false, false};
          c.key = ruleKey(board, file, rank, toFile, toRank, ply, c.enPassant);
          if (c.key != NOT_ALLOWED && leavesKingSafe(board, file, rank, c, kingFile, kingRank)) kept[keptCount++] = c;
        }
      }
      if (absolute(piece) == KING) {
        for (int32_t direction : {+1, -1}) {
          bool oneStepKept = false;
          for (int32_t k = 0; k < keptCount; ++k)
            oneStepKept = oneStepKept || (kept[k].toFile == file + direction && kept[k].toRank == rank);
          Candidate c{file + 2 * direction, rank, indexIn(KING_ORDER, 10, 2 * direction, 0), false, true};
          if (castlingAllowed(board, white, file, rank, direction, inCheck, oneStepKept) &&
              leavesKingSafe(board, file, rank, c, kingFile, kingRank))
            kept[keptCount++] = c;
        }
      }
      std::stable_sort(kept, kept + keptCount, [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
      // The list holds the first 200 moves in this order.
      for (int32_t k = 0; k < keptCount && count < MAX_MOVES_PER_PLY; ++k) {
        Move& move = referenceMoveList[ply][++count];
        move.fromFile = static_cast<int8_t>(file);
        move.fromRank = static_cast<int8_t>(rank);
        move.toFile = static_cast<int8_t>(kept[k].toFile);
        move.toRank = static_cast<int8_t>(kept[k].toRank);
        move.orderClass = orderClassOf(piece, board.at[kept[k].toFile][kept[k].toRank], kept[k]);
      }
    }
  }
  if (count == 0) count = inCheck ? COUNT_CHECKMATE : COUNT_STALEMATE;
}
