// The menu strip at the top and the bottom line.
#pragma once
#include <cstdint>

// timeText: the seconds per move, 4 characters right-aligned.
void DrawMenu(const char* timeText);
// The function key (1 for F1 .. 8 for F8; the classic edition's 1..6) whose
// column of the menu strip holds the picture point: its box (the classic
// edition's key name) and its label beside it, from the strip's top to the
// board. 0 for a point elsewhere.
int32_t MenuKeyAt(int32_t x, int32_t y);
