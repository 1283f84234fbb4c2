// Speed of the move generator on fixed positions, and of perft.
#include <benchmark/benchmark.h>

#include "bench/perft_positions.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/position.h"

namespace {

// Two loops share the one global position: generate repeats a single move generation, and perftAt
// counts a whole tree. Both load their FEN before the timed loop, so parsing is not measured, and
// each pass starts from the board the last one left.
const char* const OPENING = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const MIDDLEGAME = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
const char* const ENDGAME = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
// Black's queen on e2 checks the king on e1 and is covered by the bishop on a6, so c3xe2 is the
// only legal move.
const char* const IN_CHECK = "r3k2r/p1pp1pb1/bn2pnp1/3PN3/1p2P3/2N4p/PPPBqPPP/R3K2R w KQkq - 0 2";
// A well-known extreme with 218 legal moves, which puts the longest list here through the
// generator.
const char* const MANY_QUEENS = "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1";

// SkipWithError does not leave the caller, but when called before the loop it makes the loop run
// zero times.
void setFen(benchmark::State& state, const char* fen) {
  FixedText error;
  if (!setPositionFromFen(fen, error)) state.SkipWithError(error.c_str());
}

void generate(benchmark::State& state, const char* fen) {
  setFen(state, fen);
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  for (auto _ : state) {
    // Each pass refills list 1 from an unchanged board, so the count read after the loop holds for
    // every pass.
    generateMoves(side, 1);
    benchmark::DoNotOptimize(moveCount[1]);
  }
  state.counters["moves"] = moveCount[1];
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
  // The flag multiplies by the iteration count, so nodes must stay one pass's count: 197281 leaves
  // in 10 passes over one second give 1972810.
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GenerateOpening(benchmark::State& state) { generate(state, OPENING); }
void BM_GenerateMiddlegame(benchmark::State& state) { generate(state, MIDDLEGAME); }
void BM_GenerateEndgame(benchmark::State& state) { generate(state, ENDGAME); }
void BM_GenerateInCheck(benchmark::State& state) { generate(state, IN_CHECK); }
void BM_GenerateManyQueens(benchmark::State& state) { generate(state, MANY_QUEENS); }
void BM_PerftOpening(benchmark::State& state) { perftAt(state, OPENING); }
void BM_PerftMiddlegame(benchmark::State& state) { perftAt(state, MIDDLEGAME); }

void BM_PerftStandard(benchmark::State& state) { countStandardPerft(state); }

}  // namespace

BENCHMARK(BM_GenerateOpening);
BENCHMARK(BM_GenerateMiddlegame);
BENCHMARK(BM_GenerateEndgame);
BENCHMARK(BM_GenerateInCheck);
BENCHMARK(BM_GenerateManyQueens);
BENCHMARK(BM_PerftOpening)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftMiddlegame)->Arg(3)->Unit(benchmark::kMillisecond);
// DenseRange includes its upper end, hence the - 1: five positions give the indexes 0 to 4.
BENCHMARK(BM_PerftStandard)->DenseRange(0, STANDARD_PERFT_COUNT - 1)->Unit(benchmark::kMillisecond);
