// The UCI command loop of kalto-classic-uci: the classic engine and its
// mate-problem solver for chess GUIs, on standard input and output.
#pragma once
#include <cstdint>

#include "engine/fixedtext.h"
#include "engine/position.h"

// Start-up: the initial position, a fresh engine, the random term on, the
// random generator seeded from the clock, no thinking display.
void initClassicFrontEnd();
// Reads and answers commands until "quit" or the end of standard input.
void runClassicCommandLoop();
// Answers one command line (the line is cut into words in place).
void handleClassicCommand(char* line);

// The running search, as the reports (classic/uci/reports.cpp) see it.
extern bool classicSearchWhite;               // the searching side is White
extern uint64_t classicSearchStartMilliseconds;  // MonotonicMilliseconds at "go"
extern int32_t classicCompletedDepth;         // deepest complete iteration, 0 before the first
extern PieceCode classicRootBoard[64];        // the board the search started from
extern int32_t classicAnnouncedKeys;          // mating keys announced by the running search, 0..200
extern bool classicReportsOn;                 // info lines of the search (off for the reply guess)
// Appends " nodes N time T" (and " nps X" when withSpeed).
void appendClassicFigures(FixedText& line, bool withSpeed);
