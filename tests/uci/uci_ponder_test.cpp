// Pondering in both UCI programs: "go ponder" searches the position after the
// expected reply and never answers on its own; "ponderhit" turns it into the
// timed search of its go command, "stop" (a ponder miss) answers at once, and
// either way the move is legal in the pondered position. Each case runs for
// kalto-uci and kalto-classic-uci alike.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "uci_process.h"

namespace {

// The legal moves after `position`, from the program's own perft.
std::set<std::string> legalMoves(UciProcess& uci, const std::string& position) {
  uci.send(position);
  uci.send("go perft 1");
  std::set<std::string> moves;
  for (const std::string& line : uci.readUntil("Nodes searched", REPLY_TIMEOUT_MS))
    if (line.find(": ") != std::string::npos) moves.insert(line.substr(0, line.find(": ")));
  return moves;
}

// Sends isready during the ponder search: its readyok must come, and no
// bestmove before it.
void expectStillPondering(UciProcess& uci) {
  uci.send("isready");
  const std::vector<std::string> lines = uci.readUntil("readyok", REPLY_TIMEOUT_MS);
  ASSERT_FALSE(lines.empty()) << "no readyok during the ponder search";
  for (const std::string& line : lines) EXPECT_FALSE(startsWith(line, "bestmove")) << line;
}

// The move of "bestmove <move> [ponder <reply>]", checked against the legal moves.
void expectLegalAnswer(const std::vector<std::string>& lines, const std::set<std::string>& legal) {
  ASSERT_FALSE(lines.empty()) << "no bestmove";
  const std::vector<std::string> words = wordsOf(lines.back());
  ASSERT_GE(words.size(), 2u);
  EXPECT_EQ(words[0], "bestmove");
  EXPECT_EQ(legal.count(words[1]), 1u) << lines.back();
}

// A ponder hit: the GUI played the expected reply. The search answers only
// after the hit, under the go command's limits, each of these forms.
TEST(UciPonder, HitAnswersUnderTheGoLimits) {
  const std::string pondered = "position startpos moves e2e4 e7e5 g1f3 b8c6";
  const char* const goes[] = {
      "go ponder wtime 2000 btime 2000 winc 0 binc 0",
      "go ponder movetime 100",
      "go ponder depth 2",
      "go ponder nodes 5000",
  };
  for (const char* program : UCI_PROGRAMS) {
    UciProcess uci(program);
    const std::set<std::string> legal = legalMoves(uci, pondered);
    ASSERT_FALSE(legal.empty());
    for (const char* go : goes) {
      SCOPED_TRACE(std::string(program) + ": " + go);
      uci.send(pondered);
      uci.send(go);
      expectStillPondering(uci);
      uci.send("ponderhit");
      expectLegalAnswer(uci.readUntil("bestmove", REPLY_TIMEOUT_MS), legal);
      // The game goes on: the next search is an ordinary one.
      uci.send(pondered + " f1c4 g8f6");
      uci.send("go depth 2");
      ASSERT_FALSE(uci.readUntil("bestmove", REPLY_TIMEOUT_MS).empty());
    }
  }
}

// The time of a ponder search's go counts from the hit: a search that has
// pondered far longer than its movetime still thinks that long after the
// hit. (A lower bound on the program's own times, which a busy machine
// can only make longer.)
TEST(UciPonder, TheTimeCountsFromTheHit) {
  constexpr int MOVETIME_MS = 300;
  constexpr int PONDERED_MS = 1000;  // well beyond the movetime before the hit
  // kalto-uci's engine reads the time of day in hundredths: its measure of
  // the thinking time may fall short of the milliseconds by a tick or two.
  constexpr int CLOCK_TICKS_MS = 20;
  for (const char* program : UCI_PROGRAMS) {
    SCOPED_TRACE(program);
    UciProcess uci(program);
    uci.send("position startpos moves e2e4");
    uci.send("go ponder movetime " + std::to_string(MOVETIME_MS));
    // The progress lines (about once a second) carry the time since go.
    int pondered = 0;
    std::string line;
    while (pondered < PONDERED_MS && uci.readLine(line, REPLY_TIMEOUT_MS)) {
      ASSERT_FALSE(startsWith(line, "bestmove")) << "answered while pondering";
      const std::string time = valueAfter(line, "time");
      if (!time.empty()) pondered = std::stoi(time);
    }
    ASSERT_GE(pondered, PONDERED_MS);
    uci.send("ponderhit");
    const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
    ASSERT_GE(lines.size(), 2u);
    const std::string final = valueAfter(lines[lines.size() - 2], "time");
    ASSERT_FALSE(final.empty()) << lines[lines.size() - 2];
    EXPECT_GE(std::stoi(final), pondered + MOVETIME_MS - CLOCK_TICKS_MS) << lines[lines.size() - 2];
  }
}

// A ponder miss: the GUI sends stop, the answer comes at once (the GUI drops
// it), and the search of the real position follows as usual.
TEST(UciPonder, MissStopsAndTheRealSearchFollows) {
  const std::string pondered = "position startpos moves d2d4 d7d5";
  const std::string real = "position startpos moves d2d4 g8f6";
  for (const char* program : UCI_PROGRAMS) {
    SCOPED_TRACE(program);
    UciProcess uci(program);
    const std::set<std::string> ponderedLegal = legalMoves(uci, pondered);
    const std::set<std::string> realLegal = legalMoves(uci, real);
    uci.send(pondered);
    uci.send("go ponder wtime 60000 btime 60000");
    expectStillPondering(uci);
    uci.send("stop");
    expectLegalAnswer(uci.readUntil("bestmove", REPLY_TIMEOUT_MS), ponderedLegal);
    // A ponderhit that comes too late (after the answer) is nothing.
    uci.send("ponderhit");
    uci.send(real);
    uci.send("go wtime 60000 btime 60000 movestogo 40");
    expectLegalAnswer(uci.readUntil("bestmove", REPLY_TIMEOUT_MS), realLegal);
  }
}

// A ponder search that ends by itself (a mate in one, no legal move) still
// waits: for ponderhit, or for stop.
TEST(UciPonder, ASearchThatEndsByItselfWaits) {
  const struct {
    const char* position;
    const char* ending;
    const char* answer;  // the exact bestmove line, or "" for any legal move
  } cases[] = {
      {"position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "ponderhit", "bestmove d1d8"},
      {"position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "stop", "bestmove d1d8"},
      {"position fen k7/8/1Q6/8/8/8/8/7K b - - 0 1", "ponderhit", "bestmove 0000"},
      {"position fen k7/8/1Q6/8/8/8/8/7K b - - 0 1", "stop", "bestmove 0000"},
  };
  for (const char* program : UCI_PROGRAMS) {
    UciProcess uci(program);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.position + " / " + c.ending);
      uci.send(c.position);
      uci.send("go ponder wtime 1000 btime 1000");
      expectStillPondering(uci);
      uci.send(c.ending);
      const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back().substr(0, std::string(c.answer).size()), c.answer);
    }
  }
}

