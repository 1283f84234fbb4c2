// One line of the game log, as the program writes it: a blank line, a tag
// line of a game header, a move line, the takeback or load note, or an end
// line of a run. Anything else is a damaged line.
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"

constexpr int32_t MAX_LOG_LINE = 200;  // longer lines are damaged: the program writes at most 35 characters

enum class LineKind : uint8_t { BLANK, TAG, MOVES, TAKEBACK, LOAD, END, DAMAGED };

// One move as its log text gives it.
struct LoggedMove {
  bool byWhite;
  int32_t number;  // White's move number as logged; 0 for Black's, which has none
  char piece;      // 'K', 'Q', 'R', 'B', 'N', or ' ' for a pawn
  int8_t fromFile, fromRank, toFile, toRank;
  bool capture;    // the mark was "x"
};

struct LogLine {
  LineKind kind;
  int32_t moveCount;        // MOVES: 1 or 2
  LoggedMove moves[2];      // MOVES: in the order played
  FixedText fileName;       // LOAD: everything after "Loaded position "
  const char* reason;       // DAMAGED: what is wrong, for the error report
};

// Classifies one line, given without its line end (a carriage return before
// the line feed already removed).
void ClassifyLogLine(const char* text, int32_t length, LogLine& line);
