// searchtime: how deep thinkMove gets in real seconds. The tool links the
// headless backend, whose clock is virtual, so the search's own clock is
// held still (clock step 0) and the real time is taken here: the tool
// defines the engine's progress reports (replacing the silent ones at link
// time), stamps every completed iteration with the wall-clock time since
// the search began, and stops the search at the first root move after the
// longest time asked for. A timed search stops at its first clock poll past
// the limit, so "depth reached in T seconds" is the deepest iteration
// completed by T; the iteration then in progress is reported beside it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "engine/searchreport.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace {

constexpr int32_t MAX_MARKS = 64;
constexpr double DEFAULT_SECONDS[] = {1.0, 5.0, 30.0};
constexpr int32_t DEFAULT_SECONDS_COUNT = 3;

const char* const USAGE =
    "usage: searchtime [--seconds S1,S2,...] [startpos | <FEN>]\n"
    "  Searches the position (default: the initial position) once for the\n"
    "  longest of the times (default 1,5,30) and prints, for each time, the\n"
    "  deepest completed iteration with its best move, value and generations.\n";

using Clock = std::chrono::steady_clock;
Clock::time_point searchStart;
double stopAfter = 30.0;

struct IterationMark {
  int32_t depth;
  double seconds;
  int64_t generations;
  char move[5];
  int32_t value;  // White's view
};
IterationMark marks[MAX_MARKS];
int32_t markCount = 0;

double secondsSinceStart() { return std::chrono::duration<double>(Clock::now() - searchStart).count(); }
int64_t generations() { return static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits; }

}  // namespace

void reportNewBest() {}
void reportCurrentRootMove() {
  if (secondsSinceStart() >= stopAfter) stopSearch = true;
}
void reportIterationEnd() {
  if (markCount >= MAX_MARKS) return;
  IterationMark& mark = marks[markCount++];
  mark.depth = iterationDepth;
  mark.seconds = secondsSinceStart();
  mark.generations = generations();
  moveText(moveList[1][1], mark.move);
  mark.value = rootScore[1];
}
void reportSearchEnd() {}

// The tool has no window: an outside request to quit simply ends it.
[[noreturn]] void QuitFromOutside() { std::exit(0); }

int main(int argc, char** argv) {
  double limits[16];
  int32_t limitCount = 0;
  int32_t next = 1;
  if (next < argc && (std::strcmp(argv[next], "--help") == 0 || std::strcmp(argv[next], "-h") == 0)) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (next + 1 < argc && std::strcmp(argv[next], "--seconds") == 0) {
    char* text = argv[next + 1];
    while (*text != 0 && limitCount < 16) {
      char* end = nullptr;
      const double value = std::strtod(text, &end);
      if (end == text || value <= 0) {
        std::fprintf(stderr, "searchtime: bad --seconds list\n%s", USAGE);
        return 2;
      }
      limits[limitCount++] = value;
      text = *end == ',' ? end + 1 : end;
    }
    next += 2;
  }
  if (limitCount == 0)
    for (int32_t i = 0; i < DEFAULT_SECONDS_COUNT; ++i) limits[limitCount++] = DEFAULT_SECONDS[i];
  stopAfter = 0;
  for (int32_t i = 0; i < limitCount; ++i)
    if (limits[i] > stopAfter) stopAfter = limits[i];

  // The FEN may come as one argument or as its fields.
  char fen[512] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  if (next < argc && std::strcmp(argv[next], "startpos") != 0) {
    fen[0] = 0;
    for (int32_t i = next; i < argc; ++i) {
      if (std::strlen(fen) + std::strlen(argv[i]) + 2 > sizeof fen) break;
      if (fen[0] != 0) std::strcat(fen, " ");
      std::strcat(fen, argv[i]);
    }
  }
  FixedText error;
  if (!setPositionFromFen(fen, error)) {
    std::fprintf(stderr, "searchtime: %s\n", error.c_str());
    return 2;
  }

  HeadlessReset();
  HeadlessSetClockStep(0);  // the search's clock stands still; the reports stop it
  SeedRandom(1);
  const bool white = position.whiteToMove;
  Move move;
  int32_t score = 0;
  searchStart = Clock::now();
  thinkMove(white ? WHITE_SIDE : BLACK_SIDE, move, score, 1000000000);
  const double total = secondsSinceStart();
  char chosen[5];
  moveText(move, chosen);

  std::printf("position: %s\n", fen);
  std::printf("searched %.1f s, %lld generations (%.0f per second), iteration %d in progress, move %s\n", total,
              static_cast<long long>(generations()), static_cast<double>(generations()) / total, iterationDepth,
              chosen);
  for (int32_t l = 0; l < limitCount; ++l) {
    const IterationMark* last = nullptr;
    for (int32_t m = 0; m < markCount; ++m)
      if (marks[m].seconds <= limits[l]) last = &marks[m];
    if (last == nullptr) {
      std::printf("%6.1f s: no iteration completed\n", limits[l]);
      continue;
    }
    std::printf("%6.1f s: depth %d completed at %.2f s (%lld generations), best %s %d; depth %d in progress\n",
                limits[l], last->depth, last->seconds, static_cast<long long>(last->generations), last->move,
                white ? last->value : -last->value, last->depth + 1);
  }
  return 0;
}
