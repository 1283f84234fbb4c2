// Link-time hooks of the classic root search for its front ends.
//
// The engine library carries the classic program's definitions in
// searchhooks_screen.cpp, the only definitions in that file. A front end that
// wants other behaviour (kalto-classic-uci prints info lines) defines BOTH
// functions in one of its own object files; the linker then never pulls the
// library's member. Defining only one gives duplicate-symbol errors.
// The hooks must not change the position or the move tables; they may set
// stopSearch to end the search as the space bar does.
#pragma once
#include <cstdint>
#include "engine/position.h"

// Mate-only mode found that move (a root move) mates in mateMoves moves for
// the side to move. The program shows the announcement and waits for a key.
void announceMate(const Move& move, int32_t mateMoves);
// An iteration is complete and the root table sorted: moveList[1][1] is its
// best move, rootScore[1] its score (White's view), iterationDepth its depth.
void reportClassicIteration();
