// The user's move: cursor steering, from- and to-square, lookup in the
// legal moves, promotion choice. Playing the move is the game control's
// (PlayHumanMove).
#pragma once
#include <cstdint>
#include "engine/position.h"

constexpr int32_t NO_OPENING_KEY = -1;

// Steers the cursor until a from- and a to-square are chosen. True with the
// matching legal move of ply 1 in chosen; false when the pair is no legal
// move, after the from-square is redrawn and the cursor put back. The command
// loop opens the entry with openingKey (Enter or an arrow key's code): kalto
// gives that key no effect of its own; in the classic edition it already
// steers the cursor, or (Enter) selects the from-square.
bool EnterHumanMove(Move& chosen, int32_t openingKey = NO_OPENING_KEY);
// The promotion choice: 2 queen, 3 rook, 4 bishop, 5 knight. kalto asks in
// the left column and erases its prompt; the classic edition asks inside the
// destination square under the cursor, whose redraw removes the prompt.
int32_t ChoosePromotion();
