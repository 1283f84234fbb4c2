/*
 * Converts between the engine's moves, scores and times and the protocol's text, keeping no state
 * of its own, so calls may come in any order. Scores pass through mateMovesOf first, and its 0
 * selects the centipawn form. Clock times are reduced to one move's share in milliseconds, a unit
 * millisecondsToHundredths turns into hundredths.
 */
#include "uci/ucitext.h"

#include "engine/evaluate.h"

namespace {
constexpr int32_t MATE_PLY_BASE = 10001;  // a mate at ply d scores 10001 - d
constexpr int32_t MAX_INTEGER_DIGITS = 18;
constexpr int64_t MILLISECONDS_PER_HUNDREDTH = 10;
}  // namespace

void uciMoveText(const Move& move, const PieceCode board[64], char out[UCI_MOVE_TEXT_SIZE]) {
  // Either square off the board gives "0000"; this also keeps the board lookup below in range.
  if (!onBoard(move.fromFile, move.fromRank) || !onBoard(move.toFile, move.toRank)) {
    out[0] = out[1] = out[2] = out[3] = '0';
    out[4] = 0;
    return;
  }
  moveText(move, out);
  const PieceCode piece = board[squareIndex(move.fromFile, move.fromRank)];
  const bool promotion = (piece == PAWN && move.toRank == 8) || (piece == -PAWN && move.toRank == 1);
  out[4] = promotion ? 'q' : 0;
  out[5] = 0;
}

int32_t mateMovesOf(int32_t sideValue) {
  if (sideValue <= MATE_THRESHOLD && sideValue >= -MATE_THRESHOLD) return 0;
  const int32_t size = sideValue < 0 ? -sideValue : sideValue;
  // 9998 gives ply 3, so mate 2; -9999 gives ply 2, so mate -1.
  int32_t matingPly = MATE_PLY_BASE - size;  // 1 for the root move itself
  if (matingPly < 1) matingPly = 1;
  // The winner's moves up to and including the mating one: the root side
  // mates at odd plies, the opponent at even ones.
  const int32_t moves = (matingPly + 1) / 2;
  return sideValue > 0 ? moves : -moves;
}

void appendUciScore(FixedText& text, int32_t sideValue) {
  const int32_t moves = mateMovesOf(sideValue);
  if (moves != 0) text.append("mate ").appendInt(moves);
  else text.append("cp ").appendInt(sideValue);
}

int64_t thinkingMilliseconds(int64_t timeLeft, int64_t increment, int64_t movesToGo) {
  if (timeLeft < 0) timeLeft = 0;
  if (increment < 0) increment = 0;
  int64_t moves = UCI_DEFAULT_MOVES_TO_GO;
  if (movesToGo > 0 && movesToGo < UCI_DEFAULT_MOVES_TO_GO) moves = movesToGo;
  int64_t share = timeLeft / moves + increment;
  // The cap precedes the margin: with 100 ms left and a 1000 ms increment, 1003 becomes 50, then
  // 20.
  if (share > timeLeft / 2) share = timeLeft / 2;
  share -= UCI_CLOCK_MARGIN_MS;
  return share < UCI_MIN_THINK_MS ? UCI_MIN_THINK_MS : share;
}

int32_t millisecondsToHundredths(int64_t milliseconds) {
  const int64_t hundredths = milliseconds / MILLISECONDS_PER_HUNDREDTH;
  if (hundredths < 1) return 1;
  // Clamping before the cast keeps the narrowing from overflowing.
  if (hundredths > UCI_MAX_HUNDREDTHS) return UCI_MAX_HUNDREDTHS;
  return static_cast<int32_t>(hundredths);
}

bool parseInteger(const char* text, int64_t& value) {
  value = 0;
  int32_t at = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++at;
  int32_t digits = 0;
  int64_t magnitude = 0;
  for (; text[at] != 0; ++at) {
    // Leading zeros count as digits too; 18 digits stay below 10^18, so magnitude cannot overflow.
    if (text[at] < '0' || text[at] > '9' || ++digits > MAX_INTEGER_DIGITS) return false;
    magnitude = magnitude * 10 + (text[at] - '0');
  }
  if (digits == 0) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}
