#include "engine/perft.h"

#include "engine/consistency.h"
#include "engine/movegen.h"
#include "engine/movegen_bitboard.h"
#include "platform/console.h"

PerftRootEntry perftRootEntries[PERFT_MAX_ROOT_ENTRIES];
bool perftPollsKeys = false;  // the count polls the keyboard and stops at a key
bool perftStopped = false;    // the last count was stopped by a key

namespace {

int32_t generationsToPoll = PERFT_POLL_GENERATIONS;  // 1..PERFT_POLL_GENERATIONS: until the next poll

// True once the count must end: a key came at one of the polls.
inline bool stopping() {
  if (perftStopped) return true;
  if (!perftPollsKeys || --generationsToPoll > 0) return false;
  generationsToPoll = PERFT_POLL_GENERATIONS;
  if (KeyPressed()) {
    ReadKey();
    perftStopped = true;
  }
  return perftStopped;
}

constexpr int32_t PROMOTION_ORDER[PERFT_PROMOTION_KINDS] = {QUEEN, ROOK, BISHOP, KNIGHT};

inline bool isPromotion(const Move& move) {
  const PieceCode piece = boardAt(move.fromFile, move.fromRank);
  return (piece == PAWN && move.toRank == 8) || (piece == -PAWN && move.toRank == 1);
}

// Plays the move at ply as the game would, but writes the en-passant entry
// of ply + 1 instead of the game's entry 1, and keeps the king squares.
void makeMove(const Move& move, int32_t promotionKind, int32_t ply) {
  const uint8_t gameEntry = position.enPassantFile[1];
  const PieceCode piece = boardAt(move.fromFile, move.fromRank);
  applyPlayedMove(move, promotionKind);
  position.enPassantFile[ply + 1] = position.enPassantFile[1];
  position.enPassantFile[1] = gameEntry;
  if (piece == KING) {
    position.whiteKingFile = move.toFile;
    position.whiteKingRank = move.toRank;
  } else if (piece == -KING) {
    position.blackKingFile = move.toFile;
    position.blackKingRank = move.toRank;
  }
}

int64_t countBelow(int32_t side, int32_t ply, int32_t depth);

// Leaves below one move (each promotion piece separately when kind != 0).
int64_t countMove(const Move& move, int32_t promotionKind, int32_t side, int32_t ply, int32_t depth) {
  const Position saved = position;
  makeMove(move, promotionKind, ply);
  const int64_t nodes = countBelow(side == WHITE_SIDE ? BLACK_SIDE : WHITE_SIDE, ply + 1, depth - 1);
  position = saved;
  return nodes;
}

// The leaves one ply below: the list of ply, a promotion standing for four.
int64_t listLeaves(int32_t side, int32_t ply) {
  generateMoves(side, ply);
  const int32_t count = moveCount[ply];
  if (count <= 0) return 0;
  int64_t leaves = count;
  // Only a pawn one rank before its last can promote: most lists need no scan.
  const PieceCode pawn = side == WHITE_SIDE ? PAWN : -PAWN;
  const int32_t rankBeforeLast = side == WHITE_SIDE ? 7 : 2;
  bool promotionPossible = false;
  for (int32_t file = 1; file <= 8; ++file) promotionPossible |= boardAt(file, rankBeforeLast) == pawn;
  if (!promotionPossible) return leaves;
  const int8_t lastRank = side == WHITE_SIDE ? 8 : 1;
  for (int32_t i = 1; i <= count; ++i) {
    const Move& move = moveList[ply][i];
    if (move.toRank == lastRank && isPromotion(move)) leaves += PERFT_PROMOTION_KINDS - 1;
  }
  return leaves;
}

int64_t countBelow(int32_t side, int32_t ply, int32_t depth) {
  if (depth == 0) return 1;
  if (stopping()) return 0;
  // Bulk count at the last ply. Below the root the moves are only counted,
  // not listed, where the bitboard path takes the position and the list
  // would not reach its cap; the generation is still counted as one. The
  // root's list is always made, for whoever reads it after the count.
  if (depth == 1) {
    int32_t moves = 0, promotions = 0;
    if (ply > 1 && bitboardCountMoves(side, ply, moves, promotions) && moves < MAX_MOVES_PER_PLY) {
      const int64_t leaves = moves + static_cast<int64_t>(promotions) * (PERFT_PROMOTION_KINDS - 1);
      KALTO_CHECK(listLeaves(side, ply) == leaves);
      searchTick();
      return leaves;
    }
    return listLeaves(side, ply);
  }
  generateMoves(side, ply);
  const int32_t count = moveCount[ply];
  if (count <= 0) return 0;
  int64_t leaves = 0;
  for (int32_t i = 1; i <= count && !perftStopped; ++i) {
    const Move move = moveList[ply][i];
    if (isPromotion(move)) {
      for (int32_t kind : PROMOTION_ORDER) leaves += countMove(move, kind, side, ply, depth);
    } else {
      leaves += countMove(move, 0, side, ply, depth);
    }
  }
  return leaves;
}

inline int32_t sideToMove() { return position.whiteToMove ? WHITE_SIDE : BLACK_SIDE; }

}  // namespace

int64_t perft(int32_t depth) {
  perftStopped = false;
  if (depth < 0 || depth > PERFT_MAX_DEPTH) return 0;
  return countBelow(sideToMove(), 1, depth);
}

int32_t perftDivide(int32_t depth, int64_t& total) {
  total = 0;
  perftStopped = false;
  if (depth < 1 || depth > PERFT_MAX_DEPTH) return 0;
  const int32_t side = sideToMove();
  generateMoves(side, 1);
  int32_t entries = 0;
  for (int32_t i = 1; i <= moveCount[1]; ++i) {
    const Move move = moveList[1][i];
    const bool promotion = isPromotion(move);
    for (int32_t k = 0; k < (promotion ? PERFT_PROMOTION_KINDS : 1) && !perftStopped; ++k) {
      PerftRootEntry& entry = perftRootEntries[entries];
      entry.move = move;
      entry.promotionKind = promotion ? PROMOTION_ORDER[k] : 0;
      entry.nodes = countMove(move, entry.promotionKind, side, 1, depth);
      total += entry.nodes;
      if (!perftStopped) ++entries;
    }
  }
  return entries;
}

void perftEntryText(const PerftRootEntry& entry, char out[6]) {
  moveText(entry.move, out);
  constexpr char LETTERS[] = "  qrbn";  // indexed by QUEEN..KNIGHT
  if (entry.promotionKind >= QUEEN && entry.promotionKind <= KNIGHT) {
    out[4] = LETTERS[entry.promotionKind];
    out[5] = 0;
  }
}
