// Alpha-beta below the root and the one-ply capture search.
#pragma once
#include <cstdint>
#include "engine/position.h"

extern int32_t plyBest[MAX_TABLE_PLY + 1];            // best value so far per ply, side-to-move's view
extern Move killerFirst[MAX_LIST_PLY + 1];            // plies 2..41
extern Move killerSecond[MAX_LIST_PLY + 1];
extern Move expectedReply[MAX_MOVES_PER_PLY + 1];     // per root move 1..200
extern int32_t iterationDepth;                        // nominal depth 1..38
extern int32_t currentRootMove;                       // index in the ply-1 list
extern bool stopSearch;

int32_t searchPly(int32_t side, int32_t ply, int32_t extensions, int32_t quietMoves);
int32_t quiescence(int32_t side, int32_t ply);
