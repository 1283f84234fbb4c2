// The position editor, run inside StartGame(true) by SetUpPosition.
#pragma once

void RunPositionEditor();
// Fills the board with the random set-up (pawns on their home ranks, a
// shuffled back rank with bishops on both colours, Black mirroring White)
// and draws it; side to move and castling flags are the caller's.
void GenerateRandomPosition();
// Whether the side to move may have an en-passant capture: one of its pawns
// beside an enemy pawn that can just have advanced two squares.
bool EnPassantTestHolds();
