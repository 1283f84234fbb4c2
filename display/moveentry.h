// The user's move: cursor steering, from- and to-square, lookup in the
// legal moves, promotion choice.
#pragma once
#include <cstdint>

void EnterHumanMove();
int32_t ChoosePromotion();  // 2 queen, 3 rook, 4 bishop, 5 knight
