// Shared fixture pieces of the evaluation, tree-search and root-search tests:
// positions from FEN, a snapshot of everything a search must give back, and
// a headless start with a fixed seed.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/chess_text.h"

namespace searchtest {

// Finds a move in a generated list by its squares; 0 when it is not there.
inline int32_t findInList(int32_t ply, const char* text) {
  const Move wanted = parseMove(text);
  for (int32_t i = 1; i <= moveCount[ply]; ++i)
    if (sameSquares(moveList[ply][i], wanted)) return i;
  return 0;
}

// Everything a search must leave exactly as it found it.
struct GameState {
  Position position;
  explicit GameState() { std::memcpy(&position, &::position, sizeof position); }
  void expectRestored() const {
    EXPECT_EQ(0, std::memcmp(position.board, ::position.board, sizeof position.board)) << "board changed";
    EXPECT_EQ(position.whiteKingFile, ::position.whiteKingFile);
    EXPECT_EQ(position.whiteKingRank, ::position.whiteKingRank);
    EXPECT_EQ(position.blackKingFile, ::position.blackKingFile);
    EXPECT_EQ(position.blackKingRank, ::position.blackKingRank);
    EXPECT_EQ(position.enPassantFile[1], ::position.enPassantFile[1]);
    EXPECT_EQ(position.whiteKingMoved, ::position.whiteKingMoved);
    EXPECT_EQ(position.blackKingMoved, ::position.blackKingMoved);
    EXPECT_EQ(position.whiteRookA1Moved, ::position.whiteRookA1Moved);
    EXPECT_EQ(position.whiteRookH1Moved, ::position.whiteRookH1Moved);
    EXPECT_EQ(position.blackRookA8Moved, ::position.blackRookA8Moved);
    EXPECT_EQ(position.blackRookH8Moved, ::position.blackRookH8Moved);
    EXPECT_EQ(0, std::memcmp(position.recentPieces, ::position.recentPieces, sizeof position.recentPieces));
    EXPECT_EQ(position.plyCounter, ::position.plyCounter);
    EXPECT_EQ(position.whiteToMove, ::position.whiteToMove);
  }
};

// A repeatable start: keys, virtual clock (10 ms a reading), picture and
// random generator reset; engine settings at the game's defaults.
inline void resetEngineWorld(uint64_t seed = 1) {
  HeadlessReset();
  SeedRandom(seed);
  showThinking = false;
  analysisMode = false;
  rootRandomness = 4;
  searchNodeLimit = 0;
  searchDepthLimit = 0;
  forgetSearchMemory();
  for (FixedText* text : {&nodesText, &currentMoveText, &rootCountText, &bestLineText, &scoreText, &replyText})
    text->clear();
}

struct SearchResult {
  Move move;
  int32_t score;
  std::string text() const { return moveString(move); }
};

// Searches the game position for the side to move and checks that the
// position comes back unchanged.
inline SearchResult search(int32_t limit) {
  const GameState before;
  SearchResult result{};
  thinkMove(::position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, result.move, result.score, limit);
  before.expectRestored();
  return result;
}

}  // namespace searchtest
