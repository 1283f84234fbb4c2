// Perft: counts the leaves of the legal-move tree of the game position, as
// the standard tables count them. Moves are made as played moves are (castling
// flags follow the game, a two-rank pawn advance sets the next ply's
// en-passant entry) and every promotion counts as four moves.
#pragma once
#include <cstdint>
#include "engine/position.h"

constexpr int32_t PERFT_MAX_DEPTH = MAX_SEARCH_PLY;  // plies 1..40 of the move tables
constexpr int32_t PERFT_PROMOTION_KINDS = 4;         // queen, rook, bishop, knight
constexpr int32_t PERFT_MAX_ROOT_ENTRIES = MAX_MOVES_PER_PLY * PERFT_PROMOTION_KINDS;

// A count may be stopped from outside: with perftPollsKeys set it polls the
// keyboard every PERFT_POLL_GENERATIONS generations and ends at the first
// key, with perftStopped set and the leaves counted so far.
extern bool perftPollsKeys;  // off by default; a UCI front end turns it on for "go perft"
extern bool perftStopped;    // the last count ended at a key: its figures are partial
constexpr int32_t PERFT_POLL_GENERATIONS = 1024;

// Leaves at the given depth (1..PERFT_MAX_DEPTH; 0 gives 1) for the side
// position.whiteToMove names. The position is exactly as before on return.
int64_t perft(int32_t depth);

// One root move of perftDivide; promotionKind is QUEEN..KNIGHT, or 0.
struct PerftRootEntry {
  Move move;
  int32_t promotionKind;
  int64_t nodes;
};
extern PerftRootEntry perftRootEntries[PERFT_MAX_ROOT_ENTRIES];  // filled by perftDivide

// As perft, and records each root move (each promotion piece separately)
// with its count in perftRootEntries; returns the number of entries. A
// stopped count records only the root moves it finished; total holds every
// leaf counted.
int32_t perftDivide(int32_t depth, int64_t& total);

// The move text of a root entry: "e2e4", or "e7e8q" for a promotion.
void perftEntryText(const PerftRootEntry& entry, char out[6]);
