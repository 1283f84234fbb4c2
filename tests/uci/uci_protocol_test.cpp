// How both UCI programs read their input: every kind of line end, lines of
// any game's length, a line too long even for that (a go after a dropped
// position must not search the old one), and go infinite in a position
// without a legal move waiting for stop. Each case runs for kalto-uci and
// kalto-classic-uci alike.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "uci_process.h"

namespace {

// Writes raw text (its own line ends) and joins the writer.
void sendRaw(UciProcess& uci, const std::string& text) { uci.sendInBackground(text).join(); }

// The lines up to the answer to "d", and the position it shows in fen.
std::vector<std::string> linesUpToShownPosition(UciProcess& uci, std::string& fen) {
  uci.send("d");
  std::vector<std::string> lines = uci.readUntil("info string position ", REPLY_TIMEOUT_MS);
  fen = lines.empty() ? "(no answer)" : lines.back().substr(std::string("info string position ").size());
  if (!lines.empty()) lines.pop_back();
  return lines;
}

// Knights out and back: the initial position again after every four plies.
std::string knightDance(int rounds) {
  std::string moves;
  for (int i = 0; i < rounds; ++i) moves += " g1f3 g8f6 f3g1 f6g8";
  return moves;
}

TEST(UciLines, LfCrAndCrLfAllEndALine) {
  const struct {
    const char* input;
    int readyAnswers;
  } cases[] = {
      {"isready\nisready\n", 2},
      {"isready\risready\r", 2},
      {"isready\r\nisready\r\n", 2},
      {"uci\risready\r", 1},          // uciok first, then readyok
      {"isready\n\r\n\risready\n", 2},  // empty lines between them are nothing
  };
  for (const char* program : UCI_PROGRAMS) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.input);
      UciProcess uci(program);
      sendRaw(uci, c.input);
      sendRaw(uci, "position startpos\nd\n");
      const std::vector<std::string> lines = uci.readUntil("info string position ", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
      int ready = 0;
      for (const std::string& line : lines) {
        EXPECT_FALSE(startsWith(line, "info string unknown command")) << line;
        if (line == "readyok") ++ready;
      }
      EXPECT_EQ(ready, c.readyAnswers);
    }
  }
}

// A game of 4000 plies (some 20 000 characters) is read whole; a line
// beyond the capacity is dropped, and a go after a dropped position is
// refused (no search, no bestmove) until a position arrives.
TEST(UciLines, LongPositionsAreReadAndADroppedOneIsNeverSearched) {
  const std::string gameLong = "position startpos moves" + knightDance(1000) + " e2e4";
  const std::string tooLong = "position startpos moves" + knightDance(8000) + " d2d4";
  ASSERT_GT(gameLong.size(), 16384u);
  ASSERT_GT(tooLong.size(), 131072u);
  for (const char* program : UCI_PROGRAMS) {
    SCOPED_TRACE(program);
    UciProcess uci(program);
    std::string fen;
    // 1. The long game is played: Black to move after e2e4.
    uci.send(gameLong);
    EXPECT_TRUE(linesUpToShownPosition(uci, fen).empty());
    EXPECT_EQ(fen.substr(0, fen.find(" b KQkq e3 ")), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR") << fen;
    uci.send("go depth 2");
    std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
    ASSERT_FALSE(lines.empty());
    const std::string best = lines.back().substr(9, 2);
    EXPECT_TRUE(best[1] == '7' || best[1] == '8') << "not a move of Black: " << lines.back();
    // 2. The one too long: dropped, and every go refused, perft too.
    uci.send(tooLong);
    for (const char* go : {"go depth 2", "go perft 1", "go infinite"}) {
      SCOPED_TRACE(go);
      uci.send(go);
      lines = linesUpToShownPosition(uci, fen);
      ASSERT_FALSE(lines.empty());
      if (startsWith(lines.front(), "info string line too long")) lines.erase(lines.begin());
      ASSERT_EQ(lines.size(), 1u) << lines.back();
      EXPECT_EQ(lines[0],
                "info string go refused: the last position command was too long and was dropped; send the "
                "position again");
    }
    // 3. A refused FEN does not end the refusal; a position does, and so does ucinewgame.
    uci.send("position fen 8/8/8/8/8/8/8/8 w - - 0 1");
    uci.send("go depth 1");
    lines = linesUpToShownPosition(uci, fen);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(startsWith(lines[1], "info string go refused")) << lines[1];
    for (const char* fresh : {"position startpos moves e2e4", "ucinewgame"}) {
      SCOPED_TRACE(fresh);
      uci.send(tooLong);
      uci.send(fresh);
      uci.send("go depth 1");
      lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
    }
  }
}

// A position without a legal move: go infinite answers bestmove 0000 only
// after stop, as a search that ended by itself would (isready answered first).
TEST(UciLines, InfiniteWithoutALegalMoveWaitsForStop) {
  const char* const positions[] = {
      "position fen k7/8/1Q6/8/8/8/8/7K b - - 0 1",   // stalemate
      "position fen k7/1Q6/1K6/8/8/8/8/8 b - - 0 1",  // checkmate
  };
  for (const char* program : UCI_PROGRAMS) {
    for (const char* position : positions) {
      SCOPED_TRACE(std::string(program) + ": " + position);
      UciProcess uci(program);
      uci.send(position);
      uci.send("go infinite");
      uci.send("isready");
      std::vector<std::string> lines = uci.readUntil("readyok", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
      for (const std::string& line : lines) EXPECT_FALSE(startsWith(line, "bestmove")) << line;
      uci.send("stop");
      lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), "bestmove 0000");
    }
  }
}

}  // namespace
