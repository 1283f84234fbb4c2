// perft: counts the leaves of the legal-move tree of a position, to check the
// move generator against the standard tables and to time it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/fen.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "platform/console.h"

namespace {

// Turns the command line into a position and a depth, then counts on the engine's global position
// and prints the result. One index walks the arguments in a fixed order: the option, the depth,
// then the position. Bad input ends the process in refuse before any counting, so standard output
// stays empty.
constexpr int EXIT_BAD_INPUT = 2;

const char* const USAGE =
    "usage: perft [--divide] <depth> [startpos | <FEN>]\n"
    "  Counts the leaf positions <depth> plies below the position (default: the\n"
    "  initial position) and prints the count. Every promotion counts as four\n"
    "  moves. The FEN may be one argument or several (its fields), such as\n"
    "    perft 4 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -'\n"
    "  --divide  also prints each root move with its count, as \"e2e4: 20\",\n"
    "            and then \"total: N\".\n"
    "  depth is 0 to 40. Malformed arguments or FEN: a message and exit code 2.\n";

[[noreturn]] void refuse(const char* message) {
  std::fprintf(stderr, "perft: %s\n%s", message, USAGE);
  std::exit(EXIT_BAD_INPUT);
}

// The third character is refused before it is added, so the value stays below 100 and cannot
// overflow: "40" gives 4, then 40, "07" gives 7, and "007" fails. A sign or a space fails as a
// non-digit.
bool parseDepth(const char* text, int32_t& depth) {
  depth = 0;
  if (text[0] == 0) return false;
  for (int32_t i = 0; text[i] != 0; ++i) {
    if (text[i] < '0' || text[i] > '9' || i >= 2) return false;
    depth = depth * 10 + (text[i] - '0');
  }
  return depth <= PERFT_MAX_DEPTH;
}

}  // namespace

// The tool has no window: an outside request to quit simply ends it.
[[noreturn]] void QuitFromOutside() { std::exit(0); }

int main(int argc, char** argv) {
  int32_t next = 1;
  bool divide = false;
  if (next < argc && std::strcmp(argv[next], "--divide") == 0) {
    divide = true;
    ++next;
  }
  if (next < argc && (std::strcmp(argv[next], "--help") == 0 || std::strcmp(argv[next], "-h") == 0)) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (next >= argc) refuse("the depth is missing");
  int32_t depth = 0;
  if (!parseDepth(argv[next], depth)) refuse("the depth must be a number from 0 to 40");
  ++next;

  setInitialPosition();
  // The word startpos counts only as the last argument; followed by anything else it is read as
  // part of a FEN.
  if (next < argc && !(next + 1 == argc && std::strcmp(argv[next], "startpos") == 0)) {
    // The FEN's fields, whether given as one argument or several.
    FixedText fen;
    for (int32_t i = next; i < argc; ++i) {
      // The extra one pays for the joining space; it is counted for the first field too, which has
      // none.
      if (fen.length + static_cast<int32_t>(std::strlen(argv[i])) + 1 > TEXT_CAPACITY) refuse("the FEN is too long");
      if (i > next) fen.append(' ');
      fen.append(argv[i]);
    }
    FixedText error;
    if (!setPositionFromFen(fen.c_str(), error)) refuse(error.c_str());
  }

  if (divide) {
    int64_t total = 0;
    // At depth 0 there are no root moves to list: the position itself is the single leaf, so the
    // total is set to 1.
    const int32_t entries = depth == 0 ? 0 : perftDivide(depth, total);
    if (depth == 0) total = 1;
    for (int32_t i = 0; i < entries; ++i) {
      char text[6];
      perftEntryText(perftRootEntries[i], text);
      std::printf("%s: %lld\n", text, static_cast<long long>(perftRootEntries[i].nodes));
    }
    std::printf("total: %lld\n", static_cast<long long>(total));
  } else {
    std::printf("%lld\n", static_cast<long long>(perft(depth)));
  }
  return 0;
}
