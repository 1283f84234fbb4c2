// The graphics core's drawing operations as the DOS program links them:
// each runs the core's own and then notes the rows it may have changed,
// for the timer to present them (see PresentFrame). The linker sends the
// program's calls here (--wrap, platform/dos/CMakeLists.txt); the names
// are those of the C++ functions in platform/graphics.h.
#include "platform/dos/dos.h"
#include "platform/graphics.h"

namespace {

// Every row: for the operations whose extent the call does not tell (a fill,
// a line or text from the current point).
void AllRowsDrawn() { DosRowsDrawn(0, SCREEN_HEIGHT - 1); }

}  // namespace

extern "C" {

void __real__Z4Lineiiii(int x1, int y1, int x2, int y2);
void __real__Z7LineRelii(int dx, int dy);
void __real__Z6Circleiii(int x, int y, int radius);
void __real__Z9FloodFilliii(int x, int y, int borderColour);
void __real__Z9OutTextXYiiPKc(int x, int y, const char* text);
void __real__Z7OutTextPKc(const char* text);
void __real__Z8PutPixeliii(int x, int y, int colour);

void __wrap__Z4Lineiiii(int x1, int y1, int x2, int y2) {
  __real__Z4Lineiiii(x1, y1, x2, y2);
  DosRowsDrawn(y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1);
}
void __wrap__Z7LineRelii(int dx, int dy) {
  __real__Z7LineRelii(dx, dy);
  AllRowsDrawn();
}
void __wrap__Z6Circleiii(int x, int y, int radius) {
  __real__Z6Circleiii(x, y, radius);
  if (radius < 0) radius = -radius;
  DosRowsDrawn(y - radius, y + radius);
}
void __wrap__Z9FloodFilliii(int x, int y, int borderColour) {
  __real__Z9FloodFilliii(x, y, borderColour);
  AllRowsDrawn();
}
void __wrap__Z9OutTextXYiiPKc(int x, int y, const char* text) {
  __real__Z9OutTextXYiiPKc(x, y, text);
  DosRowsDrawn(y, y + TEXT_CELL * GetTextSize() - 1);
}
void __wrap__Z7OutTextPKc(const char* text) {
  __real__Z7OutTextPKc(text);
  AllRowsDrawn();
}
void __wrap__Z8PutPixeliii(int x, int y, int colour) {
  __real__Z8PutPixeliii(x, y, colour);
  DosRowsDrawn(y, y);
}

}  // extern "C"
