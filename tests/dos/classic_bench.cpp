// The classic engine's node rate: one search of the initial position,
// limited by a node count instead of the clock and without the root's
// random term, so that every build searches exactly the same tree. Built
// for DOS (CLASSBEN.EXE, which writes BENCH.TXT) and for Linux
// (classben_linux, which prints the same line); the lines must agree but
// for the time.
#include <cstdint>

#include "classic/engine/search.h"
#include "classic/engine/searchhooks.h"
#include "engine/fixedtext.h"
#include "engine/position.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tests/support/day_clock.h"

namespace {

constexpr int64_t BENCH_GENERATIONS = 20000;  // about 5 s in DOSBox
constexpr int32_t UNUSED_SECONDS = 30000;  // the node limit ends the search
}  // namespace

// No announcements or reports: the search alone is measured.
void announceMate(const Move&, int32_t) {}
void reportClassicIteration() {}

int main() {
  setInitialPosition();
  position.plyCounter = 0;
  rootRandomness = false;
  ignoreClock = true;
  searchNodeLimit = BENCH_GENERATIONS;
  const int32_t start = Hundredths();
  Move move{};
  int32_t score = 0;
  rootSearch(WHITE_SIDE, UNUSED_SECONDS, move, score);
  const int32_t elapsed = Since(start);
  char text[5];
  moveText(move, text);
  FixedText line;
  line.append("move ").append(text).append(" score ").appendInt(score);
  line.append(" depth ").appendInt(iterationDepth).append(" generations ").appendInt(searchNodes());
  line.append(" hundredths ").appendInt(elapsed).append("\r\n");
  const FileHandle file = FileCreate("BENCH.TXT");
  if (file == NO_FILE || !FileWrite(file, line.c_str(), line.length) || !FileClose(file)) EndProcess(2);
  WriteStdout(line.c_str());
  EndProcess(0);
}
