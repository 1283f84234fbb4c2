// Placeholder until the move generator lands.
#include "engine/movegen.h"
GeneratorContext generatorContext;
void generateMoves(int32_t, int32_t ply) { moveCount[ply] = COUNT_STALEMATE; }
bool isKingAttacked(int32_t) { return false; }
void addMove(int32_t, int32_t) {}
void trialMake(int32_t, int32_t) {}
void trialUnmake(int32_t, int32_t) {}
