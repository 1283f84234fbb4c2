// Speed of the classic edition: its generator (the classic lists, made by
// the bitboard path) in perft on the positions of kalto's own benchmark and
// on the five standard ones, and the mate solver on a composed mate in three
// and mate in four.
#include <benchmark/benchmark.h>

#include "bench/perft_positions.h"
#include "classic/engine/matesolver.h"
#include "classic/engine/search.h"
#include "classic/engine/searchhooks.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "platform/console.h"
#include "platform/headless.h"

// The benchmark's hooks: announcements are counted, nobody waits for a key.
namespace {
int32_t announced = 0;
}  // namespace
void announceMate(const Move&, int32_t) { ++announced; }
void reportClassicIteration() {}

namespace {

// The same positions as bench/movegen_bench.cpp.
const char* const OPENING = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const MIDDLEGAME = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char* const ENDGAME = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
// Composed problems from Debian's pychess collection (baird.olv); the keys
// g7f8 and c5c6 are confirmed by stockfish.
const char* const MATE_IN_THREE = "1K6/6Q1/4k3/8/2N5/1N2P3/8/8 w - - 0 1";
const char* const MATE_IN_FOUR = "8/8/8/2PN4/2K1k3/8/2P5/5R2 w - - 0 1";

void setFen(benchmark::State& state, const char* fen) {
  FixedText error;
  if (!setPositionFromFen(fen, error)) state.SkipWithError(error.c_str());
}

void perftAt(benchmark::State& state, const char* fen) {
  setFen(state, fen);
  const int32_t depth = static_cast<int32_t>(state.range(0));
  int64_t nodes = 0;
  for (auto _ : state) {
    nodes = perft(depth);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void solve(benchmark::State& state, const char* fen, int32_t moves) {
  HeadlessReset();
  mateOnly = true;
  rootRandomness = false;
  showThinking = false;
  for (auto _ : state) {
    setFen(state, fen);
    position.plyCounter = 0;
    announced = 0;
    searchDepthLimit = 2 * moves - 1;
    Move move{};
    int32_t score = 0;
    rootSearch(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, EDITION_START_SECONDS_PER_MOVE, move, score);
    benchmark::DoNotOptimize(score);
    if (score != ROOT_MATE_SCORE + 2 - 2 * moves) state.SkipWithError("the mate was not found");
  }
  state.counters["generations"] = static_cast<double>(searchNodes());
  state.counters["announced"] = announced;
  mateOnly = false;
  searchDepthLimit = 0;
}

void BM_ClassicPerftOpening(benchmark::State& state) { perftAt(state, OPENING); }
void BM_ClassicPerftMiddlegame(benchmark::State& state) { perftAt(state, MIDDLEGAME); }
void BM_ClassicPerftEndgame(benchmark::State& state) { perftAt(state, ENDGAME); }
void BM_SolveMateInThree(benchmark::State& state) { solve(state, MATE_IN_THREE, 3); }
void BM_SolveMateInFour(benchmark::State& state) { solve(state, MATE_IN_FOUR, 4); }

void BM_ClassicPerftStandard(benchmark::State& state) { countStandardPerft(state); }

}  // namespace

BENCHMARK(BM_ClassicPerftOpening)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicPerftMiddlegame)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicPerftEndgame)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveMateInThree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SolveMateInFour)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ClassicPerftStandard)->DenseRange(0, STANDARD_PERFT_COUNT - 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
