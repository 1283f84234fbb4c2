// kalto-uci's several lines (MultiPV): the best K root moves at the end of
// every iteration and at the end, numbered, each with its real score; and
// MultiPV 1 exactly the one-line search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "uci_process.h"

namespace {

// The lines of one search with Randomness 0 from a fresh engine, up to
// bestmove, without the progress lines, which come by the clock.
std::vector<std::string> searchLines(UciProcess& uci, int lines, const std::string& position, const std::string& go) {
  uci.send("ucinewgame");
  uci.send("setoption name Randomness value 0");
  uci.send("setoption name MultiPV value " + std::to_string(lines));
  uci.send(position);
  uci.send(go);
  std::vector<std::string> kept;
  for (const std::string& line : uci.readUntil("bestmove", REPLY_TIMEOUT_MS))
    if (valueAfter(line, "currmove").empty() || valueAfter(line, "nodes").empty()) kept.push_back(line);
  return kept;
}

// A line without its time and speed, which differ from run to run.
std::string withoutTimes(const std::string& line) {
  const std::vector<std::string> words = wordsOf(line);
  std::string kept;
  for (size_t i = 0; i < words.size(); ++i) {
    if ((words[i] == "time" || words[i] == "nps") && i + 1 < words.size()) {
      ++i;
      continue;
    }
    kept += words[i] + " ";
  }
  return kept;
}

struct Line {
  int number;
  int score;  // centipawns, or +-100000 - N for mates
  std::string move;
};

// The last block of numbered lines: "info depth D multipv K score ... pv M ...".
std::vector<Line> lastBlock(const std::vector<std::string>& lines) {
  std::vector<Line> block;
  for (const std::string& line : lines) {
    if (!startsWith(line, "info depth ") || valueAfter(line, "multipv").empty() || valueAfter(line, "nps").empty())
      continue;
    const std::string kind = valueAfter(line, "score");
    const int amount = std::stoi(valueAfter(line, kind));
    block.push_back({std::stoi(valueAfter(line, "multipv")),
                     kind == "cp" ? amount : (amount > 0 ? 100000 - amount : -100000 - amount),
                     valueAfter(line, "pv")});
  }
  return block;
}

const struct {
  const char* position;
  const char* go;
} POSITIONS[] = {
    {"position startpos moves e2e4 e7e5", "go depth 5"},
    {"position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "go depth 5"},
    {"position fen 4r1k1/1pq2ppp/p1p5/2b5/4P3/2N2Q2/PPP3PP/R4R1K b - - 0 22", "go depth 5"},
    {"position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30", "go depth 4"},  // a mate in one and the rest
    // The queen wins a rook; the next moves are far behind. A bound that
    // followed the best move alone would let them fail low and report bounds
    // in place of scores (g2g4 at 755 for its real 100 or so).
    {"position fen 1rb4r/pkPp3p/1b1P3n/1Q6/N3Pp2/8/P1P3PP/7K w - - 0 1", "go depth 4"},
};

// MultiPV 1 after other settings is the search of a fresh engine, line for
// line and node for node.
TEST(UciMultiPv, OneLineIsTheOrdinarySearch) {
  for (const auto& p : POSITIONS) {
    SCOPED_TRACE(p.position);
    UciProcess fresh;
    const std::vector<std::string> ordinary = searchLines(fresh, 1, p.position, p.go);
    UciProcess changed;
    searchLines(changed, 3, p.position, p.go);
    const std::vector<std::string> again = searchLines(changed, 1, p.position, p.go);
    ASSERT_EQ(ordinary.size(), again.size());
    for (size_t i = 0; i < ordinary.size(); ++i) {
      EXPECT_EQ(withoutTimes(ordinary[i]), withoutTimes(again[i]));
      EXPECT_EQ(ordinary[i].find("multipv"), std::string::npos) << ordinary[i];
    }
  }
}

// MultiPV 3: every iteration ends with lines 1, 2, 3 of three different
// moves, best first, and so does the search; line 1 is the move played.
// Their scores are real ones: those the same moves get when every root move
// is valued without a bound (MultiPV 200), up to the few centipawns of the
// pressure term, which counts what the replies' search saw.
TEST(UciMultiPv, ThreeLinesWithRealScores) {
  constexpr int PRESSURE_SLACK = 3;
  constexpr int LEADER_BONUS = 6;  // the root bonus of the first place after an iteration
  for (const auto& p : POSITIONS) {
    SCOPED_TRACE(p.position);
    UciProcess uci;
    const std::vector<std::string> lines = searchLines(uci, 3, p.position, p.go);
    ASSERT_FALSE(lines.empty());
    // Every numbered block: 1 (also each new best during an iteration), then
    // 2 and 3 in order, at the depth of its line 1.
    int previous = 0;
    std::string blockDepth;
    for (const std::string& line : lines) {
      const std::string number = valueAfter(line, "multipv");
      if (number.empty()) continue;
      if (number == "1") {
        blockDepth = valueAfter(line, "depth");
      } else {
        EXPECT_EQ(std::stoi(number), previous + 1) << line;
        EXPECT_EQ(valueAfter(line, "depth"), blockDepth) << line;
      }
      previous = std::stoi(number);
    }
    const std::vector<Line> three = lastBlock(lines);
    ASSERT_EQ(three.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(three[k].number, k + 1);
    EXPECT_NE(three[0].move, three[1].move);
    EXPECT_NE(three[1].move, three[2].move);
    EXPECT_NE(three[0].move, three[2].move);
    EXPECT_GE(three[0].score, three[1].score);
    EXPECT_GE(three[1].score, three[2].score);
    EXPECT_EQ(lines.back().substr(9, three[0].move.size()), three[0].move);
    // Against every root move valued without a bound.
    UciProcess all;
    const std::vector<Line> unbounded = lastBlock(searchLines(all, 200, p.position, p.go));
    ASSERT_GE(unbounded.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(three[k].move);
      EXPECT_EQ(three[k].move, unbounded[k].move);
      EXPECT_LE(std::abs(three[k].score - unbounded[k].score), PRESSURE_SLACK);
    }
    // Against a search that cannot bound the move: the root holds only it
    // and the worst move of all (searchmoves), so it is never below the
    // bound. With two root moves no place earns a bonus; in the search of
    // three lines each complete iteration gave the move at most the first
    // place's bonus.
    ASSERT_GE(lines.size(), 2u);
    const std::string depth = valueAfter(lines[lines.size() - 2], "depth");
    const std::string worstMove = unbounded.back().move;
    const int bonusSlack = LEADER_BONUS * (std::stoi(depth) - 1) + PRESSURE_SLACK;
    for (const Line& line : three) {
      if (line.move == worstMove) continue;
      SCOPED_TRACE(line.move + " beside " + worstMove);
      UciProcess pair;
      const std::vector<std::string> alone =
          searchLines(pair, 1, p.position, "go depth " + depth + " searchmoves " + line.move + " " + worstMove);
      ASSERT_GE(alone.size(), 2u);
      const std::string final = alone[alone.size() - 2];
      ASSERT_EQ(valueAfter(final, "pv"), line.move) << final;
      if (valueAfter(final, "score") != "cp" || line.score > 90000 || line.score < -90000) continue;
      EXPECT_LE(std::abs(std::stoi(valueAfter(final, "cp")) - line.score), bonusSlack) << final;
    }
  }
}

// More lines than moves: one line per legal move.
TEST(UciMultiPv, AsManyLinesAsThereAreMoves) {
  UciProcess uci;
  // In check from the rook on h1, White's king has two moves: a1a2 and a1b2.
  const std::vector<std::string> lines = searchLines(uci, 5, "position fen 7k/8/8/8/8/8/8/K6r w - - 0 1", "go depth 3");
  const std::vector<Line> block = lastBlock(lines);
  ASSERT_EQ(block.size(), 2u);
  EXPECT_EQ(block[0].number, 1);
  EXPECT_EQ(block[1].number, 2);
}

}  // namespace
