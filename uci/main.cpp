// kalto-uci: the engine of KALTO 5 for chess GUIs, speaking UCI on standard
// input and output. "kalto-uci bench" runs the fixed search set and exits.
#include <cstring>

#include "platform/console.h"
#include "uci/frontend.h"

namespace {
constexpr int EXIT_BAD_ARGUMENTS = 2;
}  // namespace

int main(int argc, char** argv) {
  initFrontEnd();
  if (argc == 2 && std::strcmp(argv[1], "bench") == 0) {
    runBench();
    return 0;
  }
  if (argc > 1) {
    WriteStderr("usage: kalto-uci [bench]\n  Speaks UCI on standard input and output; 'bench' runs the fixed search set.\n");
    return EXIT_BAD_ARGUMENTS;
  }
  runCommandLoop();
  return 0;
}
