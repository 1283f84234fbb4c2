// Placeholder until the computer's turn lands.
#include "game/computer.h"
void ComputerTurn() {}
char ApplyMove(const Move& move, int32_t promotionPiece) { applyPlayedMove(move, promotionPiece); return '-'; }
