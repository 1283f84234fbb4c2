// The classic engine's node rate: a search of the initial position,
// limited by a node count instead of the clock and without the root's
// random term, so that every build searches exactly the same tree, run
// again and again until BENCH_HUNDREDTHS have passed: the rate is measured
// over seconds on every machine (one search takes Linux under a hundredth,
// DOSBox at full speed a fraction of a second, a 386 several seconds).
// Built for DOS (CLASSBEN.EXE, which writes BENCH.TXT) and for Linux
// (classben_linux, which prints the same line); the lines must agree up to
// the number of runs.
#include <cstdint>

#include "classic/engine/search.h"
#include "classic/engine/searchhooks.h"
#include "engine/fixedtext.h"
#include "engine/position.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/support/day_clock.h"

namespace {

constexpr int64_t BENCH_GENERATIONS = 20000;  // one search
constexpr int32_t BENCH_HUNDREDTHS = 500;      // searches run until this much time has passed
constexpr int32_t UNUSED_SECONDS = 30000;  // the node limit ends the search
constexpr int DIFFERENT_RUN_EXIT = 3;      // a repeated search went another way
}  // namespace

// No announcements or reports: the search alone is measured.
void announceMate(const Move&, int32_t) {}
void reportClassicIteration() {}

// Steps: 1. the same search again and again until BENCH_HUNDREDTHS have
// passed, each from the same start; 2. every run must have searched the
// first one's tree; 3. the first run's result, the runs and the time.
int main() {
  rootRandomness = false;
  ignoreClock = true;
  searchNodeLimit = BENCH_GENERATIONS;
  // 1.
  const int32_t start = Hundredths();
  int32_t elapsed = 0;
  int32_t runs = 0;
  Move first{};
  int32_t firstScore = 0, firstDepth = 0;
  int64_t firstGenerations = 0;
  bool same = true;
  do {
    setInitialPosition();
    position.plyCounter = 0;
    Move move{};
    int32_t score = 0;
    rootSearch(WHITE_SIDE, UNUSED_SECONDS, move, score);
    // 2.
    if (runs == 0) {
      first = move;
      firstScore = score;
      firstDepth = iterationDepth;
      firstGenerations = searchNodes();
    } else if (move.fromFile != first.fromFile || move.fromRank != first.fromRank || move.toFile != first.toFile ||
               move.toRank != first.toRank || score != firstScore || iterationDepth != firstDepth ||
               searchNodes() != firstGenerations) {
      same = false;
    }
    ++runs;
    elapsed = Since(start);
  } while (elapsed < BENCH_HUNDREDTHS);
  // 3.
  char text[5];
  moveText(first, text);
  FixedText line;
  line.append("move ").append(text).append(" score ").appendInt(firstScore);
  line.append(" depth ").appendInt(firstDepth).append(" generations ").appendInt(firstGenerations);
  line.append(" runs ").appendInt(runs).append(" hundredths ").appendInt(elapsed).append("\r\n");
  if (!same) line.set("a repeated search went another way\r\n");
  const FileHandle file = FileCreate("BENCH.TXT");
  if (file == NO_FILE || !FileWrite(file, line.c_str(), line.length) || !FileClose(file)) EndProcess(2);
  WriteStdout(line.c_str());
  EndProcess(same ? 0 : DIFFERENT_RUN_EXIT);
}
