// The mate-problem solver's search below the root and the texts of its
// announcement; the root of mate-only mode is the classic root search's
// (search.cpp), the announcement on the screen the classic display's
// (classic/display/mateannouncement.cpp).
#include "classic/engine/matesolver.h"

#include "classic/engine/treesearch.h"
#include "engine/fixedtext.h"
#include "engine/movegen.h"
#include "engine/scorebounds.h"

#if defined(KALTO_SOLVER_MEMORY)
#include <atomic>
#endif

bool mateOnly;  // mate-only mode of the root search; set by the editor's question
int32_t solverThreads = 1;  // threads of a mate-only iteration, 1..MAX_SOLVER_THREADS
bool solverRemembers = true;  // the memory is used where the build has it
uint32_t solverSearchNumber = 0;  // counts the root searches; the solver's memory holds one search's subtrees

namespace {

// The mover's value of a mate the replier suffers at ply + 1.
inline int16_t mateValue(bool white, int32_t ply) {
  return static_cast<int16_t>(white ? ROOT_MATE_SCORE + 1 - ply : ply - ROOT_MATE_SCORE - 1);
}

int16_t valueOfMadeMove(bool white, int32_t other, int32_t ply, int16_t leafScore);

}  // namespace

int16_t mateSearch(int32_t side, int32_t ply, int16_t leafScore) {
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
    int16_t value;
    if (lastPly) {
      // At the last ply only whether the replier can move, and whether it
      // is in check, matters: the generator may stop at its first legal
      // move, and the move need not be made on the board.
      const int32_t replies = verdictAfterTreeMove(lastPlyView, move, other, ply + 1);
      value = replies == COUNT_CHECKMATE ? mateValue(white, ply) : replies == COUNT_STALEMATE ? 0 : leafScore;
    } else {
      TreeUndo undo;
      makeTreeMove(move, ply + 1, undo);
      value = valueOfMadeMove(white, other, ply, leafScore);
      unmakeTreeMove(move, undo);
    }
    if (white ? value > best : value < best) best = value;
    // 3. Nothing beats a mate for the mover; the space bar ends it all.
    if ((white ? best > CERTAIN_MATE : best < -CERTAIN_MATE) || stopSearch) break;
  }
  return best;
}

namespace {

// The mover's value of the move just made at ply: the replier's moves
// generated at ply + 1 (one generation), then its mate, its stalemate or
// the minimax below.
int16_t searchMadeMove(bool white, int32_t other, int32_t ply, int16_t leafScore) {
  generateMoves(other, ply + 1);
  const int32_t replies = moveCount[ply + 1];
  if (replies == COUNT_CHECKMATE) return mateValue(white, ply);
  if (replies == COUNT_STALEMATE) return 0;
  return mateSearch(other, ply + 1, leafScore);
}

}  // namespace

