// kalto-uci against the engine called directly: the same settings must give
// the same moves and node counts, searches with Randomness 0 repeat exactly,
// and the text forms of scores, clocks and numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "platform/console.h"
#include "uci/ucitext.h"
#include "uci_process.h"

namespace {

constexpr int32_t NO_TIME_LIMIT = UCI_MAX_HUNDREDTHS;
const char* const STARTPOS = "startpos";

// ---- the engine as kalto uses it, in this process ----

void forgetEngineMemory() {
  for (int32_t ply = 0; ply <= MAX_LIST_PLY; ++ply) killerFirst[ply] = killerSecond[ply] = Move{};
  for (Move& reply : expectedReply) reply = Move{};
  lastSearchPly = 0;
}

void playMove(const std::string& text) {
  refreshKingSquares();
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
  for (int32_t i = 1; i <= moveCount[1]; ++i) {
    char chars[5];
    moveText(moveList[1][i], chars);
    if (text.compare(0, 4, chars) == 0) {
      applyPlayedMove(moveList[1][i], QUEEN);
      refreshKingSquares();
      return;
    }
  }
  FAIL() << "not legal here: " << text;
}

void setGamePosition(const std::string& fen, const std::vector<std::string>& moves) {
  if (fen == STARTPOS) {
    setInitialPosition();
  } else {
    FixedText error;
    ASSERT_TRUE(setPositionFromFen(fen.c_str(), error)) << error.c_str();
  }
  refreshKingSquares();
  for (const std::string& move : moves) playMove(move);
}

struct SearchResult {
  std::string best;
  std::string reply;  // four characters, as the engine's reply text
  long long nodes;
};

// thinkMove with the thinking display on, as in the game, Randomness 0 and
// the given generation and depth limits.
SearchResult engineSearch(int64_t nodes, int32_t depth) {
  rootRandomness = 0;
  showThinking = true;
  analysisMode = false;
  searchNodeLimit = nodes;
  searchDepthLimit = depth;
  PieceCode board[64];
  std::memcpy(board, position.board, sizeof board);
  Move move{};
  int32_t score = 0;
  thinkMove(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, move, score, NO_TIME_LIMIT);
  searchNodeLimit = 0;
  searchDepthLimit = 0;
  char text[UCI_MOVE_TEXT_SIZE];
  uciMoveText(move, board, text);
  return {text, replyText.c_str(), static_cast<long long>(nodeHundreds) * 100 + nodeUnits};
}

// ---- the same through kalto-uci ----

std::string positionCommand(const std::string& fen, const std::vector<std::string>& moves) {
  std::string command = fen == STARTPOS ? "position startpos" : "position fen " + fen;
  if (!moves.empty()) command += " moves";
  for (const std::string& move : moves) command += " " + move;
  return command;
}

// Sends `go`, and reads up to bestmove; the final info line is the one before it.
SearchResult uciSearch(UciProcess& uci, const std::string& go, std::vector<std::string>* lines = nullptr) {
  uci.send(go);
  const std::vector<std::string> got = uci.readUntil("bestmove", REPLY_TIMEOUT_MS);
  if (lines) *lines = got;
  if (got.size() < 2) {
    ADD_FAILURE() << "no bestmove for: " << go;
    return {};
  }
  const std::vector<std::string> best = wordsOf(got.back());
  const std::string& final = got[got.size() - 2];
  const std::string nodes = valueAfter(final, "nodes");
  SearchResult result{best.size() > 1 ? best[1] : "", "", nodes.empty() ? -1 : std::stoll(nodes)};
  if (best.size() > 3 && best[2] == "ponder") result.reply = best[3].substr(0, 4);
  return result;
}

void startQuietGame(UciProcess& uci) {
  uci.send("setoption name Randomness value 0");
  uci.send("ucinewgame");
}

struct SearchCase {
  const char* fen;
  std::vector<std::string> moves;
  int64_t nodes;
  int32_t depth;
};

std::string goCommand(const SearchCase& c) {
  std::string go = "go";
  if (c.nodes > 0) go += " nodes " + std::to_string(c.nodes);
  if (c.depth > 0) go += " depth " + std::to_string(c.depth);
  return go;
}

const std::vector<SearchCase> SEARCH_CASES = {
    {STARTPOS, {}, 30000, 0},
    {STARTPOS, {"e2e4", "e7e5"}, 0, 4},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {}, 50000, 0},
    {"r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 b - - 0 10", {}, 0, 3},
    {"8/P7/8/8/8/8/6k1/K7 w - - 0 60", {}, 0, 5},
    {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30", {}, 20000, 4},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 40", {"b4f4"}, 40000, 0},
};

