// The built-in table of opening lines, in slot order.
#pragma once
#include <cstdint>
#include "engine/edition.h"

constexpr int32_t BOOK_SLOTS = EDITION_BOOK_SLOTS;  // lines of the opening book
constexpr int32_t KALTO_BOOK_LINES = 264;
constexpr int32_t CLASSIC_OWN_BOOK_LINES = 44;
static_assert(BOOK_SLOTS == KALTO_BOOK_LINES + (CLASSIC_EDITION ? CLASSIC_OWN_BOOK_LINES : 0));

// Slot 1 at index 0; each entry is the moveText of every move of one line,
// 4 to 26 moves, starting with White's first move from the initial position.
extern const char* const BOOK_TABLE[KALTO_BOOK_LINES];
// The classic edition's slots 265 to 308 (classic/game/classic_book_lines.cpp),
// 2 to 26 moves each; linked into the classic program only.
extern const char* const CLASSIC_BOOK_TABLE[CLASSIC_OWN_BOOK_LINES];
