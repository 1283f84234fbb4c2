// The opening book: the built-in table replayed move by move through the
// move generator, the lookup as a table of histories, and the shuffle
// against the swap-with-any-slot rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/movegen.h"
#include "engine/position.h"
#include "game/book.h"
#include "game/book_lines.h"
#include "platform/random.h"
#include "support/chess_text.h"

namespace {

constexpr int32_t MOVE_CHARS = 4;
constexpr int32_t FULL_LINE_MOVES = 26;
constexpr int32_t SHORTEST_LINE_MOVES = 4;
constexpr int32_t FULL_LINES = 103;

// Standard piece values in pawns, indexed by the absolute piece code.
constexpr int32_t PIECE_VALUE[PAWN + 1] = {0, 0, 9, 5, 3, 3, 1};

struct Replay {
  std::string fault;          // empty when every move was legal and well-formed
  int32_t materialBalance;    // White's material minus Black's at the end, in pawns
};

Move MoveOf(const std::string& text) { return parseMove(text.c_str(), 0); }

bool IsSquareText(const std::string& text, size_t at) {
  return text[at] >= 'a' && text[at] <= 'h' && text[at + 1] >= '1' && text[at + 1] <= '8';
}

// Plays a line on the game position the way the game does: kings located,
// ply 1 generated, the move looked up in the list, then applied.
Replay ReplayLine(const std::string& line) {
  setInitialPosition();
  for (size_t at = 0; at + MOVE_CHARS <= line.size(); at += MOVE_CHARS) {
    const std::string text = line.substr(at, MOVE_CHARS);
    const std::string where = "move " + std::to_string(at / MOVE_CHARS + 1) + " " + text;
    if (!IsSquareText(text, 0) || !IsSquareText(text, 2)) return {where + ": not a move text", 0};
    refreshKingSquares();
    generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
    const Move move = MoveOf(text);
    bool legal = false;
    for (int32_t i = 1; i <= moveCount[1]; ++i) legal = legal || sameSquares(moveList[1][i], move);
    if (!legal) return {where + ": not a legal move", 0};
    const PieceCode piece = boardAt(move.fromFile, move.fromRank);
    const int32_t kind = std::abs(piece);
    const int32_t lastRank = piece > 0 ? 8 : 1;
    if (kind == PAWN && move.toRank == lastRank) return {where + ": a promotion", 0};
    const bool castling = kind == KING && std::abs(move.toFile - move.fromFile) == 2;
    applyPlayedMove(move, QUEEN);
    if (castling) {
      const int32_t rookFile = move.toFile == 7 ? 6 : 4;
      if (boardAt(rookFile, move.toRank) != (piece > 0 ? ROOK : -ROOK))
        return {where + ": castling without its rook", 0};
    }
  }
  if (line.size() % MOVE_CHARS != 0) return {"a trailing partial move", 0};
  int32_t balance = 0;
  for (const PieceCode code : position.board) balance += (code > 0 ? 1 : -1) * PIECE_VALUE[std::abs(code)];
  return {"", balance};
}

std::vector<std::string> BuiltInLines() {
  std::vector<std::string> lines;
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) lines.emplace_back(BookLine(slot));
  return lines;
}

class BookTable : public ::testing::Test {
 protected:
  void SetUp() override { BuildBook(); }
  void TearDown() override { ReleaseBook(); }
};

TEST_F(BookTable, EveryLineIsLegalFromTheInitialPositionWithoutPromotions) {
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) {
    const Replay replay = ReplayLine(BookLine(slot));
    EXPECT_EQ(replay.fault, "") << "slot " << slot << ": " << BookLine(slot);
  }
}

// The rule: every line ends with equal material, except the well-known
// gambits below, where the gambiting side is one pawn down for its play.
TEST_F(BookTable, MaterialStaysEvenExceptInTheKnownGambits) {
  const std::map<int32_t, int32_t> gambits = {
      {63, +1},   // French, Winawer, Poisoned Pawn: Black gives a pawn
      {184, +1},  // Ruy Lopez, Marshall Attack: Black gives a pawn
      {202, +1},  // Two Knights, 4.Ng5 d5 5.exd5 Na5: Black gives a pawn
  };
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) {
    const auto gambit = gambits.find(slot);
    const int32_t expected = gambit == gambits.end() ? 0 : gambit->second;
    EXPECT_EQ(ReplayLine(BookLine(slot)).materialBalance, expected) << "slot " << slot << ": " << BookLine(slot);
  }
}

