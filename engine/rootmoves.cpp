/*
 * Filters the generated ply-1 list in place, counting the matches first so that a list without any
 * stays untouched.
 */
#include "engine/rootmoves.h"

Move allowedRootMoves[MAX_MOVES_PER_PLY];  // by their squares; entries 0..allowedRootMoveCount-1
int32_t allowedRootMoveCount = 0;          // 0..200; 0: every move

namespace {

bool allowed(const Move& move) {
  for (int32_t i = 0; i < allowedRootMoveCount; ++i)
    if (sameSquares(allowedRootMoves[i], move)) return true;
  return false;
}

}  // namespace

void limitRootMoves() {
  const int32_t n = moveCount[1];
  if (allowedRootMoveCount == 0 || n < 1) return;
  int32_t kept = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (allowed(moveList[1][i])) ++kept;
  if (kept == 0) return;
  kept = 0;
  // kept never passes i, so each write lands on an entry already tested: matches at 2 and 5 move
  // to 1 and 2.
  for (int32_t i = 1; i <= n; ++i)
    if (allowed(moveList[1][i])) moveList[1][++kept] = moveList[1][i];
  moveCount[1] = kept;
}
