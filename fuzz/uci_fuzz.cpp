// Fuzz target: the UCI command handler of kalto-uci. Any bytes are cut into
// lines and answered one by one, as the command loop answers them. Searches
// are bounded by nodes (the harness adds "nodes" to every "go" and drops
// "infinite" and "ponder", which only "stop" or "ponderhit" would end);
// "quit" and "bench" are left out, and a perft deeper than 3 (but not
// refused) is counted at depth 2, to keep each input short.
// Checks: every search answers exactly one bestmove, legal in the position it
// searched (or 0000 when that position has no move), and the position after
// a "go" is the one before it.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "fuzz_support.h"
#include "platform/console.h"
#include "platform/random.h"
#include "uci/frontend.h"
#include "uci/input.h"
#include "uci/ucitext.h"

namespace {

constexpr uint64_t FUZZ_SEED = 1;
constexpr const char* NODE_BOUND = " nodes 1500";
constexpr int64_t DEEPEST_PERFT_KEPT = 3;
constexpr const char* SHALLOW_PERFT = "2";
constexpr int STANDARD_OUTPUT = 1;

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::strchr(" \t\r\v\f", line[at]) != nullptr) ++at;
    const size_t start = at;
    while (at < line.size() && std::strchr(" \t\r\v\f", line[at]) == nullptr) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// The line as the harness hands it on; empty when it is left out.
std::string bounded(const std::string& line, bool& isGo) {
  const std::vector<std::string> words = wordsOf(line);
  isGo = !words.empty() && words[0] == "go";
  if (!words.empty() && (words[0] == "quit" || words[0] == "bench")) return "";
  if (!isGo) return line;
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "infinite" || words[i] == "ponder") continue;
    // Read as the front end reads it, so that no form of a deep count slips by.
    int64_t depth = 0;
    const bool deepPerft = i > 0 && words[i - 1] == "perft" && parseInteger(words[i].c_str(), depth) &&
                           depth > DEEPEST_PERFT_KEPT && depth <= PERFT_MAX_DEPTH;
    out += (i > 0 ? " " : "") + (deepPerft ? std::string(SHALLOW_PERFT) : words[i]);
  }
  return out + NODE_BOUND;
}

// Everything the program has written to standard output since `from`.
std::string outputSince(off_t from) {
  const off_t end = lseek(STANDARD_OUTPUT, 0, SEEK_END);
  std::string text(static_cast<size_t>(end - from), '\0');
  if (end > from && pread(STANDARD_OUTPUT, text.data(), text.size(), from) != static_cast<ssize_t>(text.size()))
    FuzzFail("the captured output cannot be read");
  return text;
}

std::string fenNow() {
  FixedText fen;
  positionToFen(fen);
  return std::string(fen.c_str()) + " ply " + std::to_string(position.plyCounter);
}

// The bestmove text is legal in the game position (which the search must
// have left as it was).
void checkBestMove(const std::string& text) {
  refreshKingSquares();
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  generateMoves(side, 1);
  if (text == "0000") {
    if (moveCount[1] >= 1) FuzzFail("bestmove 0000 in a position with legal moves: " + fenNow());
    return;
  }
  if (text.size() < 4 || text.size() > 5 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8' ||
      text[2] < 'a' || text[2] > 'h' || text[3] < '1' || text[3] > '8')
    FuzzFail("malformed bestmove " + text);
  Move move{static_cast<int8_t>(text[0] - 'a' + 1), static_cast<int8_t>(text[1] - '0'),
            static_cast<int8_t>(text[2] - 'a' + 1), static_cast<int8_t>(text[3] - '0'), 0};
  if (!findLegalMove(side, move, 1)) FuzzFail("illegal bestmove " + text + " in " + fenNow());
  const PieceCode piece = boardAt(move.fromFile, move.fromRank);
  const bool promotion = (piece == PAWN && move.toRank == 8) || (piece == -PAWN && move.toRank == 1);
  if (promotion != (text.size() == 5)) FuzzFail("bestmove " + text + " with a wrong promotion letter");
}

void checkGo(const std::string& before, const std::string& answer) {
  if (fenNow() != before) FuzzFail("go changed the position from " + before + " to " + fenNow());
  size_t bestmoves = 0;
  size_t at = 0;
  std::string best;
  while ((at = answer.find("bestmove ", at)) != std::string::npos) {
    if (at == 0 || answer[at - 1] == '\n') {
      ++bestmoves;
      const size_t end = answer.find_first_of(" \n", at + 9);
      best = answer.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
    }
    at += 9;
  }
  const bool perft = answer.find("Nodes searched: ") != std::string::npos;
  const bool refused = answer.find("info string go: perft depth") != std::string::npos ||
                       answer.find("info string go: expected a number after perft") != std::string::npos;
  if (perft || refused) {
    if (bestmoves != 0) FuzzFail("perft or a refused go answered a bestmove");
    return;
  }
  if (bestmoves != 1) FuzzFail("a search answered " + std::to_string(bestmoves) + " bestmoves");
  checkBestMove(best);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No input during searches: standard input is empty, so only the node
  // bound ends them. Standard output goes to memory, to be checked.
  const int empty = open("/dev/null", O_RDONLY);
  const int captured = memfd_create("kalto-uci-output", 0);
  if (empty < 0 || captured < 0 || dup2(empty, 0) < 0 || dup2(captured, STANDARD_OUTPUT) < 0)
    FuzzFail("cannot set up standard input and output");
  close(empty);
  close(captured);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ftruncate(STANDARD_OUTPUT, 0) != 0 || lseek(STANDARD_OUTPUT, 0, SEEK_SET) != 0)
    FuzzFail("cannot reset the captured output");
  initFrontEnd();
  SeedRandom(FUZZ_SEED);
  static char line[INPUT_LINE_CAPACITY];
  size_t start = 0;
  while (start < size) {
    const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
    const size_t length = (end != nullptr ? static_cast<size_t>(end - data) : size) - start;
    std::string text(reinterpret_cast<const char*>(data + start), length);
    start += length + 1;
    // The handler reads a line as a C string, so a zero byte ends it; the
    // input layer drops over-long lines whole.
    text = text.substr(0, std::strlen(text.c_str()));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    bool isGo = false;
    text = bounded(text, isGo);
    if (text.empty() || text.size() >= static_cast<size_t>(INPUT_LINE_CAPACITY)) continue;
    std::memcpy(line, text.c_str(), text.size() + 1);
    const std::string before = fenNow();
    const off_t mark = lseek(STANDARD_OUTPUT, 0, SEEK_END);
    handleCommand(line);
    if (isGo) checkGo(before, outputSince(mark));
  }
  return 0;
}
