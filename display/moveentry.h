// The user's move: cursor steering, from- and to-square, lookup in the
// legal moves, promotion choice.
#pragma once
#include <cstdint>

constexpr int32_t NO_OPENING_KEY = -1;

// The entry the command loop opens with openingKey (Enter or an arrow key's
// code). kalto gives that key no effect of its own; in the classic edition
// it already steers the cursor, or (Enter) selects the from-square.
void EnterHumanMove(int32_t openingKey = NO_OPENING_KEY);
// The promotion choice: 2 queen, 3 rook, 4 bishop, 5 knight. kalto asks in
// the left column and erases its prompt; the classic edition asks inside the
// destination square under the cursor, whose redraw removes the prompt.
int32_t ChoosePromotion();
