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

// What a tree move does to the board, read from the bytes before it is made.
struct TreeChange {
  int32_t from, to;        // board indices
  PieceCode moving;        // on the from-square
  PieceCode captured;      // on the to-square
  PieceCode arriving;      // on the to-square after: a pawn on its last rank arrives as a queen
  bool enPassant;          // a pawn changed file onto an empty square: the pawn beside it is taken
  int32_t passedSquare;    // (toFile, fromRank), where that pawn stands; else the to-square
  PieceCode passedPawn;    // what stands there
  int32_t rookFromFile;    // a king's two-file step moves its rook: 0 when the move is no castling
  int32_t rookToFile;
  uint8_t enPassantEntry;  // the next ply's entry: the from-file after a two-rank advance, else NO_EN_PASSANT
};

inline TreeChange treeChange(const Move& move) {
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  TreeChange c;
  c.from = squareIndex(ff, fr);
  c.to = squareIndex(tf, tr);
  c.moving = position.board[c.from];
  c.captured = position.board[c.to];
  c.arriving = c.moving;
  c.enPassant = false;
  c.passedSquare = c.to;
  c.passedPawn = EMPTY;
  c.rookFromFile = 0;
  c.rookToFile = 0;
  c.enPassantEntry = NO_EN_PASSANT;
  const int32_t kind = kindOf(c.moving);
  if (kind == PAWN) {
    c.enPassant = tf != ff && c.captured == EMPTY;
    if (c.enPassant) {
      c.passedSquare = squareIndex(tf, fr);
      c.passedPawn = position.board[c.passedSquare];
    }
    if (tr == 8 || tr == 1) c.arriving = static_cast<PieceCode>(c.moving > 0 ? QUEEN : -QUEEN);
    if (tr - fr == 2 || fr - tr == 2) c.enPassantEntry = static_cast<uint8_t>(ff);
  } else if (kind == KING && (tf - ff == 2 || ff - tf == 2)) {
    c.rookFromFile = tf > ff ? 8 : 1;
    c.rookToFile = tf > ff ? 6 : 4;
  }
  return c;
}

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
// false with nothing done (a castling moves a rook too: never here). (The
// checks never take it here: verdictAfterTreeMove's way holds the shortcut
// to the made move too.)
inline bool quietVerdictAfterTreeMove(const ReplierView* view, const Move& move, int32_t nextPly) {
#if defined(KALTO_CHECKS)
  (void)view, (void)move, (void)nextPly;
  return false;
#else
  if (view == nullptr || !view->decides || nextPly > MAX_TABLE_PLY) return false;
  const TreeChange c = treeChange(move);
  if (c.rookFromFile != 0 || !bitboardQuietMoveLeavesAMove(*view, c.from, c.to, kindOf(c.arriving), c.passedSquare))
    return false;
  position.enPassantFile[nextPly] = c.enPassantEntry;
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
