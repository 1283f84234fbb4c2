// The engine's entry point: iterative deepening at the root under a time
// limit, with the thinking display; and the node counter and clock watch
// that every move generation ends with.
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"
#include "engine/position.h"
#include "engine/thinking.h"

extern int32_t rootScore[MAX_MOVES_PER_PLY + 1];
extern int32_t nodeHundreds;        // generations counted: nodeHundreds * 100 + nodeUnits
extern int32_t nodeUnits;           // 0..99
extern int32_t elapsedHundredths;   // thinking time accumulated in this search
extern int32_t timeLimit;           // allowed thinking time in hundredths
extern int32_t lastSearchPly;       // plyCounter at the start of the previous search
extern bool searchDone;
extern bool analysisMode;           // set by the game control: no time limit, any key stops
extern int32_t lastKey;             // last key read by searchTick, NO_SEARCH_KEY before the search has read one
constexpr int32_t NO_SEARCH_KEY = -1;  // no key code is negative
// kalto's own thinking texts beside those of engine/thinking.h: the root move
// being searched ("3/20 e2e4"), the root move count, the expected reply.
extern FixedText currentMoveText, rootCountText, replyText;

// Chooses a move for side (1 White) within limit hundredths (0 means 30).
// Leaves board, king squares and enPassantFile[1] exactly as on entry.
void thinkMove(int32_t side, Move& move, int32_t& score, int32_t limit);
// Forgets what carries over from one search to the next: the killers, the
// expected replies and the ply of the last search. A new game of a front end
// other than kalto starts from here, and so does a repeatable measurement.
void forgetSearchMemory();
void readClock(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths);

// Root moves whose values each iteration must give exactly, best first
// (1..MAX_MOVES_PER_PLY; a front end's several lines). With 1, the game's
// search: the ply-1 bound follows the best move alone. With K, it follows
// the K-th best value so far, so that no move whose search failed below the
// bound can belong to the best K.
extern int32_t rootLines;

// Limits for front ends other than the game (kalto itself leaves both 0).
extern int64_t searchNodeLimit;   // 0 = none; else stop at the first clock poll at or after this many
                                  // generations, from the second iteration on, as the clock would
extern int32_t searchDepthLimit;  // 0 = none; else stop once the iteration of this depth is complete

