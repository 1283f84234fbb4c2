// Counting what the headless frame buffer shows, for the pixel tests of
// both editions.
#pragma once
#include "platform/graphics.h"

// Pixels of a colour inside a rectangle (inclusive bounds).
inline int PixelsOf(int colour, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) count += frameBuffer[y][x] == colour;
  return count;
}
