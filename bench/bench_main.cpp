// The one entry point of kalto_bench; every bench/*.cpp only registers.
#include <benchmark/benchmark.h>

#include "platform/console.h"

BENCHMARK_MAIN();
