// Scripted runs of the whole program on the headless backend (fixed seeds,
// the virtual clock, keys released at set virtual times) and searches of
// the engine alone, written to a folder: what each run left (games.txt,
// position files), the final picture and the first pictures shown at each
// Delay, and the node counts, moves and scores. kalto and kalto-i386 must
// write byte-identical folders.
//
//   kalto_identity_runs <output folder>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/random.h"

namespace {

constexpr uint32_t MINUTE_MS = 60000;  // well beyond a computer's move of 5 seconds
constexpr int32_t ENGINE_LIMIT_HUNDREDTHS = 300;

// Keys released once the virtual clock has passed `atMs` from the start.
struct KeyGroup {
  uint32_t atMs;
  const char* keys;
};

struct ScriptedRun {
  const char* name;
  uint64_t seed;
  KeyGroup groups[8];
};

// Move entry starts on a1 with Enter; M/K/H/P are the cursor keys as their
// scan-code characters. Moves that turn out illegal are refused, as a user's.
const ScriptedRun RUNS[] = {
    {"play-save-load",
     11,
     {{0, "\rMMMMH\rHH\r"},
      {1 * MINUTE_MS, "\rKPP\rHH\r"},
      {2 * MINUTE_MS, "\rMMMPPPP\rHH\r"},
      {3 * MINUTE_MS, "Sgame1\r;Lgame1\r\x08"},
      {4 * MINUTE_MS, "\x1b"}}},
    {"random-setup-computer-white",
     22,
     // The editor with a random set-up, the thinking display on, the set-up
     // saved, and the computer takes White; the cursor stays where an entry left it.
     {{0, "@?" "?Ssetup\r<"},
      {1 * MINUTE_MS, "\rHHHHHH\rPP\r"},
      {2 * MINUTE_MS, "\rMHH\rP\r"},
      {3 * MINUTE_MS, "\x1b"}}},
    {"analysis",
     33,
     {{0, "B"},
      {10000, " "},
      {20000, "\rMMMMH\rHH\r"},
      {40000, " "},
      {50000, "\rMMMMMMHHHHHHH\rPP\r"},
      {70000, " \x1b"}}},
    {"colours-board-time",
     44,
     {{0, "A=A>++-"},
      {1000, "\rMMMMMMM\rHHM\r"},
      {1 * MINUTE_MS, "?\rKKKKK\rHH\r"},
      {2 * MINUTE_MS, "\x1b"}}},
};

// Openings, middle games, endings, mates and promotions, searched to the
// virtual clock from a fresh engine with the random root bonus.
const char* const ENGINE_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 b - - 0 10",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 40",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30",
    "8/P7/8/8/8/8/6k1/K7 w - - 0 60",
    "4r1k1/1pq2ppp/p1p5/2b5/4P3/2N2Q2/PPP3PP/R4R1K b - - 0 22",
    "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1",
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "kalto_identity_runs: %s\n", what.c_str());
  std::exit(1);
}

void writeFile(const std::string& path, const void* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
    fail("cannot write " + path);
}
void writeText(const std::string& path, const std::string& text) { writeFile(path, text.data(), text.size()); }

int64_t nodesOfLastSearch() { return static_cast<int64_t>(nodeHundreds) * 100 + nodeUnits; }

std::string moveName(const Move& move) {
  char text[5];
  moveText(move, text);
  return std::string(text, 4);
}

std::string fenNow() {
  FixedText fen;
  positionToFen(fen);
  return fen.c_str();
}

// One run in its own folder, which keeps the files the program leaves.
void scriptedRun(const ScriptedRun& run, const std::string& folder) {
  if (mkdir(folder.c_str(), 0755) != 0 || chdir(folder.c_str()) != 0) fail("cannot enter " + folder);
  HeadlessReset();
  HeadlessAdvanceClock(static_cast<uint32_t>(run.seed * 10));  // the program seeds itself from the clock
  SeedRandom(run.seed);
  std::memset(positionRecord, 0, sizeof positionRecord);
  for (const KeyGroup& group : run.groups) {
    if (group.keys == nullptr) break;
    HeadlessHoldKeysFor(group.atMs);
    HeadlessPushKeys(group.keys);
  }
  HeadlessCaptureFrames(true);
  int exitCode = -1;
  try {
    RunProgram();
  } catch (const HeadlessRunEnded& ended) {
    exitCode = ended.exitCode;
  }
  HeadlessCaptureFrames(false);
  writeFile("frame-final.raw", frameBuffer, sizeof frameBuffer);
  std::string frames;
  for (int i = 0; i < HeadlessCapturedFrameCount() && i < HEADLESS_MAX_FRAMES; ++i)
    frames.append(reinterpret_cast<const char*>(HeadlessCapturedFrame(i)), sizeof frameBuffer);
  writeFile("frames-at-delays.raw", frames.data(), frames.size());
  std::string summary;
  summary += "exit code " + std::to_string(exitCode) + "\n";
  summary += "nodes of the last search " + std::to_string(nodesOfLastSearch()) + "\n";
  summary += "pictures at delays " + std::to_string(HeadlessCapturedFrameCount()) + "\n";
  summary += "virtual clock " + std::to_string(HeadlessVirtualMilliseconds()) + "\n";
  summary += "move number " + std::to_string(moveNumber) + "\n";
  summary += "history " + std::string(moveHistory.c_str()) + "\n";
  summary += "score text " + std::string(scoreText.c_str()) + "\n";
  summary += "position " + fenNow() + " ply " + std::to_string(position.plyCounter) + "\n";
  summary += "tones " + std::to_string(HeadlessToneCount()) + "\n";
  summary += "standard output:\n" + std::string(HeadlessStdout());
  writeText("summary.txt", summary);
  if (chdir("..") != 0) fail("cannot leave " + folder);
}

// Each position from a fresh engine, to the virtual clock.
void engineSearches(const std::string& path) {
  std::string out;
  HeadlessReset();
  SeedRandom(1);
  showThinking = false;
  analysisMode = false;
  rootRandomness = 4;
  for (const char* fen : ENGINE_POSITIONS) {
    for (int32_t ply = 0; ply <= MAX_LIST_PLY; ++ply) killerFirst[ply] = killerSecond[ply] = Move{};
    for (Move& reply : expectedReply) reply = Move{};
    lastSearchPly = 0;
    FixedText error;
    if (!setPositionFromFen(fen, error)) fail(std::string("bad position ") + fen);
    refreshKingSquares();
    Move move{};
    int32_t score = 0;
    thinkMove(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, move, score, ENGINE_LIMIT_HUNDREDTHS);
    out += std::string(fen) + ": " + moveName(move) + " score " + std::to_string(score) + " nodes " +
           std::to_string(nodesOfLastSearch()) + " root moves " + std::to_string(moveCount[1]) + "\n";
  }
  writeText(path, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kalto_identity_runs <output folder>\n");
    return 2;
  }
  const std::string out = argv[1];
  mkdir(out.c_str(), 0755);
  if (chdir(out.c_str()) != 0) fail("cannot enter " + out);
  for (const ScriptedRun& run : RUNS) scriptedRun(run, run.name);
  engineSearches("engine-searches.txt");
  return 0;
}
