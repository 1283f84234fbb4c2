// The program entry: KALTO 5 takes no command-line arguments. The classic
// edition on Linux takes one option, --threads N: the threads of its mate
// solver (1 when not given).
#include "game/program.h"

#if defined(KALTO_SOLVER_THREADS)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classic/engine/matesolver.h"

namespace {

constexpr int USAGE_EXIT_CODE = 3;  // 1 and 2 are the window's and the game log's

// Reads "--threads N" (N from 1 to MAX_SOLVER_THREADS) into solverThreads;
// false for anything else on the command line.
bool readSolverOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") != 0 || i + 1 >= argc) return false;
    char* end = nullptr;
    const long threads = std::strtol(argv[++i], &end, 10);
    if (end == argv[i] || *end != 0 || threads < 1 || threads > MAX_SOLVER_THREADS) return false;
    solverThreads = static_cast<int32_t>(threads);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!readSolverOptions(argc, argv)) {
    std::fprintf(stderr, "usage: %s [--threads N]   (N: 1 to %d threads of the mate solver)\n", argv[0],
                 static_cast<int>(MAX_SOLVER_THREADS));
    return USAGE_EXIT_CODE;
  }
  RunProgram();
}
#else
int main() { RunProgram(); }
#endif
