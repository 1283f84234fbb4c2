// The VGA's picture for the DOS program's drawing (drawing.cpp): spans and
// columns painted at once into both frameBuffer, which the graphics core
// reads back (GetPixel, FloodFill), and the four bit planes of video memory,
// through the graphics controller's set/reset registers.
#pragma once
#include <cstdint>

// Paints pixels left..right of row y in the colour, clipped to the screen,
// in frameBuffer and on the screen.
void VgaSpan(int y, int left, int right, int colour);
// Paints pixels top..bottom of column x in the colour, clipped likewise.
void VgaColumn(int x, int top, int bottom, int colour);
constexpr int PIXELS_PER_VGA_BYTE = 8;
// Paints the pixels of byte `column` (0..79) of row y (0..479) that
// `pixels` selects, bit 7 the leftmost, in the colour, in frameBuffer and
// on the screen.
void VgaPaintByte(int y, int column, uint8_t pixels, int colour);
// Shows the pixels of frameBuffer's box left..right, top..bottom (clipped)
// that have the colour: after an operation of the graphics core drew in
// that box in that one colour. The screen showed frameBuffer before, so the
// pixels of other colours are unchanged, and those of the colour are either
// drawn now or on the screen already.
void VgaShowColour(int left, int top, int right, int bottom, int colour);
