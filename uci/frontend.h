// The UCI command loop of kalto-uci: commands in, replies and the searches'
// info lines out, on standard input and output.
#pragma once
#include <cstdint>

#include "engine/fixedtext.h"
#include "engine/position.h"

// Start-up: the initial position, a fresh engine, Randomness 4, the random
// generator seeded from the clock, no thinking display.
void initFrontEnd();
// Reads and answers commands until "quit" or the end of standard input.
void runCommandLoop();
// Answers one command line (the line is cut into words in place).
void handleCommand(char* line);
// The fixed search set: each position searched to BENCH_NODES generations
// with Randomness 0 from a fresh engine; prints each best move with its
// score and nodes, then the total nodes (the search signature) and the
// speed. Leaves the game as it was. With a node limit the total moves little
// when the search changes; the best moves and scores move more.
void runBench();
constexpr int64_t BENCH_NODES = 100000;

// The running search, as the report functions (uci/reports.cpp) see it.
extern bool searchReportsOn;           // info lines during the search (off in bench)
extern bool searchWhite;               // the searching side is White
extern uint64_t searchStartMilliseconds;  // MonotonicMilliseconds at "go"
extern int32_t completedDepth;         // deepest complete iteration, 0 before the first
extern PieceCode searchRootBoard[64];  // the board the search started from

// Nodes of the running search: the engine's count of generations.
int64_t searchNodes();
// Appends " nodes N time T" (and " nps X" when `withSpeed`).
void appendSearchFigures(FixedText& line, bool withSpeed);
// Appends " pv <move>" and, when there is one, " <reply>".
void appendLine(FixedText& line, const Move& move, const Move& reply);
// "info depth D multipv K score S nodes N time T [nps X] pv <move> [<reply>]"
// for the best rootLines root moves (at most the root's count) by their
// values, best first; on equal values the earlier in list order first, so
// that line 1 is the move thinkMove chooses.
void sayLines(int32_t depth, bool withSpeed);
