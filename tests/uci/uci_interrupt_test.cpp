// What both UCI programs must see and say while they count or search: the
// urgent commands however much other input waits, stop and quit during a
// perft count, the end of the input during a timed search, a progress line
// while a long iteration runs, and kalto-classic-uci's deadlines below a
// second. Each case runs for kalto-uci and kalto-classic-uci alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uci_process.h"

namespace {

constexpr int EXIT_TIMEOUT_MS = 30000;

struct Program {
  const char* name;
  const char* path;
  int maxPerftDepth;
};

const std::vector<Program> PROGRAMS = {
    {"kalto-uci", KALTO_UCI_PROGRAM, 40},
#ifdef KALTO_CLASSIC_UCI_PROGRAM
    {"kalto-classic-uci", KALTO_CLASSIC_UCI_PROGRAM, 29},
#endif
};

int indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (startsWith(lines[i], prefix)) return static_cast<int>(i);
  return -1;
}

bool isNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool isMoveText(const std::string& text) {
  return (text.size() == 4 || text.size() == 5) && text[0] >= 'a' && text[0] <= 'h' && text[1] >= '1' &&
         text[1] <= '8' && text[2] >= 'a' && text[2] <= 'h' && text[3] >= '1' && text[3] <= '8';
}

// "e2e4: 20": a root move of a perft count.
bool isRootEntry(const std::string& line) {
  const size_t colon = line.find(": ");
  return colon != std::string::npos && isMoveText(line.substr(0, colon));
}

// "info depth D nodes N nps X time T currmove M currmovenumber K".
bool isProgressLine(const std::string& line) {
  const std::vector<std::string> w = wordsOf(line);
  const char* const keys[] = {"info", "depth", "nodes", "nps", "time", "currmove", "currmovenumber"};
  if (w.size() != 13 || w[0] != keys[0]) return false;
  for (size_t k = 1; k < 7; ++k)
    if (w[2 * k - 1] != keys[k]) return false;
  return isNumber(w[2]) && isNumber(w[4]) && isNumber(w[6]) && isNumber(w[8]) && isMoveText(w[10]) && isNumber(w[12]);
}

// A GUI that keeps writing during a search: a megabyte and more of other
// commands must neither hide isready and stop nor block the GUI. The line
// held before the flood is still answered after the search; what could not
// be held is dropped with one info string.
TEST(UciInput, UrgentCommandsAreSeenBeyondAMegabyteOfWaitingLines) {
  constexpr int FLOOD_LINES = 1200;
  const std::string floodLine = "debug " + std::string(1017, 'x') + "\n";  // 1 KiB, answered with nothing
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.name);
    UciProcess uci(program.path);
    uci.send("position startpos moves e2e4");
    uci.send("go infinite");
    uci.send("d");
    std::string flood;
    for (int i = 0; i < FLOOD_LINES; ++i) flood += floodLine;
    flood += "isready\nstop\n";
    std::thread writer = uci.sendInBackground(flood);
    const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
    const std::vector<std::string> held = uci.readUntil("info string position ", REPLY_TIMEOUT_MS);
    EXPECT_EQ(uci.finish(EXIT_TIMEOUT_MS), 0);
    writer.join();
    ASSERT_FALSE(lines.empty()) << "no bestmove after stop";
    EXPECT_GE(indexOf(lines, "readyok"), 0);
    int dropped = 0;
    for (const std::string& line : lines)
      dropped += line == "info string too many commands wait for the search to end; the ones that follow are dropped";
    EXPECT_EQ(dropped, 1);
    ASSERT_FALSE(held.empty()) << "the line held during the search was not answered";
    EXPECT_EQ(held.back(), "info string position rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  }
}

// go perft counts with the program's own generator: the standard counts, and
// the refusals that start nothing.
TEST(UciPerft, StandardCountsAndRefusals) {
  const struct {
    const char* fen;
    int depth;
    const char* total;
  } counts[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, "197281"},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, "97862"},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, "674624"},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, "422333"},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, "62379"},
  };
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.name);
    UciProcess uci(program.path);
    for (const auto& c : counts) {
      SCOPED_TRACE(c.fen);
      uci.send(std::string("position fen ") + c.fen);
      uci.send("go perft " + std::to_string(c.depth));
      const std::vector<std::string> lines = uci.readUntil("Nodes searched: ", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), std::string("Nodes searched: ") + c.total);
    }
    const std::string range = "info string go: perft depth must be from 0 to " + std::to_string(program.maxPerftDepth);
    const std::pair<std::string, std::string> refused[] = {
        {"go perft " + std::to_string(program.maxPerftDepth + 1), range},
        {"go perft -1", range},
        {"go perft", "info string go: expected a number after perft"},
    };
    for (const auto& [command, answer] : refused) {
      SCOPED_TRACE(command);
      uci.send(command);
      uci.send("isready");
      const std::vector<std::string> lines = uci.readUntil("readyok", REPLY_TIMEOUT_MS);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0], answer);
    }
    uci.send("go perft 0");
    const std::vector<std::string> zero = uci.readUntil("Nodes searched: ", REPLY_TIMEOUT_MS);
    ASSERT_FALSE(zero.empty());
    EXPECT_EQ(zero.back(), "Nodes searched: 1");
  }
}

