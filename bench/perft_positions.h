// The five standard perft positions with the depths both editions' perft
// benchmarks count, and the leaves at that depth: one table, so that the
// classic generator's rate and kalto's compare on the same trees.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/fen.h"
#include "engine/perft.h"

struct PerftPosition {
  const char* name;
  const char* fen;
  int32_t depth;
  int64_t leaves;
};

inline constexpr PerftPosition STANDARD_PERFT[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 6, 11030083},
    {"position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 5, 15833292},
    {"position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
};
inline constexpr int32_t STANDARD_PERFT_COUNT = sizeof(STANDARD_PERFT) / sizeof(STANDARD_PERFT[0]);

// The benchmark body of both editions: one of the five positions (argument:
// its index), counted to the table's depth; its leaves must be the table's.
inline void countStandardPerft(benchmark::State& state) {
  const PerftPosition& standard = STANDARD_PERFT[state.range(0)];
  FixedText error;
  if (!setPositionFromFen(standard.fen, error)) state.SkipWithError(error.c_str());
  int64_t nodes = 0;
  for (auto _ : state) {
    nodes = perft(standard.depth);
    benchmark::DoNotOptimize(nodes);
  }
  if (nodes != standard.leaves) state.SkipWithError("wrong leaf count");
  state.SetLabel(standard.name);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
}