TEST_F(BookTable, LinesAreDistinctAndOfBookLength) {
  const std::vector<std::string> lines = BuiltInLines();
  std::set<std::string> seen;
  int32_t full = 0;
  int32_t shortest = FULL_LINE_MOVES;
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) {
    const std::string& line = lines[slot - 1];
    const int32_t moves = static_cast<int32_t>(line.size()) / MOVE_CHARS;
    EXPECT_EQ(line.size() % MOVE_CHARS, 0u) << "slot " << slot;
    EXPECT_GE(moves, SHORTEST_LINE_MOVES) << "slot " << slot;
    EXPECT_LE(moves, FULL_LINE_MOVES) << "slot " << slot;
    EXPECT_TRUE(seen.insert(line).second) << "slot " << slot << " repeats " << line;
    full += moves == FULL_LINE_MOVES;
    shortest = std::min(shortest, moves);
  }
  EXPECT_EQ(full, FULL_LINES);
  EXPECT_EQ(shortest, SHORTEST_LINE_MOVES);
}

TEST_F(BookTable, FirstMovesFollowTheDistribution) {
  const std::map<std::string, int32_t> expected = {
      {"e2e4", 138}, {"d2d4", 89}, {"c2c4", 16}, {"g1f3", 12}, {"f2f4", 6}, {"b2b3", 2}, {"c2c3", 1}};
  std::map<std::string, int32_t> counted;
  for (const std::string& line : BuiltInLines()) ++counted[line.substr(0, MOVE_CHARS)];
  EXPECT_EQ(counted, expected);
}

TEST_F(BookTable, FixedRowsStandInTheirSlots) {
  struct Row {
    int32_t slot;
    const char* line;
  };
  const Row rows[] = {
      {1, "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1e8g8h2h3b8c6b1c3c8f5c1e3d6d5c4c5b6c4e2c4d5c4"},
      {15, "e2e4d7d5e4d5d8d5b1c3d5a5d2d4g8f6g1f3c8g4h2h3g4f3d1f3c7c6c1d2b8d7e1c1e7e6f1c4a5c7h1e1e8c8c4b3f8d6c1b1c8b8"},
      {17, "f2f4d7d5g1f3g8f6e2e3g7g6f1e2f8g7e1g1e8g8"},
      {180, "e2e4b8c6d2d4d7d5b1c3e7e6e4e5"},
      {221, "e2e4e7e5d1f3d8f6"},
      {264, "d2d4d7d5c2c4e7e6b1c3g8f6g1f3c7c6e2e3b8d7f1d3f8b4"},
  };
  for (const Row& row : rows) EXPECT_STREQ(BookLine(row.slot), row.line) << "slot " << row.slot;
}

std::string TextOf(const Move& move) {
  char text[5];
  moveText(move, text);
  return text;
}

// Lookups in the built-in order: the last matching slot gives the move.
TEST_F(BookTable, LookupTakesTheMoveAfterTheHistoryFromTheLastMatchingSlot) {
  struct Case {
    const char* history;
    const char* expected;  // nullptr: no book move
    const char* why;
  };
  const Case cases[] = {
      {"", "d2d4", "an empty history matches every line; slot 264 is last"},
      {"e2e4", "e7e5", "slot 221 is the last line after 1.e4"},
      {"e2e4e7e5", "d1f3", "slot 181 would give g1f3, but slot 221 comes later"},
      {"e2e4e7e5d1f3", "d8f6", "a history one move short of a whole line"},
      {"e2e4e7e5d1f3d8f6", nullptr, "a history equal to a whole line does not match it"},
      {"f2f4d7d5g1f3g8f6e2e3g7g6f1e2f8g7e1g1e8g8", nullptr, "slot 17 whole; no longer line continues it"},
      {"e2e4b8c6d2d4d7d5b1c3e7e6", "e4e5", "slot 180's last move"},
      {"c2c3", "d7d5", "the only line of its first move"},
      {"a2a3", nullptr, "no line starts with a2a3"},
      {"towerofpowerisagreatband", nullptr, "the history of a set-up position"},
      {"e2e", nullptr, "a history that stops inside a move names no squares"},
      {"e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5b3", nullptr, "stops inside a move mid-line"},
  };
  for (const Case& c : cases) {
    Move move{};
    const bool found = BookMove(c.history, move);
    EXPECT_EQ(found, c.expected != nullptr) << c.why;
    if (found && c.expected != nullptr) {
      EXPECT_EQ(TextOf(move), c.expected) << c.why;
    }
  }
}

