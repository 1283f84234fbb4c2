// The mate-problem solver's search below the root and the texts of its
// announcement; the root of mate-only mode is the classic root search's
// (search.cpp), the announcement on the screen the classic display's
// (classic/display/mateannouncement.cpp).
#include "classic/engine/matesolver.h"

#include "classic/engine/treesearch.h"
#include "engine/fixedtext.h"
#include "engine/movegen.h"
#include "engine/scorebounds.h"

bool mateOnly;  // mate-only mode of the root search; set by the editor's question
int32_t solverThreads = 1;  // threads of a mate-only iteration, 1..MAX_SOLVER_THREADS
bool solverRemembers = true;  // the memory is used where the build has it
uint32_t solverSearchNumber = 0;  // counts the root searches; the solver's memory holds one search's subtrees

// mateSearch without its memory.
static int16_t searchMates(int32_t side, int32_t ply, int16_t leafScore) {
  // 1. The mover starts from its worst; 2. every move, valued by the
  // replier's mate or stalemate, the leaf score at the last ply, or the
  // minimax below; 3. the loop ends early at a certain mate or a stop.
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  // 1. The mover starts from its worst.
  int16_t best = white ? -SCORE_INFINITY : SCORE_INFINITY;
  // 2. Every move in generation order; at the last ply the replier's view
  //    of the board before them is taken once.
  const int32_t n = moveCount[ply];
  const bool lastPly = ply >= iterationDepth || ply + 1 >= MAX_LIST_PLY;
  ReplierView view;
  const ReplierView* lastPlyView = lastPly && bitboardReplierView(other, view) ? &view : nullptr;
  for (int32_t i = 1; i <= n; ++i) {
    const Move move = moveList[ply][i];
    // At the last ply only whether the replier can move, and whether it is
    // in check, matters: the generator may stop at its first legal move,
    // and the move need not be made on the board.
    int32_t replies;
    TreeUndo undo;
    if (lastPly) {
      replies = verdictAfterTreeMove(lastPlyView, move, other, ply + 1);
    } else {
      makeTreeMove(move, ply + 1, undo);
      generateMoves(other, ply + 1);
      replies = moveCount[ply + 1];
    }
    int16_t value = leafScore;
    if (replies == COUNT_CHECKMATE)
      value = static_cast<int16_t>(white ? ROOT_MATE_SCORE + 1 - ply : ply - ROOT_MATE_SCORE - 1);
    else if (replies == COUNT_STALEMATE)
      value = 0;
    else if (!lastPly)
      value = mateSearch(other, ply + 1, leafScore);
    if (!lastPly) unmakeTreeMove(move, undo);
    if (white ? value > best : value < best) best = value;
    // 3. Nothing beats a mate for the mover; the space bar ends it all.
    if ((white ? best > CERTAIN_MATE : best < -CERTAIN_MATE) || stopSearch) break;
  }
  return best;
}

#if defined(KALTO_SOLVER_MEMORY)
namespace {

// The solver's memory: the value and the generations of searched subtrees,
// for positions reached again by another order of the same moves. Both are
// functions of the board, the king squares, the side to move, the
// en-passant entry of the ply, the ply, the iteration depth and the leaf
// score (castling rights do not change during a search, whose number is in
// the entry), so an entry that holds all of them stands for that subtree
// alone: a hash only chooses the slot, the whole position is compared.
constexpr int32_t MEMORY_FIRST_PLY = 3;      // ply 2's subtrees are the root moves' own
constexpr int32_t MEMORY_SLOT_BITS = 14;
constexpr uint32_t MEMORY_SLOTS = 1u << MEMORY_SLOT_BITS;
struct Remembered {
  uint64_t hash;
  uint32_t search;       // solverSearchNumber when stored, 0 for an empty slot
  PieceCode board[64];
  int8_t kings[4];       // white file, rank, black file, rank
  uint8_t enPassant;
  int8_t side;
  int8_t ply;
  int8_t depth;
  int16_t leafScore;
  int16_t value;
  int64_t generations;
};
KALTO_PER_THREAD Remembered remembered[MEMORY_SLOTS];  // each thread's own

uint64_t positionHash(int32_t side, int32_t ply, int16_t leafScore) {
  constexpr uint64_t MIX = 0x9E3779B97F4A7C15ULL;
  uint64_t hash = (static_cast<uint64_t>(side) << 56) ^ (static_cast<uint64_t>(ply) << 48) ^
                  (static_cast<uint64_t>(static_cast<uint16_t>(leafScore)) << 32) ^
                  (static_cast<uint64_t>(position.enPassantFile[ply]) << 24) ^ static_cast<uint64_t>(iterationDepth);
  for (int32_t i = 0; i < 64; i += 8) {
    uint64_t word;
    __builtin_memcpy(&word, position.board + i, sizeof word);
    hash = (hash ^ word) * MIX;
    hash ^= hash >> 29;
  }
  return hash;
}

bool samePosition(const Remembered& entry, uint64_t hash, int32_t side, int32_t ply, int16_t leafScore) {
  return entry.hash == hash && entry.search == solverSearchNumber && entry.side == side && entry.ply == ply &&
         entry.depth == iterationDepth && entry.leafScore == leafScore &&
         entry.enPassant == position.enPassantFile[ply] && entry.kings[0] == position.whiteKingFile &&
         entry.kings[1] == position.whiteKingRank && entry.kings[2] == position.blackKingFile &&
         entry.kings[3] == position.blackKingRank && __builtin_memcmp(entry.board, position.board, 64) == 0;
}

}  // namespace
#endif

int16_t mateSearch(int32_t side, int32_t ply, int16_t leafScore) {
#if defined(KALTO_SOLVER_MEMORY)
  // A subtree searched before stands for itself: its value, and its
  // generations counted as if made again. One interrupted is not kept.
  if (ply >= MEMORY_FIRST_PLY && solverRemembers) {
    const uint64_t hash = positionHash(side, ply, leafScore);
    Remembered& entry = remembered[hash & (MEMORY_SLOTS - 1)];
    if (samePosition(entry, hash, side, ply, leafScore)) {
      countGenerations(entry.generations);
      return entry.value;
    }
    const int64_t before = searchNodes();
    const int16_t value = searchMates(side, ply, leafScore);
    if (!stopSearch) {
      entry.hash = hash;
      entry.search = solverSearchNumber;
      __builtin_memcpy(entry.board, position.board, 64);
      entry.kings[0] = position.whiteKingFile;
      entry.kings[1] = position.whiteKingRank;
      entry.kings[2] = position.blackKingFile;
      entry.kings[3] = position.blackKingRank;
      entry.enPassant = position.enPassantFile[ply];
      entry.side = static_cast<int8_t>(side);
      entry.ply = static_cast<int8_t>(ply);
      entry.depth = static_cast<int8_t>(iterationDepth);
      entry.leafScore = leafScore;
      entry.value = value;
      entry.generations = searchNodes() - before;
    }
    return value;
  }
#endif
  return searchMates(side, ply, leafScore);
}

void mateAnnouncementLines(const Move& move, int32_t mateMoves, FixedText& mateIn, FixedText& moveLine) {
  mateIn.clear();
  mateIn.append("Mate in ").appendInt(mateMoves).append(':');
  char chars[5];
  moveText(move, chars);
  moveLine.clear();
  moveLine.append(chars).append('!');
}
