// The user's move: cursor steering, from- and to-square, lookup in the
// legal moves, promotion choice. Playing the move is the game control's
// (PlayHumanMove).
#pragma once
#include <cstdint>
#include "engine/position.h"

// Steers the cursor until a from- and a to-square are chosen. True with the
// matching legal move of ply 1 in chosen; false when the pair is no legal
// move, after the from-square is redrawn and the cursor put back.
bool EnterHumanMove(Move& chosen);
int32_t ChoosePromotion();  // 2 queen, 3 rook, 4 bishop, 5 knight
