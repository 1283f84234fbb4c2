// The classic edition's menu strip and bottom line (DrawMenu of
// display/menu.h), and the seconds on that line.
#pragma once
#include <cstdint>

constexpr int32_t BOTTOM_LINE_X = 75;
constexpr int32_t BOTTOM_LINE_Y = 460;  // 480 minus half of the board's top margin

// "    " and the time text at the bottom line's place, at text size 2.
void DrawTimeText(int32_t colour);
