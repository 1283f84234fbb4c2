// The takeback snapshot: the one position record of the run (its layout is
// in engine/record.h) and the takeback that returns to it.
#pragma once
#include <cstdint>
#include "engine/record.h"

extern uint8_t positionRecord[RECORD_SIZE];  // the one record of the run, all zero at start

// Copies the board, move number, en-passant entry, side to move, castling
// flags and move history into the record; the other bytes keep their values.
void TakeSnapshot();
// Copies the record back into the game state (board, history, move number,
// enPassantFile[1], side to move, castling flags), locates the kings and
// redraws all 64 squares. The record must be acceptable.
void RestoreSnapshot();
// The game goes on: the game-over flag cleared, " GAME", " OVER", the score
// and the best line erased in Black, the score text "book".
void ClearGameOverAndScore();
// Backspace: back to the snapshot, with the takeback note in the panel and
// the log; the game-over state ends and the score text becomes "book".
void Takeback();
