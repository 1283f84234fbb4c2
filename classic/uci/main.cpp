// kalto-classic-uci: the classic edition's engine and mate-problem solver
// for chess GUIs, speaking UCI on standard input and output.
#include "classic/uci/frontend.h"
#include "platform/console.h"

namespace {
constexpr int EXIT_BAD_ARGUMENTS = 2;
}  // namespace

int main(int argc, char**) {
  if (argc > 1) {
    WriteStderr("usage: kalto-classic-uci\n  Speaks UCI on standard input and output.\n");
    return EXIT_BAD_ARGUMENTS;
  }
  initClassicFrontEnd();
  runClassicCommandLoop();
  return 0;
}
