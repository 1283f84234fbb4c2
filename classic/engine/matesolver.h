// The mate-problem solver: the root search's mate-only branch. It deepens
// by whole moves of the side to move (depths 1, 3 .. 19), sees only mates
// and stalemates below the root, announces every first move that mates in
// the smallest number of moves found, and has no time limit but the space bar.
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"
#include "engine/position.h"

extern bool mateOnly;  // set by the editor's question; cleared at a new game and at every setup start

constexpr int32_t MATE_ONLY_SECONDS = 30000;      // the time limit in mate-only mode

// Threads that search the root moves of a mate-only iteration: 1 (the
// default: the main thread alone) to MAX_SOLVER_THREADS. Set by the front
// ends (--threads, the UCI option Threads); builds without solver threads
// (DOS, the browser) keep 1 whatever it says. Every line, count and move is
// the same for any number.
extern int32_t solverThreads;
constexpr int32_t MAX_SOLVER_THREADS = 64;
// The root searches so far (the solver's memory holds one search's subtrees).
extern uint32_t solverSearchNumber;
// True (default): the solver takes the subtrees of positions it has searched
// before in the same iteration from its memory (Linux builds; the result and
// every count are the same either way). False searches them again.
extern bool solverRemembers;

#if defined(KALTO_SOLVER_THREADS)
// Ownership with solver threads: the position, the move tables, the
// generator's state, evalScore, the node count, stopSearch and searchRunning
// are per thread (engine/perthread.h); everything else of the engine is the
// main thread's, which writes none of it while solver threads run, and they
// only read it. The main thread alone draws, reads keys and the clock, and
// announces.
// One mate-only iteration (the root table's n moves, white: White to move)
// with solverThreads threads: every root move's score, its generations and
// its announcement taken in table order, as the one-thread loop of the root
// search makes them. False when the space bar or the clock stopped it: the
// moves before the first unfinished one keep their new scores, that one and
// the later ones their previous scores, and stopSearch is set.
bool searchRootMovesInParallel(bool white, int32_t n);
#endif

// Before each mate-only iteration: how much of its memory the solver uses,
// from the generations of the search so far (every count and result is the
// same whatever it uses).
void sizeSolverMemory(int64_t generationsSoFar);

// Minimax over all moves of side at ply (already generated), without bounds,
// that sees only mates and stalemates; leafScore is every other leaf's value.
int16_t mateSearch(int32_t side, int32_t ply, int16_t leafScore);

// The two lines of the announcement: "Mate in " N ":" and the move's
// coordinates followed by "!".
void mateAnnouncementLines(const Move& move, int32_t mateMoves, FixedText& mateIn, FixedText& moveLine);
