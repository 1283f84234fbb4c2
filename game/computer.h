// The computer's turn, and playing a move in the game.
#pragma once
#include <cstdint>
#include "engine/position.h"

void ComputerTurn();
// Plays the move; returns the capture mark 'x' or '-'.
char ApplyMove(const Move& move, int32_t promotionPiece);
