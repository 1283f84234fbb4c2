// kalto's engine node rate on the program's own clock and keyboard: one
// thinkMove of the initial position for BENCH_HUNDREDTHS, as the computer's
// turn runs it, through whichever backend is linked: the web backend in
// engine-rate.html (Asyncify, the page's turns while it polls), the window
// backend in engine_rate_linux. Prints the depth reached, the generations
// and the hundredths they took; the rate is theirs.
#include <cstdint>

#include "engine/fixedtext.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "platform/console.h"
#include "platform/random.h"
#include "tests/support/day_clock.h"

namespace {

constexpr int32_t BENCH_HUNDREDTHS = 300;
}  // namespace

int main() {
  setInitialPosition();
  SeedRandom(1);
  Move move{};
  int32_t score = 0;
  const int32_t start = Hundredths();
  thinkMove(WHITE_SIDE, move, score, BENCH_HUNDREDTHS);
  const int32_t elapsed = Since(start);
  const int64_t generations = static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits;
  FixedText line;
  line.append("depth ").appendInt(iterationDepth).append(" generations ").appendInt(generations);
  line.append(" hundredths ").appendInt(elapsed).append("\n");
  WriteStdout(line.c_str());
  EndProcess(0);
}
