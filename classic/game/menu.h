// The classic edition's menu strip and bottom line (DrawMenu of
// display/menu.h), and the seconds on that line.
#pragma once
#include <cstdint>

// "    " and the time text at the bottom line's place (TIME_TEXT of the
// screen map) in the colour.
void DrawTimeText(int32_t colour);
