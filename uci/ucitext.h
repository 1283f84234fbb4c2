// The text forms of the UCI protocol that need no search state: move text
// with the promotion piece, scores from the side to move's view, the
// thinking time of one move under a game clock, and checked number parsing.
#pragma once
#include <cstdint>

#include "engine/fixedtext.h"
#include "engine/position.h"

constexpr int32_t UCI_MOVE_TEXT_SIZE = 6;  // "e7e8q" and the terminating zero

// "e2e4"; a pawn (on `board`, the position the move is played from) arriving
// on its last rank gets the queen's letter, "e7e8q", since the engine always
// promotes to a queen. A move of all zeros is written "0000".
void uciMoveText(const Move& move, const PieceCode board[64], char out[UCI_MOVE_TEXT_SIZE]);

// Appends "cp X", or "mate N" for a forced mate (negative N when the side
// to move is mated), for a value from the searching side's view. The engine
// scores a mate delivered by the root move itself 10000 and one delivered at
// ply d of the tree 10001 - d, so d = 10001 - |value| (1 at the root).
void appendUciScore(FixedText& text, int32_t sideValue);
// The N of "mate N" for such a value (negative when the side to move is
// mated); 0 when the value is no forced mate.
int32_t mateMovesOf(int32_t sideValue);

// The thinking time of one move, in milliseconds, from the mover's clock:
//   share = timeLeft / moves + increment, where moves is movesToGo when it is
//           given (1..30) and 30 otherwise (more than 30 counts as 30);
//   the share is capped at half of timeLeft, so that no move can lose on time;
//   a margin of UCI_CLOCK_MARGIN_MS is kept for the engine's check interval
//   and the traffic, and at least UCI_MIN_THINK_MS is always given.
constexpr int64_t UCI_DEFAULT_MOVES_TO_GO = 30;
constexpr int64_t UCI_CLOCK_MARGIN_MS = 30;
constexpr int64_t UCI_MIN_THINK_MS = 10;
int64_t thinkingMilliseconds(int64_t timeLeft, int64_t increment, int64_t movesToGo);

// Hundredths for thinkMove from milliseconds: at least 1 (thinkMove reads 0
// as 30 hundredths) and at most UCI_MAX_HUNDREDTHS.
constexpr int32_t UCI_MAX_HUNDREDTHS = 1000000000;  // beyond any game: about 116 days
int32_t millisecondsToHundredths(int64_t milliseconds);

// A decimal integer with an optional sign and at most 18 digits, nothing
// else; false (value 0) on anything else.
bool parseInteger(const char* text, int64_t& value);