TEST(UciAgainstEngine, NodesAndDepthGiveTheEnginesMoveAndCount) {
  for (const SearchCase& c : SEARCH_CASES) {
    SCOPED_TRACE(positionCommand(c.fen, c.moves) + " / " + goCommand(c));
    UciProcess uci;
    startQuietGame(uci);
    uci.send(positionCommand(c.fen, c.moves));
    const SearchResult fromUci = uciSearch(uci, goCommand(c));

    forgetEngineMemory();
    setGamePosition(c.fen, c.moves);
    const SearchResult fromEngine = engineSearch(c.nodes, c.depth);
    EXPECT_EQ(fromUci.best, fromEngine.best);
    EXPECT_EQ(fromUci.reply, fromEngine.reply);
    EXPECT_EQ(fromUci.nodes, fromEngine.nodes);
  }
}

// Killers, replies and the ply of the last search carry over from one
// search to the next within a game, in kalto-uci as in the game.
TEST(UciAgainstEngine, StateCarriesOverWithinAGame) {
  // The second search differs from one made from a fresh engine.
  const std::vector<std::pair<std::vector<std::string>, SearchCase>> game = {
      {{"e2e4", "e7e5"}, {STARTPOS, {}, 0, 4}},
      {{"e2e4", "e7e5", "g1f3", "b8c6"}, {STARTPOS, {}, 0, 3}},
      {{"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"}, {STARTPOS, {}, 40000, 0}},
      {{"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6"}, {STARTPOS, {}, 0, 4}},
  };
  UciProcess uci;
  startQuietGame(uci);
  forgetEngineMemory();
  for (const auto& [moves, limits] : game) {
    SCOPED_TRACE(positionCommand(STARTPOS, moves) + " / " + goCommand(limits));
    uci.send(positionCommand(STARTPOS, moves));
    const SearchResult fromUci = uciSearch(uci, goCommand(limits));
    setGamePosition(STARTPOS, moves);
    const SearchResult fromEngine = engineSearch(limits.nodes, limits.depth);
    EXPECT_EQ(fromUci.best, fromEngine.best);
    EXPECT_EQ(fromUci.nodes, fromEngine.nodes);
  }
}

// The lines of a search without the wall-clock figures, and without the
// progress lines, which come by the clock.
std::vector<std::string> withoutTimes(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (line.find(" nps ") != std::string::npos && line.find(" currmove") != std::string::npos) continue;
    const std::vector<std::string> words = wordsOf(line);
    std::string kept;
    for (size_t i = 0; i < words.size(); ++i) {
      if ((words[i] == "time" || words[i] == "nps") && i + 1 < words.size()) {
        ++i;
        continue;
      }
      kept += words[i] + " ";
    }
    out.push_back(kept);
  }
  return out;
}

TEST(UciRepeatability, RandomnessZeroRepeatsEveryLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"position startpos moves d2d4 g8f6", "go nodes 60000"},
      {"position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "go depth 4"},
  };
  for (const auto& [position, go] : cases) {
    SCOPED_TRACE(position + " / " + go);
    // Twice in one run (ucinewgame must forget the first search), once in another.
    std::vector<std::string> first, second, third;
    {
      UciProcess uci;
      startQuietGame(uci);
      uci.send(position);
      uciSearch(uci, go, &first);
      uci.send("ucinewgame");
      uci.send(position);
      uciSearch(uci, go, &second);
    }
    UciProcess other;
    startQuietGame(other);
    other.send(position);
    uciSearch(other, go, &third);
    ASSERT_GT(first.size(), 3u);
    EXPECT_EQ(withoutTimes(first), withoutTimes(second));
    EXPECT_EQ(withoutTimes(first), withoutTimes(third));
  }
}

