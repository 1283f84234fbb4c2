// The move generator in its literal form: each candidate made on the board,
// the king tested, and unmade. Tests compare the fast generator's lists
// with these, entry by entry and in order.
#pragma once
#include <cstdint>
#include "engine/movegen.h"
#include "engine/position.h"

// Filled by referenceGenerateMoves exactly as moveList and moveCount are by
// generateMoves.
extern Move referenceMoveList[MAX_LIST_PLY + 1][MAX_MOVES_PER_PLY + 1];
extern int32_t referenceMoveCount[MAX_TABLE_PLY + 1];

void referenceGenerateMoves(int32_t side, int32_t ply);
bool referenceIsKingAttacked(int32_t side);
void referenceAddMove(int32_t toFile, int32_t toRank);
void referenceTrialMake(int32_t toFile, int32_t toRank);
void referenceTrialUnmake(int32_t toFile, int32_t toRank);
