// The classic edition's 308-line book: kalto's 264 lines first, then its
// own 44, all legal from the initial position; the distribution of first
// moves and lengths; the double shuffle; the book asked at any ply counter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "classic_game/classic_support.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "game/book.h"
#include "game/book_lines.h"
#include "game/computer.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/chess_text.h"

namespace {

constexpr size_t MOVE_CHARS = 4;

// Plays the line through the classic generator; "" when every move was a
// legal move of its position and none a promotion, else what went wrong.
std::string ReplayFault(const std::string& line) {
  setInitialPosition();
  if (line.size() % MOVE_CHARS != 0) return "a partial move";
  for (size_t at = 0; at < line.size(); at += MOVE_CHARS) {
    const Move move = parseMove(line.substr(at, MOVE_CHARS).c_str(), 0);
    refreshKingSquares();
    generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
    bool legal = false;
    for (int32_t i = 1; i <= moveCount[1]; ++i) legal = legal || sameSquares(moveList[1][i], move);
    const std::string where = "move " + std::to_string(at / MOVE_CHARS + 1);
    if (!legal) return where + " is not legal";
    const PieceCode piece = boardAt(move.fromFile, move.fromRank);
    if (std::abs(piece) == PAWN && (move.toRank == 8 || move.toRank == 1)) return where + " promotes";
    applyPlayedMove(move, QUEEN);
  }
  return "";
}

std::vector<std::string> Slots() {
  std::vector<std::string> lines;
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) lines.emplace_back(BookLine(slot));
  return lines;
}

class ClassicBook : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    BuildBook();
  }
  void TearDown() override { ReleaseBook(); }
};

TEST_F(ClassicBook, HoldsKaltosLinesInOrderThenItsOwn) {
  ASSERT_EQ(BOOK_SLOTS, 308);
  const std::vector<std::string> lines = Slots();
  for (int32_t slot = 1; slot <= KALTO_BOOK_LINES; ++slot)
    EXPECT_EQ(lines[slot - 1], BOOK_TABLE[slot - 1]) << "slot " << slot;
  for (int32_t i = 0; i < CLASSIC_OWN_BOOK_LINES; ++i)
    EXPECT_EQ(lines[KALTO_BOOK_LINES + i], CLASSIC_BOOK_TABLE[i]) << "own line " << i + 1;
}

TEST_F(ClassicBook, EveryLineIsLegalAndDistinct) {
  std::set<std::string> seen;
  for (const std::string& line : Slots()) {
    EXPECT_EQ(ReplayFault(line), "") << line;
    EXPECT_TRUE(seen.insert(line).second) << "repeated: " << line;
  }
}

TEST_F(ClassicBook, FirstMovesAndLengthsFollowTheDistribution) {
  const std::map<std::string, int> wholeTable = {{"e2e4", 166}, {"d2d4", 101}, {"c2c4", 17}, {"g1f3", 13},
                                                 {"f2f4", 7},   {"b2b3", 2},   {"c2c3", 1},  {"e2e3", 1}};
  const std::map<std::string, int> ownLines = {{"e2e4", 28}, {"d2d4", 12}, {"g1f3", 1},
                                               {"c2c4", 1},  {"f2f4", 1},  {"e2e3", 1}};
  std::map<std::string, int> counted, ownCounted;
  int fullLines = 0, ownFull = 0;
  std::map<size_t, std::vector<std::string>> ownByLength;
  const std::vector<std::string> lines = Slots();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t moves = line.size() / MOVE_CHARS;
    ++counted[line.substr(0, MOVE_CHARS)];
    fullLines += moves == 26;
    EXPECT_LE(moves, 26u) << line;
    if (i >= static_cast<size_t>(KALTO_BOOK_LINES)) {
      ++ownCounted[line.substr(0, MOVE_CHARS)];
      ownFull += moves == 26;
      EXPECT_GE(moves, 2u) << line;
      ownByLength[moves].push_back(line);
    }
  }
  EXPECT_EQ(counted, wholeTable);
  EXPECT_EQ(ownCounted, ownLines);
  EXPECT_EQ(fullLines, 123);
  EXPECT_EQ(ownFull, 20);
  // The three shortest of the own lines, one each of 2, 6 and 7 moves.
  auto shortest = ownByLength.begin();
  ASSERT_EQ(shortest->first, 2u);
  EXPECT_EQ(shortest->second, std::vector<std::string>{"e2e3e7e6"});
  ++shortest;
  ASSERT_EQ(shortest->first, 6u);
  EXPECT_EQ(shortest->second, std::vector<std::string>{"e2e4e7e5g1f3f7f6f3e5d8e7"});
  ++shortest;
  ASSERT_EQ(shortest->first, 7u);
  EXPECT_EQ(shortest->second, std::vector<std::string>{"e2e4e7e5g1f3b8c6d2d4e5d4f1c4"});
}

// Two passes over the slots; a draw that names the slot itself is drawn
// again. The permutation is checked against that rule played on indices.
TEST_F(ClassicBook, ShuffleMakesTwoPassesAndNeverSwapsASlotWithItself) {
  for (uint64_t seed : {1u, 2u, 99u, 12345u}) {
    BuildBook();
    const std::vector<std::string> before = Slots();
    SeedRandom(seed);
    ShuffleBook();
    std::vector<int> order(BOOK_SLOTS + 1);
    for (int i = 0; i <= BOOK_SLOTS; ++i) order[i] = i;
    SeedRandom(seed);
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 1; i <= BOOK_SLOTS; ++i) {
        int j = Random(BOOK_SLOTS) + 1;
        while (j == i) j = Random(BOOK_SLOTS) + 1;
        std::swap(order[i], order[j]);
      }
    for (int slot = 1; slot <= BOOK_SLOTS; ++slot)
      ASSERT_EQ(BookLine(slot), before[order[slot] - 1]) << "seed " << seed << ", slot " << slot;
  }
}

// The classic computer asks the book whatever the ply counter says: far
// past kalto's limit of 25 it still answers from the line, without a search
// (which would take the 9900 seconds per move on the virtual clock).
TEST_F(ClassicBook, ComputerTakesTheBookMoveAtAnyPlyCounter) {
  InitGraph(VGA, VGAHI, "");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  const std::string line = CLASSIC_BOOK_TABLE[0];
  const std::string history = line.substr(0, 20 * MOVE_CHARS);
  ASSERT_EQ(ReplayFault(history), "");
  moveHistory.set(history.c_str());
  position.plyCounter = 60;
  humanPlaysWhite = !position.whiteToMove;
  secondsPerMove = 9900;
  const uint64_t start = HeadlessVirtualMilliseconds();
  ComputerTurn();
  EXPECT_EQ(std::string(moveHistory.c_str()), line.substr(0, 21 * MOVE_CHARS));
  EXPECT_LT(HeadlessVirtualMilliseconds() - start, 1000u);
}

}  // namespace
