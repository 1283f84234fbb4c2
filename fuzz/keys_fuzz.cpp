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
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/rootsearch.h"
#include "fuzz_support.h"
#include "game/program.h"
#include "game/programstate.h"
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

const char* const FIXED_LINES[] = {" ",           "[Event \"?\"]", "[Site \"?\"]",  "[Date \"?\"]",
                                   "[Round \"?\"]", "[Result \"?\"]", "[White \"?\"]", "[Black \"?\"]",
                                   " OOPS!"};
constexpr const char* LOADED = "Loaded position ";
constexpr size_t MOVE_TAIL = 6;         // piece letter, from-square, mark, to-square
constexpr size_t NUMBER_FIELD = 3;      // the move number's field at its narrowest
constexpr const char* BLACK_FIELD = "     ";  // four spaces for the number, and the space after it

bool square(const std::string& s, size_t at) {
  return at + 1 < s.size() && s[at] >= 'a' && s[at] <= 'h' && s[at + 1] >= '1' && s[at + 1] <= '8';
}

// Piece letter or a space, from-square, "-" or "x", to-square at `at`.
bool moveTail(const std::string& s, size_t at) {
  return at + MOVE_TAIL <= s.size() && std::strchr("KQRBN ", s[at]) != nullptr && s[at] != 0 && square(s, at + 1) &&
         (s[at + 3] == '-' || s[at + 3] == 'x') && square(s, at + 4);
}

// White's text at the start: the move number right-aligned in three or more
// characters, ".", a space, the tail. Returns its length, or 0.
size_t whiteText(const std::string& s) {
  const size_t point = s.find('.');
  if (point == std::string::npos || point < NUMBER_FIELD) return 0;
  size_t digits = point;
  while (digits > 0 && s[digits - 1] >= '0' && s[digits - 1] <= '9') --digits;
  if (digits == point) return 0;
  for (size_t i = 0; i < digits; ++i)
    if (s[i] != ' ') return 0;
  if (point + 1 >= s.size() || s[point + 1] != ' ' || !moveTail(s, point + 2)) return 0;
  return point + 2 + MOVE_TAIL;
}

bool blackText(const std::string& s, size_t at) {
  return s.compare(at, std::strlen(BLACK_FIELD), BLACK_FIELD) == 0 && moveTail(s, at + std::strlen(BLACK_FIELD)) &&
         s.size() == at + std::strlen(BLACK_FIELD) + MOVE_TAIL;
}

// One line of the log, without its line end: a blank, tag or note line, or
// a move line. A White text alone on its line is closed by a line end, or by
// the space of the blank line that follows it.
bool logLine(const std::string& line) {
  for (const char* fixed : FIXED_LINES)
    if (line == fixed) return true;
  if (line.compare(0, std::strlen(LOADED), LOADED) == 0) {
    const std::string name = line.substr(std::strlen(LOADED));
    if (name.size() < 4 || name.size() > 4 + 8 || name.compare(name.size() - 4, 4, ".k5g") != 0) return false;
    for (size_t i = 0; i + 4 < name.size(); ++i)
      if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
  }
  if (blackText(line, 0)) return true;
  const size_t white = whiteText(line);
  if (white == 0) return false;
  return line.size() == white || (line.size() == white + 1 && line[white] == ' ') || blackText(line, white);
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
