// Positions and moves written as text, for every test that needs them:
// FEN into the game position, "e2e4" into a Move and back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/fen.h"
#include "engine/position.h"

// Sets the game position from FEN; a FEN the engine refuses fails the test.
inline void setFen(const char* fen) {
  FixedText error;
  ASSERT_TRUE(setPositionFromFen(fen, error)) << fen << ": " << error.c_str();
}

// The move of a four-character coordinate text such as "e2e4" (files a-h,
// ranks 1-8, not checked), with the given order class.
inline Move parseMove(const char* text, int8_t orderClass = CLASS_QUIET) {
  Move move{};
  move.fromFile = static_cast<int8_t>(text[0] - 'a' + 1);
  move.fromRank = static_cast<int8_t>(text[1] - '0');
  move.toFile = static_cast<int8_t>(text[2] - 'a' + 1);
  move.toRank = static_cast<int8_t>(text[3] - '0');
  move.orderClass = orderClass;
  return move;
}

inline std::string moveString(const Move& move) {
  char text[5];
  moveText(move, text);
  return text;
}
