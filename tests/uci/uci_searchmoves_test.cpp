// go searchmoves in both UCI programs: the root table holds only the listed
// legal moves; an illegal one in the list is ignored with an info string, a
// list without any legal move searches every move, and the next search is
// not limited.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "uci_process.h"

namespace {

// White mates at once with d1d8; the lists keep that move out, or in.
const std::string MATE_IN_ONE = "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30";

TEST(UciSearchMoves, OnlyTheListedLegalMovesAreSearched) {
  const struct {
    const char* position;
    const char* go;
    std::set<std::string> searched;  // the moves the search may show or play; empty: any
    std::vector<std::string> infos;
  } cases[] = {
      {"position startpos", "go depth 3 searchmoves a2a3 h2h4", {"a2a3", "h2h4"}, {}},
      {"position startpos", "go searchmoves g1f3 depth 3", {"g1f3"}, {}},
      {MATE_IN_ONE.c_str(), "go depth 3 searchmoves g1f1 h2h3", {"g1f1", "h2h3"}, {}},
      {MATE_IN_ONE.c_str(),
       "go depth 3 searchmoves d1d9 g1f1 e2e4 d1d8n h2h3",
       {"g1f1", "h2h3"},
       {"info string go searchmoves: not a legal move here, ignored: d1d9",
        "info string go searchmoves: not a legal move here, ignored: e2e4",
        "info string go searchmoves: not a legal move here, ignored: d1d8n"}},
      {"position startpos moves e2e4",
       "go depth 2 searchmoves e2e4 e7e8",
       {},
       {"info string go searchmoves: not a legal move here, ignored: e2e4",
        "info string go searchmoves: not a legal move here, ignored: e7e8",
        "info string go searchmoves: no legal move in the list; every move is searched"}},
      {"position startpos", "go depth 2 searchmoves", {}, {}},
  };
  for (const char* program : UCI_PROGRAMS) {
    UciProcess uci(program);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(program) + ": " + c.position + " / " + c.go);
      uci.send(c.position);
      uci.send(c.go);
      const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
      ASSERT_FALSE(lines.empty());
      std::vector<std::string> infos;
      for (const std::string& line : lines) {
        if (startsWith(line, "info string")) {
          infos.push_back(line);
          continue;
        }
        for (const char* key : {"pv", "currmove"}) {
          const std::string move = valueAfter(line, key);
          if (!move.empty() && !c.searched.empty()) {
            EXPECT_EQ(c.searched.count(move), 1u) << line;
          }
        }
      }
      EXPECT_EQ(infos, c.infos);
      const std::string best = wordsOf(lines.back())[1];
      if (!c.searched.empty()) {
        EXPECT_EQ(c.searched.count(best), 1u) << lines.back();
      }
    }
    // The list was for that search only: the next finds the mate.
    uci.send(MATE_IN_ONE);
    uci.send("go depth 2");
    const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(0, 13), "bestmove d1d8");
  }
}

// With several lines, as many as the list allows.
TEST(UciSearchMoves, MultiPvShowsTheListedMovesOnly) {
  UciProcess uci;
  uci.send("setoption name MultiPV value 3");
  uci.send("position startpos");
  uci.send("go depth 3 searchmoves b1c3 g1f3");
  const std::vector<std::string> lines = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
  std::set<std::string> finalMoves;
  for (const std::string& line : lines)
    if (!valueAfter(line, "nps").empty()) finalMoves.insert(valueAfter(line, "pv"));
  EXPECT_EQ(finalMoves, (std::set<std::string>{"b1c3", "g1f3"}));
}

}  // namespace
