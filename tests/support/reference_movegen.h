// The oracle for the move generator, written from the rules of legal moves
// and of the list order rather than from the generator: every pair of squares
// judged by the piece's rule, legality by playing the move on a copy of the
// board and looking for any enemy piece that reaches the king. Tests compare
// the generator's lists with these, entry by entry and in order.
#pragma once
#include <cstdint>
#include "engine/movegen.h"
#include "engine/position.h"

// Filled by referenceGenerateMoves exactly as moveList and moveCount are by
// generateMoves; the game position is only read.
extern Move referenceMoveList[MAX_LIST_PLY + 1][MAX_MOVES_PER_PLY + 1];
extern int32_t referenceMoveCount[MAX_TABLE_PLY + 1];

void referenceGenerateMoves(int32_t side, int32_t ply);
// Whether an enemy piece reaches the side's cached king square; a square off
// the board is no king and never attacked.
bool referenceIsKingAttacked(int32_t side);
