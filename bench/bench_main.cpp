// The one entry point of kalto_bench; every bench/*.cpp only registers.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
