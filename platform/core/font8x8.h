// The 8x8 bitmap font of the graphics core: printable ASCII 32..126.
#pragma once
#include <cstdint>
#include "platform/graphics.h"

constexpr int FONT_CELL = TEXT_CELL;  // glyph width and height in font pixels
constexpr int FONT_FIRST_CHAR = 32;  // space
constexpr int FONT_LAST_CHAR = 126;  // tilde

// Eight rows of the character's glyph, top row first; bit 7 is the leftmost
// pixel. Characters without a glyph give an empty cell.
const uint8_t* FontGlyph(unsigned char character);
