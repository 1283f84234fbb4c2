// Generations per second inside thinkMove against the perft counter on the
// same positions: the search should add little on top of move generation.
// Both count generateMoves calls through the engine's node counter; the
// search runs to a fixed depth (searchDepthLimit) on the headless backend
// with the virtual clock standing still, so its work is the same every run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace {

struct BenchPosition {
  const char* name;
  const char* fen;
  int32_t perftDepth;
  int32_t searchDepth;
};

const BenchPosition POSITIONS[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 5},
    {"italian", "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 w - - 4 8", 4, 5},
    {"queens_gambit", "r1b2rk1/pp1nqppp/2p1pn2/3p4/2PP4/2NBPN2/PP3PPP/R2Q1RK1 b - - 3 9", 4, 5},
};

void setPosition(const BenchPosition& p) {
  FixedText error;
  if (!setPositionFromFen(p.fen, error)) std::abort();
}

int64_t generationsCounted() { return static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits; }

void BM_PerftGenerations(benchmark::State& state) {
  const BenchPosition& p = POSITIONS[state.range(0)];
  state.SetLabel(p.name);
  setPosition(p);
  int64_t generations = 0;
  for (auto _ : state) {
    nodeHundreds = 0;
    nodeUnits = 0;
    benchmark::DoNotOptimize(perft(p.perftDepth));
    generations += generationsCounted();
  }
  state.counters["generations"] = benchmark::Counter(static_cast<double>(generations), benchmark::Counter::kIsRate);
}

void BM_ThinkMoveGenerations(benchmark::State& state) {
  const BenchPosition& p = POSITIONS[state.range(0)];
  state.SetLabel(p.name);
  HeadlessReset();
  HeadlessSetClockStep(0);  // the clock never stops it; the depth limit does
  showThinking = false;
  analysisMode = false;
  searchDepthLimit = p.searchDepth;
  int64_t generations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setPosition(p);
    SeedRandom(1);
    forgetSearchMemory();
    state.ResumeTiming();
    Move move;
    int32_t score = 0;
    thinkMove(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, move, score, 1000000);
    benchmark::DoNotOptimize(score);
    generations += generationsCounted();
  }
  searchDepthLimit = 0;
  state.counters["generations"] = benchmark::Counter(static_cast<double>(generations), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PerftGenerations)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThinkMoveGenerations)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
