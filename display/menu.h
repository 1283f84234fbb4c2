// The menu strip at the top and the bottom line.
#pragma once

// timeText: the seconds per move, 4 characters right-aligned.
void DrawMenu(const char* timeText);
