// The computer's turn; the user's move and playing a move are in game/playedmove.h.
#pragma once
#include <cstdint>
#include "engine/position.h"
#include "game/playedmove.h"

void ComputerTurn();