// The search signature: bench's best moves, scores and node counts. Any
// change of the search's results changes these lines; update them only
// for an intended change of the engine.
TEST(UciBench, PinnedSearchSignature) {
  const std::vector<std::string> expected = {
      "info string bench 1: bestmove b1c3 score cp 52 nodes 100000",
      "info string bench 2: bestmove b1c3 score cp 45 nodes 100001",
      "info string bench 3: bestmove e2a6 score cp 30 nodes 100001",
      "info string bench 4: bestmove f6g4 score cp 20 nodes 100000",
      "info string bench 5: bestmove b4f4 score cp 72 nodes 100000",
      "info string bench 6: bestmove d1d8 score mate 1 nodes 14",
      "info string bench 7: bestmove a7a8q score cp 966 nodes 100000",
      "info string bench 8: bestmove f7f6 score cp -483 nodes 100002",
      "Nodes searched: 700018",
  };
  FILE* bench = popen(KALTO_UCI_PROGRAM " bench", "r");
  ASSERT_NE(bench, nullptr);
  std::vector<std::string> lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, bench)) lines.emplace_back(buffer, std::strcspn(buffer, "\n"));
  EXPECT_EQ(pclose(bench), 0);
  ASSERT_EQ(lines.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), expected);
  EXPECT_EQ(lines.back().rfind("Nodes/second: ", 0), 0u) << lines.back();
}

// ---- text forms ----

TEST(UciText, ScoresFromTheSideToMove) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, "cp 0"},          {35, "cp 35"},          {-120, "cp -120"},     {9000, "cp 9000"},
      {10000, "mate 1"},    {9998, "mate 2"},       {9996, "mate 3"},      {-9999, "mate -1"},
      {-9997, "mate -2"},   {-9995, "mate -3"},
  };
  for (const auto& c : cases) {
    FixedText text;
    appendUciScore(text, c.value);
    EXPECT_STREQ(text.c_str(), c.text) << c.value;
  }
}

TEST(UciText, ThinkingTimeFromTheClock) {
  const struct {
    int64_t timeLeft, increment, movesToGo, expected;
  } cases[] = {
      {60000, 0, 0, 60000 / 30 - 30},       // a thirtieth of the clock
      {60000, 1000, 0, 2000 + 1000 - 30},   // plus the increment
      {60000, 0, 10, 6000 - 30},            // the moves to the next control
      {60000, 0, 60, 2000 - 30},            // more than 30 counts as 30
      {10000, 0, 1, 5000 - 30},             // never more than half the clock
      {1000, 5000, 0, 500 - 30},            // even with a large increment
      {100, 0, 0, UCI_MIN_THINK_MS},        // always something
      {0, 0, 0, UCI_MIN_THINK_MS},
      {-500, 0, 0, UCI_MIN_THINK_MS},       // a flagged clock
  };
  for (const auto& c : cases)
    EXPECT_EQ(thinkingMilliseconds(c.timeLeft, c.increment, c.movesToGo), c.expected)
        << c.timeLeft << " " << c.increment << " " << c.movesToGo;
}

TEST(UciText, HundredthsAndNumbers) {
  EXPECT_EQ(millisecondsToHundredths(0), 1);  // thinkMove would read 0 as 30
  EXPECT_EQ(millisecondsToHundredths(9), 1);
  EXPECT_EQ(millisecondsToHundredths(1234), 123);
  EXPECT_EQ(millisecondsToHundredths(INT64_C(99999999999999)), UCI_MAX_HUNDREDTHS);
  const struct {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"123", true, 123},  {"-5", true, -5},   {"+7", true, 7},      {"", false, 0},
      {"-", false, 0},     {"12a", false, 0},  {"1.5", false, 0},    {"999999999999999999", true, INT64_C(999999999999999999)},
      {"1234567890123456789", false, 0},
  };
  for (const auto& c : cases) {
    int64_t value = -1;
    EXPECT_EQ(parseInteger(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
