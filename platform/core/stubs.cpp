// Temporary stand-ins so that every library links while the platform layer is written.
#include <cstdio>
#include <cstdlib>
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/random.h"

// Gives the graphics, random and file services inert bodies: drawing calls do nothing, queries
// return fixed values, and file calls report failure. Only the two text writers at the end have an
// effect, passing their string to the C library's streams. No call changes any state that a later
// one reads, so the order of calls does not matter.
const uint8_t PALETTE_RGB[PALETTE_SIZE][3] = {};
uint8_t frameBuffer[SCREEN_HEIGHT][SCREEN_WIDTH];
void SetWindowTitle(const char*) {}
void InitGraph(int, int, const char*) {}
int GraphResult() { return 0; }
const char* GraphErrorMsg(int) { return ""; }
void SetLineStyle(int, unsigned, int) {}
void SetBkColor(int) {}
void SetColor(int) {}
int GetColor() { return 0; }
void MoveTo(int, int) {}
void LineRel(int, int) {}
void Line(int, int, int, int) {}
void Circle(int, int, int) {}
void SetFillStyle(int, int) {}
void FloodFill(int, int, int) {}
void SetTextStyle(int, int, int) {}
int GetTextSize() { return 2; }
void OutTextXY(int, int, const char*) {}
void OutText(const char*) {}
void CloseGraph() {}
void PutPixel(int, int, int) {}
int GetPixel(int, int) { return 0; }
void SeedRandom(uint64_t) {}
void Randomize() {}
// Zero lies in 0..n-1 for every positive n, so a caller that indexes with the result stays in
// range.
int32_t Random(int32_t) { return 0; }
FileHandle FileOpenRead(const char*) { return NO_FILE; }
FileHandle FileOpenAppend(const char*) { return NO_FILE; }
FileHandle FileCreate(const char*) { return NO_FILE; }
// Negative, since 0 would read as an empty file or its end.
int32_t FileRead(FileHandle, uint8_t*, int32_t) { return -1; }
bool FileWrite(FileHandle, const void*, int32_t) { return false; }
bool FileClose(FileHandle) { return false; }
const char* FileErrorText() { return ""; }
// fputs adds no line end, so the text must bring its own.
void WriteStdout(const char* t) { std::fputs(t, stdout); }
void WriteStderr(const char* t) { std::fputs(t, stderr); }
