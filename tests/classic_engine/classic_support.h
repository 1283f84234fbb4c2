// Shared fixture pieces of the classic engine tests: positions from FEN, a
// snapshot of what a search must give back, a repeatable headless start,
// and what the test program's search hooks recorded.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "classic/engine/matesolver.h"
#include "classic/engine/search.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace classictest {

// What the hooks of this test program saw (hooks.cpp).
struct Announcement {
  std::string move;
  int32_t mateMoves;
  int32_t depth;
  int64_t nodes;  // searchNodes() when it was announced
};
struct IterationRecord {
  int32_t depth;
  int32_t forcingLimit;
  int64_t nodes;
  std::string best;
  int32_t score;  // rootScore[1], White's view
  std::vector<int16_t> rootScores;  // rootScore[1..n] of the sorted table
};
extern std::vector<Announcement> announcements;
extern std::vector<IterationRecord> iterations;
extern bool announceOnScreen;  // true: the hook also runs the program's announcement
extern int32_t stopAtAnnouncement;  // 0, or the announcement (1, 2 ..) at which the hook sets stopSearch

inline void setFen(const char* fen, int32_t plyCounter = 0) {
  FixedText error;
  ASSERT_TRUE(setPositionFromFen(fen, error)) << fen << ": " << error.c_str();
  position.plyCounter = plyCounter;
}

inline Move parseMove(const char* text) {
  Move move{};
  move.fromFile = static_cast<int8_t>(text[0] - 'a' + 1);
  move.fromRank = static_cast<int8_t>(text[1] - '0');
  move.toFile = static_cast<int8_t>(text[2] - 'a' + 1);
  move.toRank = static_cast<int8_t>(text[3] - '0');
  return move;
}

inline std::string moveString(const Move& move) {
  char text[5];
  moveText(move, text);
  return text;
}

// A repeatable start: keys, virtual clock (10 ms a reading), picture, tones,
// random generator; engine settings as at the program's start.
inline void resetClassicWorld(uint64_t seed = 1) {
  HeadlessReset();
  SeedRandom(seed);
  showThinking = false;
  mateOnly = false;
  lastPieceMoved[WHITE_SIDE] = lastPieceMoved[BLACK_SIDE] = 0;
  depthBound = FULL_DEPTH_BOUND;
  searchNodeLimit = 0;
  searchDepthLimit = 0;
  rootRandomness = true;
  ignoreClock = false;
  announceOnScreen = true;
  stopAtAnnouncement = 0;
  solverThreads = 1;
  solverRemembers = true;
  announcements.clear();
  iterations.clear();
  for (FixedText* text : {&nodesText, &bestLineText, &scoreText}) text->clear();
}

struct SearchResult {
  Move move;
  int32_t score;
  std::string text() const { return moveString(move); }
};

// Searches the game position for the side to move within seconds and checks
// that board, king squares, castling flags and ply counter come back.
inline SearchResult search(int32_t seconds) {
  Position before;
  std::memcpy(&before, &position, sizeof before);
  SearchResult result{};
  rootSearch(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, seconds, result.move, result.score);
  EXPECT_EQ(0, std::memcmp(before.board, position.board, sizeof before.board)) << "board changed";
  EXPECT_EQ(before.whiteKingFile, position.whiteKingFile);
  EXPECT_EQ(before.whiteKingRank, position.whiteKingRank);
  EXPECT_EQ(before.blackKingFile, position.blackKingFile);
  EXPECT_EQ(before.blackKingRank, position.blackKingRank);
  EXPECT_EQ(before.enPassantFile[1], position.enPassantFile[1]);
  EXPECT_EQ(before.plyCounter, position.plyCounter);
  return result;
}

inline std::vector<int32_t> depthsSearched() {
  std::vector<int32_t> depths;
  for (const IterationRecord& record : iterations) depths.push_back(record.depth);
  return depths;
}

}  // namespace classictest