TEST_F(BookTable, BookMoveGivesFileAndRankNumbers) {
  Move move{};
  ASSERT_TRUE(BookMove("e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6", move));  // Ruy Lopez: 5.O-O follows
  EXPECT_EQ(move.fromFile, 5);
  EXPECT_EQ(move.fromRank, 1);
  EXPECT_EQ(move.toFile, 7);
  EXPECT_EQ(move.toRank, 1);
}

TEST_F(BookTable, ReleasedBookFindsNothingAndOutOfRangeSlotsAreEmpty) {
  EXPECT_STREQ(BookLine(0), "");
  EXPECT_STREQ(BookLine(BOOK_SLOTS + 1), "");
  EXPECT_STREQ(BookLine(-7), "");
  ReleaseBook();
  Move move{};
  EXPECT_FALSE(BookMove("", move));
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) EXPECT_STREQ(BookLine(slot), "") << slot;
  BuildBook();
  EXPECT_TRUE(BookMove("", move));
}

// The permutation the shuffle must produce, worked out from the rule on
// slot numbers alone: origin[slot] is the built-in slot whose line it holds.
std::vector<int32_t> SwapWithAnySlot(uint64_t seed, int32_t rounds) {
  std::vector<int32_t> origin(BOOK_SLOTS + 1);
  for (int32_t slot = 0; slot <= BOOK_SLOTS; ++slot) origin[slot] = slot;
  SeedRandom(seed);
  for (int32_t round = 0; round < rounds; ++round)
    for (int32_t i = 1; i <= BOOK_SLOTS; ++i) std::swap(origin[i], origin[Random(BOOK_SLOTS) + 1]);
  return origin;
}

TEST_F(BookTable, ShuffleExchangesEachSlotWithAnyDrawnSlot) {
  const uint64_t seeds[] = {1, 2026, 0xDEADBEEFull, 0};
  for (const uint64_t seed : seeds) {
    for (int32_t rounds = 1; rounds <= 2; ++rounds) {  // a second shuffle works on the shuffled order
      const std::vector<int32_t> origin = SwapWithAnySlot(seed, rounds);
      BuildBook();
      SeedRandom(seed);
      for (int32_t round = 0; round < rounds; ++round) ShuffleBook();
      for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot)
        ASSERT_STREQ(BookLine(slot), BOOK_TABLE[origin[slot] - 1])
            << "seed " << seed << ", " << rounds << " shuffles, slot " << slot;
    }
  }
}

// Pinned for seed 7, so that a change to the shuffle or to its draws shows:
// the built-in slots now held by slots 1..10 and 255..264.
TEST_F(BookTable, ShuffleOfSeedSevenIsPinned) {
  const int32_t firstSlots[] = {103, 213, 173, 46, 120, 66, 7, 149, 36, 57};
  const int32_t lastSlots[] = {91, 170, 232, 142, 147, 188, 110, 177, 129, 87};
  SeedRandom(7);
  ShuffleBook();
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_STREQ(BookLine(1 + i), BOOK_TABLE[firstSlots[i] - 1]) << "slot " << 1 + i;
    EXPECT_STREQ(BookLine(BOOK_SLOTS - 9 + i), BOOK_TABLE[lastSlots[i] - 1]) << "slot " << BOOK_SLOTS - 9 + i;
  }
}

// After a shuffle, the first move for an empty history is the first move of
// the line in slot 264, and a set-up position still finds nothing.
TEST_F(BookTable, ShuffledBookAnswersFromItsNewLastSlot) {
  const uint64_t seeds[] = {3, 11, 12345};
  for (const uint64_t seed : seeds) {
    SeedRandom(seed);
    ShuffleBook();
    Move move{};
    ASSERT_TRUE(BookMove("", move));
    EXPECT_EQ(TextOf(move), std::string(BookLine(BOOK_SLOTS)).substr(0, MOVE_CHARS)) << "seed " << seed;
    EXPECT_FALSE(BookMove("towerofpowerisagreatband", move)) << "seed " << seed;
    EXPECT_FALSE(BookMove("a2a3", move)) << "seed " << seed;
  }
}

}  // namespace
