// The opening book: 264 lines (the classic edition 308), shuffled before
// every game.
#pragma once
#include <cstdint>
#include "engine/position.h"
#include "game/book_lines.h"

void BuildBook();
void ShuffleBook();
// The reply of the last matching slot; false when no slot continues the history.
bool BookMove(const char* moveHistory, Move& move);
void ReleaseBook();
// Text of a slot 1..BOOK_SLOTS in the current order.
const char* BookLine(int32_t slot);
