// Fuzz target: the whole program on the headless backend, driven by any key
// stream: commands, move entry, the position editor and its questions, the
// file-name prompt, Save and Load, takeback, analysis. Bytes from 0xE0 up are
// extended keys (0, then a scan code); every other byte is that key.
//
// The computer's searches are bounded by nodes, so that a run costs little
// whatever the seconds per move; analysis, which only a key ends, gets three
// Esc keys after the stream (one ends an analysis, the next the run).
// Checks: the run ends by the exit path with code 0; games.txt opens with a
// game header, holds only the log's own line forms and ends with its end
// lines, once; every other file is a .k5g of one record that Load accepts.
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "engine/rootsearch.h"
#include "fuzz_support.h"
#include "game/program.h"
#include "game/snapshot.h"
#include "platform/headless.h"

namespace {

constexpr uint8_t FIRST_EXTENDED_BYTE = 0xE0;
// F1..F10, Home, Up, PgUp, Left, Right, End, Down, PgDn, Insert, Delete.
constexpr int SCAN_CODES[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83};
constexpr int SCAN_CODE_COUNT = sizeof SCAN_CODES / sizeof SCAN_CODES[0];
constexpr int ESC = 27;
constexpr int TRAILING_ESCS = 3;
constexpr int64_t SEARCH_NODES = 2000;
constexpr size_t MOST_KEYS = 16384;  // well inside the backend's key queue
constexpr const char* HEADER =
    " \n \n[Event \"?\"]\n[Site \"?\"]\n[Date \"?\"]\n[Round \"?\"]\n[Result \"?\"]\n[White \"?\"]\n[Black \"?\"]\n \n";
constexpr const char* END_LINE = "End of games";

// One line of the log, without its line end. A move text: the move number
// right-aligned in three or more characters and ".", or four spaces for
// Black; a space; the piece letter or a space; from-square, mark, to-square.
// A White text alone on its line is closed by a line end, or by the space of
// the blank line that follows it.
bool logLine(const std::string& line) {
  static const std::regex forms(
      " |\\[(Event|Site|Date|Round|Result|White|Black) \"\\?\"\\]| OOPS!|Loaded position [A-Za-z0-9]{0,8}\\.k5g|"
      "(( {2}[0-9]| [0-9]{2}|[0-9]{3,})\\. [KQRBN ][a-h][1-8][-x][a-h][1-8])( |     [KQRBN ][a-h][1-8][-x][a-h][1-8])?|"
      "     [KQRBN ][a-h][1-8][-x][a-h][1-8]");
  return std::regex_match(line, forms);
}

void checkGameLog() {
  const std::string log = ReadWholeFile("games.txt");
  if (log.compare(0, std::strlen(HEADER), HEADER) != 0) FuzzFail("games.txt does not open with a header:\n" + log);
  const std::string ending = std::string(" \n") + END_LINE + "\n";
  if (log.size() < ending.size() || log.compare(log.size() - ending.size(), ending.size(), ending) != 0)
    FuzzFail("games.txt does not end with its end lines:\n" + log);
  size_t start = 0;
  int endLines = 0;
  while (start < log.size()) {
    const size_t end = log.find('\n', start);
    const std::string line = log.substr(start, end - start);
    start = end + 1;
    if (line == END_LINE) {
      ++endLines;
      continue;
    }
    if (!logLine(line)) FuzzFail("games.txt holds the line '" + line + "':\n" + log);
  }
  if (endLines != 1) FuzzFail("games.txt has " + std::to_string(endLines) + " end lines:\n" + log);
  // The end lines: two blank lines, the first of which may close a White line.
  const std::string before = log.substr(0, log.size() - ending.size() - 1);  // without its line end
  if (before.empty() || before.back() != ' ') FuzzFail("games.txt: no blank line before the end lines:\n" + log);
}

void checkPositionFiles() {
  for (const std::string& name : ScratchFiles()) {
    if (name == "games.txt") continue;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".k5g") != 0) FuzzFail("the run left the file " + name);
    const std::string record = ReadWholeFile(name.c_str());
    if (record.size() != static_cast<size_t>(RECORD_SIZE))
      FuzzFail(name + " holds " + std::to_string(record.size()) + " bytes");
    if (!RecordAcceptable(reinterpret_cast<const uint8_t*>(record.data()))) FuzzFail(name + " would not load");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ClearScratchFolder();
  HeadlessReset();
  std::memset(positionRecord, 0, sizeof positionRecord);
  for (size_t i = 0; i < size && i < MOST_KEYS; ++i) {
    if (data[i] >= FIRST_EXTENDED_BYTE) {
      HeadlessPushExtended(SCAN_CODES[(data[i] - FIRST_EXTENDED_BYTE) % SCAN_CODE_COUNT]);
    } else {
      HeadlessPushKey(data[i]);
    }
  }
  for (int i = 0; i < TRAILING_ESCS; ++i) HeadlessPushKey(ESC);
  searchNodeLimit = SEARCH_NODES;
  int exitCode = -1;
  try {
    RunProgram();
  } catch (const HeadlessRunEnded& ended) {
    exitCode = ended.exitCode;
  }
  searchNodeLimit = 0;
  if (exitCode != 0) FuzzFail("the run ended with code " + std::to_string(exitCode) + ": " + HeadlessStderr());
  checkGameLog();
  checkPositionFiles();
  return 0;
}