// Both programs name a move to ponder on: a legal reply to the best move,
// found without changing the game (the position shown afterwards is the
// one before the search).
TEST(UciPonder, ThePonderMoveIsALegalReply) {
  const char* const positions[] = {
      "position startpos",
      "position startpos moves e2e4 c7c5 g1f3",
      "position fen 8/P7/8/8/8/8/6k1/K7 w - - 0 60",  // the promotion, then the king's reply
      "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
  };
  for (const char* program : UCI_PROGRAMS) {
    UciProcess uci(program);
    for (const char* position : positions) {
      SCOPED_TRACE(std::string(program) + ": " + position);
      uci.send(position);
      uci.send("d");
      const std::vector<std::string> before = uci.readUntil("info string position", REPLY_TIMEOUT_MS);
      uci.send("go depth 3");
      const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
      const std::vector<std::string> words = wordsOf(lines.back());
      ASSERT_EQ(words.size(), 4u) << lines.back();
      EXPECT_EQ(words[2], "ponder");
      uci.send("d");
      const std::vector<std::string> after = uci.readUntil("info string position", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(before.empty());
      ASSERT_FALSE(after.empty());
      EXPECT_EQ(after.back(), before.back());
      const std::string start = position;
      const std::string played = start + (start.find(" moves ") == std::string::npos ? " moves " : " ") + words[1];
      EXPECT_EQ(legalMoves(uci, played).count(words[3]), 1u) << lines.back();
    }
  }
}

}  // namespace
