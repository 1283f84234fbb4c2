// Link-time hooks of the classic root search for its front ends.
//
// Each program that links the classic engine chooses its hooks by the unit it
// links: the classic program's (classic/display/searchhooks_screen.cpp, the
// object library kalto_classic_screen_hooks), or both defined in one of its own files
// (kalto-classic-uci prints info lines). No library carries them, so a
// program with none or with two fails to link.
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
