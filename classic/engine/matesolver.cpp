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
#if defined(__linux__)
#include <sys/mman.h>
#endif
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
#if defined(KALTO_SOLVER_MEMORY)
bool remembersAt(int32_t ply);
void prepareLookUp(const Move& move, int32_t side, int32_t ply, int16_t leafScore);
#endif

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
#if defined(KALTO_SOLVER_MEMORY)
  // Each move's entry is asked for while the move before it is searched.
  const bool lookAhead = !lastPly && remembersAt(ply + 1);
  if (lookAhead && n >= 1) prepareLookUp(moveList[ply][1], other, ply + 1, leafScore);
#endif
  for (int32_t i = 1; i <= n; ++i) {
    const Move move = moveList[ply][i];
#if defined(KALTO_SOLVER_MEMORY)
    if (lookAhead && i < n) prepareLookUp(moveList[ply][i + 1], other, ply + 1, leafScore);
#endif
    int16_t value;
    if (lastPly) {
      // At the last ply only whether the replier can move, and whether it
      // is in check, matters: the generator may stop at its first legal
      // move, and the move need not be made on the board.
      const int32_t replies =
          quietVerdictAfterTreeMove(lastPlyView, move, ply + 1) ? 1 : verdictAfterTreeMove(lastPlyView, move, other, ply + 1);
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
// whole position is compared. The board is held as the generator's followed sets, which stand for its
// 64 bytes one to one while the board is followed (the solver follows it):
// the white pieces' set and the three planes of the kinds, whose union is
// every piece, so the black set follows from them.
//
// One memory serves every solver thread: what a thread stores another may
// take, since an entry's numbers are the same whichever thread searched it.
// A thread holds an entry's busy word while it compares or writes the rest;
// one that finds the word held counts that look as a miss (and stores
// nothing), so no thread ever waits and no entry is ever read half written.
// (The first touch of an entry is that locked write: a page of the table
// comes into use written, never first as the zero page that every thread
// would then have to forget.) Each entry is asked for ahead, while the move
// before is searched, so that the locked word seldom waits for memory.
constexpr int32_t MEMORY_FIRST_PLY = 3;      // ply 2's subtrees are the root moves' own
constexpr int32_t MEMORY_SLOT_BITS = 20;     // 2^20 entries of one cache line: 64 MB
constexpr uint32_t MEMORY_SLOTS = 1u << MEMORY_SLOT_BITS;
// An iteration uses the first 2^usedSlotBits entries: a few times as many
// as the generations of the search so far (the next iteration stores a
// fraction of its generations, some hundred times those), so that a small
// search touches few pages of the table (each page first touched costs the
// kernel a fresh page). Written by the main thread before an iteration,
// only read during it.
constexpr int32_t MEMORY_FEWEST_SLOT_BITS = 14;
constexpr int32_t MEMORY_SLOTS_PER_GENERATION_BITS = 3;  // 2^3 slots per generation so far
int32_t usedSlotBits = MEMORY_SLOT_BITS;
constexpr int64_t MEMORY_MAX_GENERATIONS = 0xFFFFFFFF;  // a larger subtree is not kept
// An entry's words: the busy word, then the key (the board's four sets,
// the search and the king squares, the rest of the position with the
// value), then the generations.
enum : int32_t { BUSY_WORD, BOARD_WORD, SEARCH_WORD = BOARD_WORD + 4, POSITION_WORD, GENERATIONS_WORD, ENTRY_WORDS };
constexpr int32_t VALUE_SHIFT = 48;                        // the value's 16 bits in the position word
constexpr uint64_t VALUE_BITS = uint64_t{0xFFFF} << VALUE_SHIFT;
struct alignas(64) Remembered {
  uint64_t word[ENTRY_WORDS];  // the busy word through std::atomic_ref only, the rest while holding it
};
static_assert(sizeof(Remembered) == 64, "one entry fills one cache line");
// Zero at the start (no entry: search 0 never matches a board with kings),
// without a constructor to run: the pages of the table are only touched as
// entries are looked up.
Remembered remembered[MEMORY_SLOTS];  // shared by the solver threads

// Asks the kernel once to back the table with large pages: its entries are
// read at random all over it, and with small pages nearly every look-up
// would first miss the address cache. Only the whole large pages inside the
// table are asked for; the kernel may refuse, which changes no result.
// A small search does not ask: its few entries lie in a page or two, and a
// large page costs it the clearing of 2 MB on first touch.
constexpr int32_t MEMORY_LARGE_PAGE_SLOT_BITS = 17;  // from 2^17 entries (8 MB) in use
bool largePagesAdvised = false;  // the main thread has asked (once per process)
void adviseLargePages() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (largePagesAdvised) return;
  largePagesAdvised = true;
  constexpr uintptr_t LARGE_PAGE = uintptr_t{1} << 21;  // 2 MB, the x86 large page
  const uintptr_t start = (reinterpret_cast<uintptr_t>(&remembered[0]) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(&remembered[MEMORY_SLOTS]) & ~(LARGE_PAGE - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#endif
}

// Takes the entry's busy word: false when another thread holds it.
inline bool takeEntry(Remembered& entry) {
  return std::atomic_ref<uint64_t>(entry.word[BUSY_WORD]).exchange(1, std::memory_order_acquire) == 0;
}
inline void releaseEntry(Remembered& entry) {
  std::atomic_ref<uint64_t>(entry.word[BUSY_WORD]).store(0, std::memory_order_release);
}

// The key of the position at ply with side to move: the words an entry for
// it holds from BOARD_WORD to POSITION_WORD (the value's bits zero).
struct Key {
  uint64_t word[POSITION_WORD + 1];
};

// The key from the followed sets, the king squares and the ply's
// en-passant entry given.
Key keyFrom(const FollowedSets& sets, const int8_t kings[4], uint8_t enPassant, int32_t side, int32_t ply,
            int16_t leafScore) {
  Key key;
  key.word[BOARD_WORD] = sets.set[WHITE_SIDE];
  for (int32_t plane = 0; plane < 3; ++plane) key.word[BOARD_WORD + 1 + plane] = sets.set[2 + plane];
  key.word[SEARCH_WORD] = static_cast<uint64_t>(solverSearchNumber) | static_cast<uint64_t>(static_cast<uint8_t>(kings[0])) << 32 |
                          static_cast<uint64_t>(static_cast<uint8_t>(kings[1])) << 40 |
                          static_cast<uint64_t>(static_cast<uint8_t>(kings[2])) << 48 |
                          static_cast<uint64_t>(static_cast<uint8_t>(kings[3])) << 56;
  key.word[POSITION_WORD] = static_cast<uint64_t>(static_cast<uint16_t>(leafScore)) |
                            static_cast<uint64_t>(enPassant) << 16 |
                            static_cast<uint64_t>(static_cast<uint8_t>(side)) << 24 |
                            static_cast<uint64_t>(static_cast<uint8_t>(ply)) << 32 |
                            static_cast<uint64_t>(static_cast<uint8_t>(iterationDepth)) << 40;
  return key;
}

// The key of the position at ply with side to move.
Key keyOf(int32_t side, int32_t ply, int16_t leafScore) {
  const int8_t kings[4] = {position.whiteKingFile, position.whiteKingRank, position.blackKingFile, position.blackKingRank};
  return keyFrom(followedSets, kings, position.enPassantFile[ply], side, ply, leafScore);
}

uint32_t slotOf(const Key& key) {
  constexpr uint64_t MIX = 0x9E3779B97F4A7C15ULL;
  uint64_t hash = 0;
  for (int32_t i = BOARD_WORD; i <= POSITION_WORD; ++i) {
    hash = (hash ^ key.word[i]) * MIX;
    hash ^= hash >> 29;
  }
  return static_cast<uint32_t>(hash >> (64 - usedSlotBits));
}

// Whether positions at ply are looked up and kept.
bool remembersAt(int32_t ply) { return ply >= MEMORY_FIRST_PLY && solverRemembers && followingBoard; }

// Asks for the entry of the position after move (made at ply - 1 by the
// other side, side to move at ply) to be brought into the cache, so that
// the look up when the move is made finds it there. The look up begins by
// writing the entry's busy word, so on x86-64 the line is asked for to be
// written (prefetchw): it then comes without the copies other threads hold
// and the word is taken without a second wait. (A processor without the
// instruction treats it as no operation.)
void prepareLookUp(const Move& move, int32_t side, int32_t ply, int16_t leafScore) {
  TreeOutcome after;
  treeMoveOutcome(move, after);
  int8_t kings[4] = {position.whiteKingFile, position.whiteKingRank, position.blackKingFile, position.blackKingRank};
  const int32_t mover = side == WHITE_SIDE ? 2 : 0;  // the mover's king: the other side's
  kings[mover] = after.kingFile;
  kings[mover + 1] = after.kingRank;
  const Remembered& entry = remembered[slotOf(keyFrom(after.sets, kings, after.enPassantEntry, side, ply, leafScore))];
#if defined(__x86_64__)
  asm volatile("prefetchw %0" : : "m"(entry));
#else
  __builtin_prefetch(&entry);
#endif
}

// The value and generations of the entry when it holds key.
bool recall(Remembered& entry, const Key& key, int16_t& value, int64_t& generations) {
  if (!takeEntry(entry)) return false;
  uint64_t differ = (entry.word[POSITION_WORD] & ~VALUE_BITS) ^ key.word[POSITION_WORD];
  for (int32_t i = BOARD_WORD; i < POSITION_WORD; ++i) differ |= entry.word[i] ^ key.word[i];
  value = static_cast<int16_t>(static_cast<uint16_t>(entry.word[POSITION_WORD] >> VALUE_SHIFT));
  generations = static_cast<int64_t>(entry.word[GENERATIONS_WORD]);
  releaseEntry(entry);
  return differ == 0;
}

void remember(Remembered& entry, const Key& key, int16_t value, int64_t generations) {
  if (!takeEntry(entry)) return;
  for (int32_t i = BOARD_WORD; i < POSITION_WORD; ++i) entry.word[i] = key.word[i];
  entry.word[POSITION_WORD] = key.word[POSITION_WORD] | static_cast<uint64_t>(static_cast<uint16_t>(value)) << VALUE_SHIFT;
  entry.word[GENERATIONS_WORD] = static_cast<uint64_t>(generations);
  releaseEntry(entry);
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
  if (remembersAt(next) && !stopSearch) {
    const Key key = keyOf(other, next, leafScore);
    Remembered& entry = remembered[slotOf(key)];
    int16_t value;
    int64_t generations;
    if (recall(entry, key, value, generations) &&
        (searchNodeLimit == 0 || searchNodes() + generations < searchNodeLimit)) {
      // The list's generation first, as generateMoves counts it.
      searchTick();
      countGenerations(generations - 1);
      return value;
    }
    const int64_t before = searchNodes();
    value = searchMadeMove(white, other, ply, leafScore);
    generations = searchNodes() - before;
    // A mate or a stalemate (one generation) is not worth an entry.
    if (!stopSearch && generations > 1 && generations <= MEMORY_MAX_GENERATIONS) remember(entry, key, value, generations);
    return value;
  }
#endif
  return searchMadeMove(white, other, ply, leafScore);
}

}  // namespace

void sizeSolverMemory(int64_t generationsSoFar) {
#if defined(KALTO_SOLVER_MEMORY)
  int32_t bits = MEMORY_SLOTS_PER_GENERATION_BITS;
  while (generationsSoFar > 0 && bits < MEMORY_SLOT_BITS) {
    generationsSoFar >>= 1;
    ++bits;
  }
  usedSlotBits = bits < MEMORY_FEWEST_SLOT_BITS ? MEMORY_FEWEST_SLOT_BITS : bits;
  if (usedSlotBits >= MEMORY_LARGE_PAGE_SLOT_BITS) adviseLargePages();
#else
  (void)generationsSoFar;
#endif
}

void mateAnnouncementLines(const Move& move, int32_t mateMoves, FixedText& mateIn, FixedText& moveLine) {
  mateIn.clear();
  mateIn.append("Mate in ").appendInt(mateMoves).append(':');
  char chars[5];
  moveText(move, chars);
  moveLine.clear();
  moveLine.append(chars).append('!');
}
