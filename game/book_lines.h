// The built-in table of opening lines, in slot order.
#pragma once
#include <cstdint>

constexpr int32_t BOOK_SLOTS = 264;  // lines of the opening book

// Slot 1 at index 0; each entry is the moveText of every move of one line,
// 4 to 26 moves, starting with White's first move from the initial position.
extern const char* const BOOK_TABLE[BOOK_SLOTS];
