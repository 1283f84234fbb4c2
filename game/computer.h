// The computer's turn, and playing a move in the game.
#pragma once
#include <cstdint>
#include "engine/position.h"
#include "game/playedmove.h"

void ComputerTurn();
