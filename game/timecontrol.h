// The seconds per move on the bottom line, and the "+" and "-" keys that
// step them. Shared by both editions; where they wrap comes from
// engine/edition.h.
#pragma once
#include <cstdint>

// "    " and the time text at the bottom line's place (TIME_TEXT of the
// screen map) in the colour.
void DrawTimeText(int32_t colour);
// One step up: by 1 below 15 seconds, 5 below 60, 10 below 600, else 100;
// past 9999 the fewest seconds of the edition. Redraws the time.
void MoreTime();
// One step down: by 1 up to 10 seconds, 5 up to 60, 10 up to 600, else
// 100; below the edition's fewest, 9900. Redraws the time.
void LessTime();
