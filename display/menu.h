// The menu strip at the top and the bottom line.
#pragma once

void DrawMenu();
