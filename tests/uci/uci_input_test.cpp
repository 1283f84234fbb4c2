// What kalto-uci accepts from a GUI: every legal move of a position, also
// where the engine's list of 200 moves cannot hold them all, and refused
// commands that leave the game as it was and start nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uci_process.h"

namespace {

// White has 218 legal moves here (and Black none after any of them); the pieces on the first rank come last in
// the generator's order, so the engine's list of 200 holds none of them.
const std::string CROWDED_FEN = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";
const char* const MOVES_BEYOND_THE_LIST[] = {
    "b1a2", "c1a2", "c1b3", "c1d3", "c1e2", "d1b2", "d1c3", "d1e3", "d1f2",
    "f1e1", "f1e2", "f1f2", "f1g2", "g1c5", "g1d4", "g1e3", "g1f2", "g1h2",
};

std::string shownFen(UciProcess& uci) {
  uci.send("d");
  const std::vector<std::string> lines = uci.readUntil("info string position ", REPLY_TIMEOUT_MS);
  if (lines.empty()) return "(no answer)";
  return lines.back().substr(std::string("info string position ").size());
}

// What a command answered: the lines before the answer to "d", which waits
// for any search the command started; the position after it goes to fen.
std::vector<std::string> answerTo(UciProcess& uci, const std::string& command, std::string& fen) {
  uci.send(command);
  uci.send("d");
  std::vector<std::string> lines = uci.readUntil("info string position ", REPLY_TIMEOUT_MS);
  if (lines.empty()) {
    fen = "(no answer)";
    return {"(no answer)"};
  }
  fen = lines.back().substr(std::string("info string position ").size());
  lines.pop_back();
  return lines;
}

TEST(UciMoves, EveryLegalMoveBeyondTheListIsPlayed) {
  UciProcess uci;
  for (const char* move : MOVES_BEYOND_THE_LIST) {
    SCOPED_TRACE(move);
    std::string fen;
    const std::vector<std::string> answer = answerTo(uci, "position fen " + CROWDED_FEN + " moves " + move, fen);
    EXPECT_TRUE(answer.empty()) << answer.front();
    EXPECT_NE(fen.find(" b - - "), std::string::npos) << fen;
    EXPECT_NE(fen.substr(0, fen.find(' ')), CROWDED_FEN.substr(0, CROWDED_FEN.find(' '))) << fen;
  }
  // The same with a black knight on b7: the search after the king's step
  // is Black's, and its move one of the knight's four.
  const std::string withKnight = "R6R/1n1Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";
  uci.send("position fen " + withKnight + " moves f1e2");
  uci.send("go nodes 3000");
  const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
  ASSERT_FALSE(lines.empty());
  const std::string best = lines.back().substr(std::string("bestmove ").size(), 4);
  EXPECT_TRUE(best == "b7d8" || best == "b7d6" || best == "b7c5" || best == "b7a5") << lines.back();
  // Still refused: a move that is not legal, beyond the list or not.
  std::string fen;
  const std::vector<std::string> answer = answerTo(uci, "position fen " + CROWDED_FEN + " moves f1g1", fen);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0], "info string illegal move, the moves stop before it: f1g1");
  EXPECT_EQ(fen, CROWDED_FEN);
}

// A refused command is answered with one info string and nothing else: no
// search, no bestmove, and the game as before.
TEST(UciRefusals, RefusedPerftStartsNothing) {
  const char* const refused[][2] = {
      {"go perft 41", "info string go: perft depth must be from 0 to 40"},
      {"go perft -1", "info string go: perft depth must be from 0 to 40"},
      {"go perft", "info string go: expected a number after perft"},
      {"go perft x", "info string go: expected a number after perft"},
      {"go movetime 100 perft 99", "info string go: perft depth must be from 0 to 40"},
  };
  UciProcess uci;
  uci.send("position startpos moves e2e4");
  const std::string before = shownFen(uci);
  for (const auto& c : refused) {
    SCOPED_TRACE(c[0]);
    std::string fen;
    const std::vector<std::string> answer = answerTo(uci, c[0], fen);
    ASSERT_EQ(answer.size(), 1u) << answer.back();
    EXPECT_EQ(answer[0], c[1]);
    EXPECT_EQ(fen, before);
  }
}

}  // namespace
