// go mate N in both UCI programs. kalto-classic-uci's solver announces every
// shortest key as a numbered line of its own, in its order; kalto-uci
// searches until a mate within N moves is proven (or says it found none).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "uci_process.h"

namespace {

struct Problem {
  const char* fen;
  int moves;
  std::vector<std::string> keys;  // every first move that mates in `moves`
};

const std::vector<Problem> PROBLEMS = {
    {"6k1/5ppp/8/8/8/8/8/RRR3K1 w - - 0 1", 1, {"a1a8", "b1b8", "c1c8"}},
    {"7k/8/5K2/8/8/8/8/Q7 w - - 0 1", 2, {"f6g6", "f6f7", "a1g1", "a1a7"}},
    {"kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1", 2, {"a1a6"}},
    {"r7/8/8/8/8/1p6/PP6/KBk5 b - - 0 1", 2, {"a8a3"}},
};

std::vector<std::string> mateSearch(UciProcess& uci, const std::string& fen, const std::string& go) {
  uci.send("position fen " + fen);
  uci.send(go);
  return uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
}

#ifdef KALTO_CLASSIC_UCI_PROGRAM
TEST(ClassicUciMate, EveryKeyIsALineOfItsOwn) {
  UciProcess uci(KALTO_CLASSIC_UCI_PROGRAM);
  for (const Problem& problem : PROBLEMS) {
    SCOPED_TRACE(problem.fen);
    const std::vector<std::string> lines = mateSearch(uci, problem.fen, "go mate " + std::to_string(problem.moves));
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> announced;
    long previousNodes = 0;
    for (const std::string& line : lines) {
      if (valueAfter(line, "multipv").empty()) continue;
      EXPECT_EQ(valueAfter(line, "multipv"), std::to_string(announced.size() + 1)) << line;
      EXPECT_EQ(valueAfter(line, "mate"), std::to_string(problem.moves)) << line;
      EXPECT_EQ(valueAfter(line, "depth"), std::to_string(2 * problem.moves - 1)) << line;
      const long nodes = std::stol(valueAfter(line, "nodes"));
      EXPECT_GE(nodes, previousNodes) << line;
      previousNodes = nodes;
      announced.push_back(valueAfter(line, "pv"));
    }
    // The random root term may order the keys differently from run to run;
    // the first announced is the one played.
    EXPECT_EQ(std::multiset<std::string>(announced.begin(), announced.end()),
              std::multiset<std::string>(problem.keys.begin(), problem.keys.end()));
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(wordsOf(lines.back())[1], announced.front()) << lines.back();
  }
}
#endif

TEST(UciMate, SearchesUntilAMateWithinNIsProven) {
  UciProcess uci;
  for (const Problem& problem : PROBLEMS) {
    SCOPED_TRACE(problem.fen);
    const std::vector<std::string> lines = mateSearch(uci, problem.fen, "go mate " + std::to_string(problem.moves));
    ASSERT_GE(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_FALSE(startsWith(line, "info string")) << line;
    const std::string final = lines[lines.size() - 2];
    ASSERT_EQ(valueAfter(final, "score"), "mate") << final;
    EXPECT_GE(std::stoi(valueAfter(final, "mate")), 1) << final;
    EXPECT_LE(std::stoi(valueAfter(final, "mate")), problem.moves) << final;
    const std::set<std::string> keys(problem.keys.begin(), problem.keys.end());
    EXPECT_EQ(keys.count(wordsOf(lines.back())[1]), 1u) << lines.back();
  }
}

// Without a mate in reach: said so, and the best move by the scores; a
// limit given with it still ends the search. Refused values are refused
// alike in both programs.
TEST(UciMate, NoMateWithinNAndRefusals) {
  const std::vector<const char*> programs = {
      KALTO_UCI_PROGRAM,
#ifdef KALTO_CLASSIC_UCI_PROGRAM
      KALTO_CLASSIC_UCI_PROGRAM,
#endif
  };
  const struct {
    const char* go;
    const char* info;  // the info string before the answer
  } cases[] = {
      {"go mate 1", "info string no mate in 1 found; the best move by the scores"},
      {"go mate 2 nodes 20000", "info string no mate in 2 found; the best move by the scores"},
      {"go mate 0 depth 2", "info string go: mate needs at least 1 move; ignored"},
      {"go mate x depth 2", "info string go: expected a number after mate"},
  };
  for (const char* program : programs) {
    UciProcess uci(program);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.go);
      const std::vector<std::string> lines =
          mateSearch(uci, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", c.go);
      ASSERT_FALSE(lines.empty());
      std::vector<std::string> infos;
      for (const std::string& line : lines)
        if (startsWith(line, "info string")) infos.push_back(line);
      ASSERT_EQ(infos.size(), 1u);
      EXPECT_EQ(infos[0], c.info);
      EXPECT_TRUE(startsWith(lines.back(), "bestmove ")) << lines.back();
      EXPECT_NE(lines.back(), "bestmove 0000");
    }
  }
}

}  // namespace
