// Random play for the generator tests of both editions: legal moves picked
// at random (with random promotion pieces) as the game would play them,
// from the oracle's lists, so that both editions walk the same games.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/fen.h"
#include "engine/fixedtext.h"
#include "engine/position.h"
#include "platform/random.h"
#include "support/reference_movegen.h"

// Plays `games` games of at most `plies` plies each from the position of
// fen, the random generator seeded once with seed; check(game, ply) runs
// before every move. A game ends at mate, stalemate or the ply limit; the
// whole run ends at the first fatal failure.
template <typename Check>
void PlayRandomGames(const char* fen, uint64_t seed, int32_t games, int32_t plies, Check check) {
  SeedRandom(seed);
  for (int32_t game = 0; game < games; ++game) {
    FixedText error;
    ASSERT_TRUE(setPositionFromFen(fen, error)) << fen << ": " << error.c_str();
    for (int32_t ply = 0; ply < plies; ++ply) {
      check(game, ply);
      if (::testing::Test::HasFatalFailure()) return;
      const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
      referenceGenerateMoves(side, 1);
      if (referenceMoveCount[1] < 1) break;
      const Move move = referenceMoveList[1][1 + Random(referenceMoveCount[1])];
      applyPlayedMove(move, QUEEN + Random(4));
      refreshKingSquares();
    }
  }
}
