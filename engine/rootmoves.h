// The root moves a front end allows a search ("go searchmoves" of the UCI
// programs): both editions' root searches call limitRootMoves right after
// generating ply 1, so that the root table holds only the allowed moves and
// the rest of the search is as it is.
#pragma once
#include <cstdint>
#include "engine/position.h"

extern Move allowedRootMoves[MAX_MOVES_PER_PLY];  // by their squares; entries 0..allowedRootMoveCount-1
extern int32_t allowedRootMoveCount;              // 0..200; 0: every move

// Keeps in moveList[1] only the moves among allowedRootMoves, in their list
// order, and sets moveCount[1] to their number. Leaves the list as it is
// when nothing is allowed, when ply 1 has no move (checkmate, stalemate), or
// when none of the allowed moves is in it.
void limitRootMoves();
