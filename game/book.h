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
// The book's reply, trusted only as far as the board agrees with it: false
// also when the reply is not among the legal moves of ply 1, which the
// caller has generated for the side to move (a loaded position whose
// history matches a line need not hold the pieces the line assumes).
bool BookMoveOnBoard(const char* moveHistory, Move& move);
void ReleaseBook();
// Text of a slot 1..BOOK_SLOTS in the current order.
const char* BookLine(int32_t slot);
