// The fixed texts of the left column that several units draw and erase.
#pragma once
#include <cstdint>

// " GAME" and " OVER" at size 2 in a colour (Black erases them).
void DrawGameOverText(int32_t colour);
// "Your" and "move" at size 2 in a colour (Black erases them).
void DrawYourMoveText(int32_t colour);
