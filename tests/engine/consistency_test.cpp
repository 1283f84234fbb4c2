// The consistency checks of the position model: what the king-square rule
// accepts on the boards the editor can make, and that a broken unmake stops
// a build with the checks at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/consistency.h"
#include "engine/position.h"
#include "engine/search.h"
#include "support/chess_text.h"

namespace {

struct CacheCase {
  const char* name;
  const char* fen;         // the board when the search begins
  bool inSearch;           // noteSearchStart was called on that board
  const char* changes;     // then "e1=." empties e1, "h1=r" puts a black rook there, ...
  int8_t whiteFile, whiteRank, blackFile, blackRank;  // then the cache is set to these
  bool agrees;
};

const CacheCase CACHE_CASES[] = {
    {"one king each, cache on them", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, "", 5, 1, 5, 8, true},
    {"white cache on an empty square", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, "", 4, 1, 5, 8, false},
    {"black cache on a white piece", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", true, "", 5, 1, 1, 1, false},
    {"outside a search only the board is asked", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, "", 4, 1, 5, 8, true},
    {"cache off the board with a king on it", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, "", 0, 0, 5, 8, false},
    {"no white king: any cache", "4k3/8/8/8/8/8/8/8 b - - 0 1", true, "", 0, 9, 5, 8, true},
    {"the one white king captured", "4k3/8/8/8/8/8/8/4K2r b - - 0 1", true, "e1=r h1=.", 5, 1, 5, 8, true},
    {"two white kings, the cached one lost, the capturer gone", "4k3/8/8/8/8/8/8/K6K b - - 0 1", true,
     "h1=.", 8, 1, 5, 8, true},
    {"two black kings, cache on the first", "k6k/8/8/8/8/8/8/4K3 w - - 0 1", true, "", 5, 1, 1, 8, true},
};

void applyChanges(const std::string& changes) {
  for (size_t at = 0; at + 4 <= changes.size(); at += 5) {
    const int32_t file = changes[at] - 'a' + 1, rank = changes[at + 1] - '0';
    const char letter = changes[at + 3];
    const char* letters = ".KQRBNP";
    PieceCode piece = EMPTY;
    for (int32_t kind = 1; kind <= PAWN; ++kind) {
      if (letter == letters[kind]) piece = static_cast<PieceCode>(kind);
      if (letter == letters[kind] + ('a' - 'A')) piece = static_cast<PieceCode>(-kind);
    }
    boardAt(file, rank) = piece;
  }
}

TEST(ConsistencyChecks, KingCacheRuleOnEditorBoards) {
  for (const CacheCase& c : CACHE_CASES) {
    setFen(c.fen);
    forgetSearchStart();
    if (c.inSearch) noteSearchStart();
    applyChanges(c.changes);
    position.whiteKingFile = c.whiteFile;
    position.whiteKingRank = c.whiteRank;
    position.blackKingFile = c.blackFile;
    position.blackKingRank = c.blackRank;
    EXPECT_EQ(kingCacheAgrees(), c.agrees) << c.name;
  }
  forgetSearchStart();
}

TEST(ConsistencyChecksDeathTest, AnUnmakeThatLosesAPieceStopsTheRun) {
#if !defined(KALTO_CHECKS)
  GTEST_SKIP() << "this build has no consistency checks";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setFen("4k3/8/8/8/8/8/3p4/4K3 w - - 0 1");
  const Move capture = parseMove("e1d2", CLASS_OTHER_CAPTURE);
  MoveUndo undo{};
  makeSearchMove(capture, 2, undo);
  EXPECT_EQ(boardAt(4, 2), KING);
  undo.captured = EMPTY;  // the pawn would not come back
  EXPECT_DEATH(unmakeSearchMove(capture, undo), "consistency check failed: sameImage");
#endif
}

}  // namespace
