// Graphics services of the platform layer: a 640x480 array of 16-colour
// palette indices with BGI-style drawing operations. Both backends share this
// array; the window backend only presents it, the headless backend is the
// array without a window.
#pragma once
#include <cstdint>

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// Palette indices.
enum : int {
  BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHTGRAY = 7,
  DARKGRAY = 8, LIGHTBLUE = 9, LIGHTGREEN = 10, LIGHTCYAN = 11, LIGHTRED = 12, LIGHTMAGENTA = 13,
  YELLOW = 14, WHITE = 15
};
constexpr int PALETTE_SIZE = 16;
// Width and height of a character cell at text size 1; size n has cells of
// n times this.
constexpr int TEXT_CELL = 8;

// Driver, mode, line style and fill constants of the operations below.
constexpr int VGA = 9;
constexpr int VGAHI = 2;
constexpr int SOLID_LN = 0;
constexpr int NORM_WIDTH = 1;
constexpr int SOLID_FILL = 1;
constexpr int DEFAULT_FONT = 0;
constexpr int HORIZ_DIR = 0;
constexpr int GR_OK = 0;
constexpr int GR_NOT_DETECTED = -2;
constexpr int GR_INVALID_MODE = -10;

// 8-bit red, green, blue of each palette index.
extern const uint8_t PALETTE_RGB[PALETTE_SIZE][3];

// The picture: one palette index per pixel, row-major, y downward.
extern uint8_t frameBuffer[SCREEN_HEIGHT][SCREEN_WIDTH];

void SetWindowTitle(const char* title);
void InitGraph(int driver, int mode, const char* path);
int GraphResult();  // code of the last InitGraph; reading it keeps it
const char* GraphErrorMsg(int code);
void SetLineStyle(int style, unsigned pattern, int thickness);
void SetBkColor(int colour);
void SetColor(int colour);
int GetColor();
void MoveTo(int x, int y);
int GetX();                                    // the current point
int GetY();
void LineRel(int dx, int dy);                  // draws both end pixels, moves the current point
void Line(int x1, int y1, int x2, int y2);     // draws both end pixels
void Circle(int x, int y, int radius);
void SetFillStyle(int pattern, int colour);
void FloodFill(int x, int y, int borderColour);
// The box of the pixels the last FloodFill painted (inclusive); false when
// it painted none.
bool LastFillBox(int& left, int& top, int& right, int& bottom);
void SetTextStyle(int font, int direction, int size);  // size 1, 2 or 3: cells of 8, 16, 24 pixels
int GetTextSize();
void OutTextXY(int x, int y, const char* text);  // glyph pixels only, no background
void OutText(const char* text);                  // at the current point, which then moves right
void CloseGraph();
void PutPixel(int x, int y, int colour);         // clipped to the screen
int GetPixel(int x, int y);                      // 0 outside the screen
// Colour 15, fill colour 15, current point (0,0), text size 1, as after InitGraph.
void GraphDefaults();