// A deep count answers isready at once, stops at "stop" with the count so far
// marked as partial, and ends at "quit".
TEST(UciPerft, StopGivesThePartialCountAndQuitEndsTheRun) {
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.name);
    UciProcess uci(program.path);
    uci.send("position startpos");
    uci.send("go perft 9");
    uci.send("isready");
    EXPECT_FALSE(uci.readUntil("readyok", REPLY_TIMEOUT_MS).empty());
    uci.send("stop");
    const std::vector<std::string> lines = uci.readUntil("Nodes searched: ", REPLY_TIMEOUT_MS);
    ASSERT_FALSE(lines.empty());
    const std::string total = lines.back();
    const std::string prefix = "Nodes searched: ", mark = " (partial)";
    ASSERT_TRUE(startsWith(total, prefix) && total.size() > prefix.size() + mark.size()) << total;
    EXPECT_EQ(total.substr(total.size() - mark.size()), mark);
    const std::string count = total.substr(prefix.size(), total.size() - prefix.size() - mark.size());
    EXPECT_TRUE(isNumber(count) && count != "0") << total;
    // Only root moves whose count finished are listed: at depth 9 none has.
    for (const std::string& line : lines) EXPECT_FALSE(isRootEntry(line)) << line;
    uci.send("go perft 9");
    uci.send("quit");
    EXPECT_EQ(uci.finish(EXIT_TIMEOUT_MS), 0);
  }
}

// At the end of the input a timed search answers at once and the program
// ends, as an infinite one does; it does not wait for its clock.
TEST(UciInput, EndOfInputEndsATimedSearch) {
  for (const Program& program : PROGRAMS) {
    for (const char* go : {"go movetime 600000", "go wtime 6000000 btime 6000000", "go infinite"}) {
      SCOPED_TRACE(std::string(program.name) + " / " + go);
      UciProcess uci(program.path);
      uci.send("position startpos");
      uci.send(go);
      uci.send("isready");
      EXPECT_FALSE(uci.readUntil("readyok", REPLY_TIMEOUT_MS).empty());
      const int code = uci.finish(EXIT_TIMEOUT_MS);
      const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
      EXPECT_EQ(code, 0);
      EXPECT_FALSE(lines.empty()) << "no bestmove at the end of the input";
    }
  }
}

// While an iteration runs long, the search says how far it has come, about
// once a second: a GUI's analysis window must not look hung.
TEST(UciProgress, LongIterationsReportTheirProgress) {
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.name);
    UciProcess uci(program.path);
    uci.send("position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 9");
    uci.send("go infinite");
    // Two progress lines in a row, however long the iterations between take.
    int seen = 0;
    std::string line;
    while (seen < 2 && uci.readLine(line, REPLY_TIMEOUT_MS))
      if (isProgressLine(line)) ++seen;
    EXPECT_EQ(seen, 2) << "last line: " << line;
    uci.send("stop");
    EXPECT_FALSE(uci.readUntil("bestmove", REPLY_TIMEOUT_MS).empty());
  }
}

#ifdef KALTO_CLASSIC_UCI_PROGRAM
// kalto-classic-uci's clock counts whole seconds; below a second the front
// end's deadline ends the search. The search runs at least the time it was
// given (by its own measure, the time of its final line) and then stops.
TEST(ClassicUciTime, DeadlinesBelowASecond) {
  const struct {
    const char* go;
    int milliseconds;
  } cases[] = {{"go movetime 200", 200}, {"go movetime 500", 500}, {"go movetime 900", 900}};
  // Far beyond a poll's delay (a few milliseconds), and well below the
  // whole second that the engine's own clock would take.
  constexpr int LATE_MS = 400;
  UciProcess uci(KALTO_CLASSIC_UCI_PROGRAM);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    uci.send("position startpos moves e2e4");
    uci.send(c.go);
    const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
    ASSERT_GE(lines.size(), 2u);
    const std::string used = valueAfter(lines[lines.size() - 2], "time");
    ASSERT_FALSE(used.empty()) << lines[lines.size() - 2];
    EXPECT_GE(std::stoi(used), c.milliseconds);
    EXPECT_LT(std::stoi(used), c.milliseconds + LATE_MS);
  }
}
#endif

}  // namespace
