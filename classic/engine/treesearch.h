// What the classic searches below the root share with the mate-problem
// solver: the moves made in the tree and their undo, the running state of a
// line (the iteration depth, the generation count, the stop flag) and the
// work of every thousandth generation (the nodes text, the clock, the node
// limit and the key poll). The root search (search.h) and the solver
// (matesolver.h) both stand on this unit, so neither needs the other's
// internals.
#pragma once
#include <cstdint>
#include "engine/movegen_bitboard.h"
#include "engine/perthread.h"
#include "engine/position.h"

// Mate scores: the root move itself mates (ROOT_MATE_SCORE), or the move at
// ply D inside the search does (ROOT_MATE_SCORE + 1 - D); beyond
// MATE_THRESHOLD either way a score counts as a mate.
constexpr int16_t ROOT_MATE_SCORE = 10000;
constexpr int16_t CERTAIN_MATE = 9900;      // nothing can beat a mate beyond this

// The running state of a search, set up by every rootSearch. The count and
// stopSearch are each solver thread's own (engine/perthread.h); the rest
// only the main thread writes while solver threads run.
extern int16_t iterationDepth;              // last ply of the main search: 0, 1, 2 .. 20
extern KALTO_PER_THREAD int32_t nodeThousands;  // generations since the search started: thousands ...
extern KALTO_PER_THREAD int32_t nodeUnits;      // ... and units 0..999
extern int32_t timeLimitSeconds;            // the seconds per move, 30000 in mate-only mode
extern KALTO_PER_THREAD bool stopSearch;    // time is up or the space bar was pressed
// True only inside rootSearch: the generations of the game control count
// nodes but must neither draw, nor look at the clock, nor eat keys.
extern KALTO_PER_THREAD bool searchRunning;

// Limits for front ends other than the game (the classic program leaves
// them at their defaults).
extern int64_t searchNodeLimit;   // 0 = none; else stop at the first clock poll at or after this many
                                  // generations, once the time test applies (depth 2 on), as the clock would
extern bool ignoreClock;          // true: the clock never stops the search (node and depth limits do)

// Exact generations counted since the search started.
inline int64_t searchNodes() { return static_cast<int64_t>(nodeThousands) * 1000 + nodeUnits; }

// The search's clock starts now (timeLimitSeconds counts from here).
void startSearchClock();

// What making one move in the search changed, so that unmaking restores the
// board and the king squares byte for byte.
struct TreeUndo {
  PieceCode moving;        // piece on the from-square
  PieceCode captured;      // piece on the to-square
  bool enPassant;          // a pawn changed file onto an empty square
  PieceCode passedPawn;    // what stood on (toFile, fromRank) then
  int8_t rookFromFile;     // castling rook's files; 0 when the move is no castling
  int8_t rookToFile;
  PieceCode rookFromPiece; // what stood on the rook's squares before the move
  PieceCode rookToPiece;
  int8_t kingFile;         // the mover's cached king square before the move
  int8_t kingRank;
  FollowedSets sets;       // the generator's followed sets before the move
};

// Makes a generated move as the search does: the pawn taken en passant is
// removed, a castling rook moves along, a pawn on its last rank becomes a
// queen, a king updates its cached square, and the en-passant entry of
// nextPly is set (the from-file after a two-rank advance, else NO_EN_PASSANT).
void makeTreeMove(const Move& move, int32_t nextPly, TreeUndo& undo);
// What makeTreeMove(move, ...) would leave on the followed board, without
// making it: the followed sets, the mover's king square and the next ply's
// en-passant entry (for a look ahead; the sets only mean something while
// the board is followed).
struct TreeOutcome {
  FollowedSets sets;
  int8_t kingFile, kingRank;  // the mover's cached king square after the move
  uint8_t enPassantEntry;
};
void treeMoveOutcome(const Move& move, TreeOutcome& outcome);
void unmakeTreeMove(const Move& move, const TreeUndo& undo);
// What legalMoveVerdict(side, nextPly) gives after makeTreeMove(move,
// nextPly) and unmakeTreeMove: the same verdict, counted as one generation,
// with the board and king squares as on entry. With the replier's view of
// the position before the move (bitboardReplierView, taken once before the
// mover's moves; null where it is not taken) it decides from the view
// changed by the move, without writing the board bytes (the next ply's
// en-passant entry is set as the move sets it).
int32_t verdictAfterTreeMove(const ReplierView* view, const Move& move, int32_t side, int32_t nextPly);

// The clock, node limit and key poll of every thousandth generation, for a
// caller that waits instead of generating: may set stopSearch.
void watchClockAndKeys();
#if defined(KALTO_SOLVER_THREADS) || defined(KALTO_SOLVER_MEMORY)
// Adds generations made elsewhere (by solver threads) to the node count as
// if counted here, with the nodes text of every thousand passed. (Only the
// builds with solver threads and memory need these two; the DOS build would
// need a 64-bit division routine for them.)
void addSearchNodes(int64_t generations);
// Counts generations a search takes as known instead of making them: what
// searchTick does for each, with the work of a thousandth generation done
// once when one or more thousands are passed.
void countGenerations(int64_t generations);
#endif
// What searchTick does at every thousandth generation.
void thousandthGeneration();
constexpr int32_t UNITS_PER_THOUSAND = 1000;
// searchTick: 1. count the generation; 2. the rest happens once per
// thousand. Inline for the solver's last ply.
inline void countGeneration() {
  if (++nodeUnits < UNITS_PER_THOUSAND) return;
  nodeUnits = 0;
  ++nodeThousands;
  thousandthGeneration();
}

// The cheap part of verdictAfterTreeMove, inline for the solver's last ply:
// true, with the move's verdict 1 counted as one generation and the next
// ply's en-passant entry written, when the view's shortcut decides it;
// false with nothing done. A move of a piece other than a pawn that is no
// castling arrives as itself, takes what stands on its to-square and sets
// no en-passant entry, so the shortcut needs no more of the move. (The
// checks never take it here: verdictAfterTreeMove's way holds the shortcut
// to the made move too.)
inline bool quietVerdictAfterTreeMove(const ReplierView* view, const Move& move, int32_t nextPly) {
#if defined(KALTO_CHECKS)
  (void)view, (void)move, (void)nextPly;
  return false;
#else
  if (view == nullptr || nextPly > MAX_TABLE_PLY) return false;
  const int32_t ff = move.fromFile, tf = move.toFile;
  const int32_t from = squareIndex(ff, move.fromRank), to = squareIndex(tf, move.toRank);
  const int32_t kind = kindOf(position.board[from]);
  const bool castling = kind == KING && (tf - ff == 2 || ff - tf == 2);
  if (kind == PAWN || castling || !bitboardQuietMoveLeavesAMove(*view, from, to, kind, to)) return false;
  position.enPassantFile[nextPly] = NO_EN_PASSANT;
  countGeneration();
  return true;
#endif
}

#if defined(KALTO_SOLVER_THREADS)
// A solver thread's thousandth generation only asks whether the main thread
// has stopped the running parallel iteration.
extern KALTO_PER_THREAD bool solverThread;  // true on a solver thread, false on the main thread
// True once the main thread has stopped the running parallel iteration.
bool solverStopRequested();
// The main thread stops the solver threads (true) or lets a new parallel
// iteration run (false).
void requestSolverStop(bool stop);
#endif
