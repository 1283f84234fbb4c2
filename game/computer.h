// The computer's turn, the user's move, and playing a move in the game.
#pragma once
#include <cstdint>
#include "engine/position.h"

void ComputerTurn();
// The user's move: the entry of the move entry and, when it names a legal
// move, the snapshot, the promotion choice, the move played and logged.
// No flash, and the "Your" and "move" texts stay as they are.
void PlayHumanMove();
// Plays the move; returns the capture mark 'x' or '-'.
char ApplyMove(const Move& move, int32_t promotionPiece);
