// The one entry point of kalto_bench; every bench/*.cpp only registers.
#include <benchmark/benchmark.h>

#include "platform/console.h"

BENCHMARK_MAIN();

// The benchmarks read no keys; should the headless backend ever wait for
// one, the run ends.
[[noreturn]] void QuitFromOutside() { EndProcess(0); }
