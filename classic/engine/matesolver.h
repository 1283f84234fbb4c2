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

// Minimax over all moves of side at ply (already generated), without bounds,
// that sees only mates and stalemates; leafScore is every other leaf's value.
int16_t mateSearch(int32_t side, int32_t ply, int16_t leafScore);

// The two lines of the announcement: "Mate in " N ":" and the move's
// coordinates followed by "!".
void mateAnnouncementLines(const Move& move, int32_t mateMoves, FixedText& mateIn, FixedText& moveLine);