#if defined(KALTO_SOLVER_MEMORY)
namespace {

// The solver's memory: for a position reached again by another order of
// the same moves, the value of the move that reached it and the generations
// it took (the replier's list and the subtree below), looked up before the
// list is generated again. Both are functions of the board, the king
// squares, the side to move, the en-passant entry of the ply, the ply, the
// iteration depth and the leaf score (castling rights do not change during
// a search, whose number is in the entry), so an entry that holds all of
// them stands for that position alone: a hash only chooses the slot, the
// whole position is compared. The
// board is held as the generator's followed sets, which stand for its 64
// bytes one to one while the board is followed (the solver follows it).
//
// One memory serves every solver thread: what a thread stores another may
// take, since an entry's numbers are the same whichever thread searched it.
// A thread holds an entry's busy word while it compares or writes it; one
// that finds the word held counts that look as a miss (and stores nothing),
// so no thread ever waits and no entry is ever read half written.
constexpr int32_t MEMORY_FIRST_PLY = 3;      // ply 2's subtrees are the root moves' own
constexpr int32_t MEMORY_SLOT_BITS = 20;     // 2^20 entries of one cache line: 64 MB
constexpr uint32_t MEMORY_SLOTS = 1u << MEMORY_SLOT_BITS;
constexpr int64_t MEMORY_MAX_GENERATIONS = 0xFFFFFFFF;  // a larger subtree is not kept
struct alignas(64) Remembered {
  uint32_t busy;                 // 1 while a thread compares or writes the rest (std::atomic_ref)
  uint32_t search;               // solverSearchNumber when stored, 0 for an empty slot
  uint64_t sets[FOLLOWED_SETS];  // the board: the followed sets
  int8_t kings[4];               // white file, rank, black file, rank
  uint8_t enPassant;
  int8_t side;
  int8_t ply;
  int8_t depth;
  int16_t leafScore;
  int16_t value;
  uint32_t generations;
};
static_assert(sizeof(Remembered) == 64, "one entry fills one cache line");
// Zero at the start (no entry), without a constructor to run: the pages
// of the table are only touched as entries are stored.
Remembered remembered[MEMORY_SLOTS];  // shared by the solver threads

// Takes the entry's busy word: false when another thread holds it.
inline bool takeEntry(Remembered& entry) {
  return std::atomic_ref<uint32_t>(entry.busy).exchange(1, std::memory_order_acquire) == 0;
}
inline void releaseEntry(Remembered& entry) { std::atomic_ref<uint32_t>(entry.busy).store(0, std::memory_order_release); }

// What an entry holds besides the board, in one word for the hash.
uint64_t subtreeWord(int32_t side, int32_t ply, int16_t leafScore) {
  return (static_cast<uint64_t>(side) << 56) ^ (static_cast<uint64_t>(ply) << 48) ^
         (static_cast<uint64_t>(static_cast<uint16_t>(leafScore)) << 32) ^
         (static_cast<uint64_t>(position.enPassantFile[ply]) << 24) ^ static_cast<uint64_t>(iterationDepth);
}

uint32_t slotOf(uint64_t word) {
  constexpr uint64_t MIX = 0x9E3779B97F4A7C15ULL;
  uint64_t hash = word;
  for (int32_t i = 0; i < FOLLOWED_SETS; ++i) {
    hash = (hash ^ followedSets.set[i]) * MIX;
    hash ^= hash >> 29;
  }
  return static_cast<uint32_t>(hash >> (64 - MEMORY_SLOT_BITS));
}

bool samePosition(const Remembered& entry, int32_t side, int32_t ply, int16_t leafScore) {
  return entry.search == solverSearchNumber && entry.side == side && entry.ply == ply &&
         entry.depth == iterationDepth && entry.leafScore == leafScore &&
         entry.enPassant == position.enPassantFile[ply] && entry.kings[0] == position.whiteKingFile &&
         entry.kings[1] == position.whiteKingRank && entry.kings[2] == position.blackKingFile &&
         entry.kings[3] == position.blackKingRank &&
         __builtin_memcmp(entry.sets, followedSets.set, sizeof entry.sets) == 0;
}

void remember(Remembered& entry, int32_t side, int32_t ply, int16_t leafScore, int16_t value, int64_t generations) {
  entry.search = solverSearchNumber;
  __builtin_memcpy(entry.sets, followedSets.set, sizeof entry.sets);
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
  entry.generations = static_cast<uint32_t>(generations);
}

}  // namespace
#endif

namespace {

int16_t valueOfMadeMove(bool white, int32_t other, int32_t ply, int16_t leafScore) {
#if defined(KALTO_SOLVER_MEMORY)
  // A position searched before stands for itself: its value, and its
  // generations (the replier's list and the subtree below) counted as if
  // made again. Nothing is taken once the search is stopping, nor where the
  // count would reach a node limit: the search then stops exactly where it
  // stops without the memory. An interrupted subtree is not kept.
  const int32_t next = ply + 1;
  if (next >= MEMORY_FIRST_PLY && solverRemembers && followingBoard && !stopSearch) {
    Remembered& entry = remembered[slotOf(subtreeWord(other, next, leafScore))];
    if (takeEntry(entry)) {
      const bool known = samePosition(entry, other, next, leafScore);
      const int16_t value = entry.value;
      const int64_t generations = entry.generations;
      releaseEntry(entry);
      if (known && (searchNodeLimit == 0 || searchNodes() + generations < searchNodeLimit)) {
        // The list's generation first, as generateMoves counts it.
        searchTick();
        countGenerations(generations - 1);
        return value;
      }
    }
    const int64_t before = searchNodes();
    const int16_t value = searchMadeMove(white, other, ply, leafScore);
    const int64_t generations = searchNodes() - before;
    // A mate or a stalemate (one generation) is not worth an entry.
    if (!stopSearch && generations > 1 && generations <= MEMORY_MAX_GENERATIONS &&
        takeEntry(entry)) {
      remember(entry, other, next, leafScore, value, generations);
      releaseEntry(entry);
    }
    return value;
  }
#endif
  return searchMadeMove(white, other, ply, leafScore);
}

}  // namespace

void mateAnnouncementLines(const Move& move, int32_t mateMoves, FixedText& mateIn, FixedText& moveLine) {
  mateIn.clear();
  mateIn.append("Mate in ").appendInt(mateMoves).append(':');
  char chars[5];
  moveText(move, chars);
  moveLine.clear();
  moveLine.append(chars).append('!');
}
