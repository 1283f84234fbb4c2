// The graphics core shared by every backend: the picture as an array of
// palette indices and the drawing operations on it. Drawing touches only
// frameBuffer; a backend opens, titles and presents the display.
#include "platform/graphics.h"

#include <cstring>

#include "platform/console.h"
#include "platform/core/font8x8.h"

const uint8_t PALETTE_RGB[PALETTE_SIZE][3] = {
    {0, 0, 0},       {0, 0, 168},    {0, 168, 0},    {0, 168, 168},  {168, 0, 0},    {168, 0, 168},
    {168, 84, 0},    {168, 168, 168}, {84, 84, 84},   {84, 84, 252},  {84, 252, 84},  {84, 252, 252},
    {252, 84, 84},   {252, 84, 252}, {252, 252, 84}, {252, 252, 252}};

uint8_t frameBuffer[SCREEN_HEIGHT][SCREEN_WIDTH];  // the picture, palette indices 0..15

namespace {

constexpr int DEFAULT_COLOUR = WHITE;
constexpr int MIN_TEXT_SIZE = 1;
constexpr int MAX_TEXT_SIZE = 10;     // larger cells than any caller uses would leave the screen
constexpr int TITLE_CAPACITY = 128;   // bytes of the window title, terminator included
constexpr int ERROR_TEXT_CAPACITY = 256;

char windowTitle[TITLE_CAPACITY] = "KALTO 5";  // caption for the next OpenDisplay
bool displayOpen = false;                 // OpenDisplay succeeded and CloseGraph has not run
int graphResult = GR_OK;                  // code of the last InitGraph
int drawColour = DEFAULT_COLOUR;          // colour of lines, circles and text, 0..15
int fillColour = DEFAULT_COLOUR;          // colour FloodFill paints with, 0..15
int currentX = 0;                         // current point for LineRel and OutText
int currentY = 0;
int textSize = MIN_TEXT_SIZE;             // each font pixel is a textSize x textSize block
char errorText[ERROR_TEXT_CAPACITY];      // GraphErrorMsg's text with the backend's reason

int ClampColour(int colour) { return colour & (PALETTE_SIZE - 1); }

bool OnScreen(int x, int y) { return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT; }

void Plot(int x, int y, int colour) {
  if (OnScreen(x, y)) frameBuffer[y][x] = static_cast<uint8_t>(colour);
}

// Integer Bresenham from (x1,y1) to (x2,y2), both ends included, in
// integers of type Wide, wide enough that no intermediate value overflows.
template <typename Wide>
void TraceLine(Wide x1, Wide y1, Wide x2, Wide y2, int colour) {
  // A line whose bounding box misses the screen leaves no pixel.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= SCREEN_WIDTH && x2 >= SCREEN_WIDTH) ||
      (y1 >= SCREEN_HEIGHT && y2 >= SCREEN_HEIGHT))
    return;
  const Wide dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const Wide dy = y2 > y1 ? y1 - y2 : y2 - y1;  // negative or zero
  const Wide stepX = x1 < x2 ? 1 : -1;
  const Wide stepY = y1 < y2 ? 1 : -1;
  Wide error = dx + dy;
  Wide x = x1;
  Wide y = y1;
  for (;;) {
    if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT)
      frameBuffer[y][x] = static_cast<uint8_t>(colour);
    if (x == x2 && y == y2) break;
    const Wide doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

// Coordinates within this bound keep every value of the trace (the
// differences, the error and its double: below eight times the bound) far
// inside 32 bits, which a 386 traces several times faster than 64 bits; the
// same steps give the same pixels.
constexpr int64_t NARROW_LINE_BOUND = int64_t{1} << 26;

void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour) {
  const auto narrow = [](int64_t v) { return v > -NARROW_LINE_BOUND && v < NARROW_LINE_BOUND; };
  if (narrow(x1) && narrow(y1) && narrow(x2) && narrow(y2))
    TraceLine<int32_t>(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                       static_cast<int32_t>(y2), colour);
  else
    TraceLine<int64_t>(x1, y1, x2, y2, colour);
}

// Flood fill: a scanline fill over an explicit stack of seed pixels. Every
// pixel is filled at most once (the visited marks), so the fill ends even
// when the fill colour equals the colour inside the area.
// A row holds at most SCREEN_WIDTH/2 runs, and each run start is pushed at
// most once from the row above and once from the row below.
constexpr int FILL_STACK_CAPACITY = SCREEN_HEIGHT * (SCREEN_WIDTH / 2 + 1) * 2;
struct FillSeed {
  int16_t x;
  int16_t y;
};
// 1 where the last FloodFill painted, else 0: a byte a pixel, so that the
// fill's inner loops read it like frameBuffer (a 386 fills a piece's body in
// a few milliseconds).
uint8_t fillVisited[SCREEN_HEIGHT][SCREEN_WIDTH];
FillSeed fillStack[FILL_STACK_CAPACITY];      // pending seeds of FloodFill
int fillStackSize = 0;                        // entries in use, 0..FILL_STACK_CAPACITY
// The box of the pixels the last FloodFill painted, none while fillTop >
// fillBottom. Outside it fillVisited is all clear, so the next fill clears
// only that box (a piece's body is a few hundred pixels).
int fillLeft = SCREEN_WIDTH;   // 0..SCREEN_WIDTH
int fillRight = -1;            // -1..SCREEN_WIDTH - 1
int fillTop = SCREEN_HEIGHT;   // 0..SCREEN_HEIGHT
int fillBottom = -1;           // -1..SCREEN_HEIGHT - 1

bool Fillable(int x, int y, int border) { return frameBuffer[y][x] != border && !fillVisited[y][x]; }
void PushSeed(int x, int y) {
  if (fillStackSize < FILL_STACK_CAPACITY)
    fillStack[fillStackSize++] = FillSeed{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
// Pushes the first pixel of every fillable run of row y between left and right.
void PushRuns(int left, int right, int y, int border) {
  if (y < 0 || y >= SCREEN_HEIGHT) return;
  const uint8_t* row = frameBuffer[y];
  const uint8_t* visited = fillVisited[y];
  bool inRun = false;
  for (int x = left; x <= right; ++x) {
    const bool fillable = row[x] != border && !visited[x];
    if (fillable && !inRun) PushSeed(x, y);
    inRun = fillable;
  }
}

}  // namespace

void GraphDefaults() {
  drawColour = DEFAULT_COLOUR;
  fillColour = DEFAULT_COLOUR;
  currentX = 0;
  currentY = 0;
  textSize = MIN_TEXT_SIZE;
}

void SetWindowTitle(const char* title) {
  std::strncpy(windowTitle, title ? title : "", TITLE_CAPACITY - 1);
  windowTitle[TITLE_CAPACITY - 1] = '\0';
  if (displayOpen) SetDisplayTitle(windowTitle);
}

void InitGraph(int /*driver*/, int mode, const char* /*path*/) {
  // This library has one mode, 640x480 in 16 colours.
  if (mode != VGAHI) {
    graphResult = GR_INVALID_MODE;
    return;
  }
  graphResult = OpenDisplay(windowTitle);
  if (graphResult != GR_OK) return;
  displayOpen = true;
  std::memset(frameBuffer, BLACK, sizeof frameBuffer);
  GraphDefaults();
}

int GraphResult() { return graphResult; }

const char* GraphErrorMsg(int code) {
  const char* text;
  switch (code) {
    case GR_OK: return "No error";
    case GR_NOT_DETECTED: text = "Graphics hardware not detected"; break;
    case GR_INVALID_MODE: return "Invalid graphics mode for the selected driver";
    default: return "Graphics error";
  }
  // The backend's own reason (for example why the window could not open).
  const char* reason = DisplayErrorText();
  if (!reason || !reason[0]) return text;
  std::strncpy(errorText, text, ERROR_TEXT_CAPACITY - 1);
  errorText[ERROR_TEXT_CAPACITY - 1] = '\0';
  std::strncat(errorText, ": ", ERROR_TEXT_CAPACITY - 1 - std::strlen(errorText));
  std::strncat(errorText, reason, ERROR_TEXT_CAPACITY - 1 - std::strlen(errorText));
  return errorText;
}

// Only solid one-pixel lines and a black background exist here.
void SetLineStyle(int, unsigned, int) {}
void SetBkColor(int) {}

void SetColor(int colour) { drawColour = ClampColour(colour); }
int GetColor() { return drawColour; }
void MoveTo(int x, int y) {
  currentX = x;
  currentY = y;
}
int GetX() { return currentX; }
int GetY() { return currentY; }

void LineRel(int dx, int dy) {
  const int64_t toX = static_cast<int64_t>(currentX) + dx;
  const int64_t toY = static_cast<int64_t>(currentY) + dy;
  DrawLine(currentX, currentY, toX, toY, drawColour);
  currentX = static_cast<int>(toX);
  currentY = static_cast<int>(toY);
}

void Line(int x1, int y1, int x2, int y2) { DrawLine(x1, y1, x2, y2, drawColour); }

// Midpoint circle: the eight symmetric points of each step of one octant.
void Circle(int cx, int cy, int radius) {
  if (radius < 0) return;
  int x = 0;
  int y = radius;
  int decision = 1 - radius;
  while (x <= y) {
    Plot(cx + x, cy + y, drawColour);
    Plot(cx - x, cy + y, drawColour);
    Plot(cx + x, cy - y, drawColour);
    Plot(cx - x, cy - y, drawColour);
    Plot(cx + y, cy + x, drawColour);
    Plot(cx - y, cy + x, drawColour);
    Plot(cx + y, cy - x, drawColour);
    Plot(cx - y, cy - x, drawColour);
    if (decision < 0) {
      decision += 2 * x + 3;
    } else {
      decision += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

void SetFillStyle(int, int colour) { fillColour = ClampColour(colour); }

// Fills the 4-connected area around the seed whose pixels are not of the
// border colour; a seed off the screen or on the border fills nothing.
void FloodFill(int seedX, int seedY, int borderColour) {
  for (int y = fillTop; y <= fillBottom; ++y) std::memset(&fillVisited[y][fillLeft], 0, fillRight - fillLeft + 1);
  fillLeft = SCREEN_WIDTH;
  fillRight = -1;
  fillTop = SCREEN_HEIGHT;
  fillBottom = -1;
  if (!OnScreen(seedX, seedY) || frameBuffer[seedY][seedX] == borderColour) return;
  fillStackSize = 0;
  PushSeed(seedX, seedY);
  while (fillStackSize > 0) {
    // 1. Take a seed that may have been filled since it was pushed.
    const FillSeed seed = fillStack[--fillStackSize];
    const int y = seed.y;
    if (!Fillable(seed.x, y, borderColour)) continue;
    // 2. Widen it to the whole run of fillable pixels on its row.
    int left = seed.x;
    while (left > 0 && Fillable(left - 1, y, borderColour)) --left;
    int right = seed.x;
    while (right < SCREEN_WIDTH - 1 && Fillable(right + 1, y, borderColour)) ++right;
    // 3. Fill the run.
    std::memset(&frameBuffer[y][left], fillColour, right - left + 1);
    std::memset(&fillVisited[y][left], 1, right - left + 1);
    if (left < fillLeft) fillLeft = left;
    if (right > fillRight) fillRight = right;
    if (y < fillTop) fillTop = y;
    if (y > fillBottom) fillBottom = y;
    // 4. Seed the runs touching it above and below.
    PushRuns(left, right, y - 1, borderColour);
    PushRuns(left, right, y + 1, borderColour);
  }
}

bool LastFillBox(int& left, int& top, int& right, int& bottom) {
  left = fillLeft;
  top = fillTop;
  right = fillRight;
  bottom = fillBottom;
  return fillTop <= fillBottom;
}

void SetTextStyle(int, int, int size) {
  textSize = size < MIN_TEXT_SIZE ? MIN_TEXT_SIZE : size > MAX_TEXT_SIZE ? MAX_TEXT_SIZE : size;
}

int GetTextSize() { return textSize; }

// Draws the glyph pixels of each character as textSize-square blocks, one
// cell of 8*textSize pixels per character; the background is left alone.
void OutTextXY(int x, int y, const char* text) {
  if (!text) return;
  const int cell = FONT_CELL * textSize;
  for (int index = 0; text[index]; ++index) {
    const int64_t cellX = static_cast<int64_t>(x) + static_cast<int64_t>(index) * cell;
    if (cellX >= SCREEN_WIDTH) break;
    const uint8_t* glyph = FontGlyph(static_cast<unsigned char>(text[index]));
    for (int row = 0; row < FONT_CELL; ++row) {
      for (int column = 0; column < FONT_CELL; ++column) {
        if (!((glyph[row] >> (FONT_CELL - 1 - column)) & 1)) continue;
        for (int blockY = 0; blockY < textSize; ++blockY) {
          for (int blockX = 0; blockX < textSize; ++blockX) {
            const int64_t px = cellX + column * textSize + blockX;
            const int64_t py = static_cast<int64_t>(y) + row * textSize + blockY;
            if (px >= 0 && px < SCREEN_WIDTH && py >= 0 && py < SCREEN_HEIGHT)
              frameBuffer[py][px] = static_cast<uint8_t>(drawColour);
          }
        }
      }
    }
  }
}

void OutText(const char* text) {
  if (!text) return;
  OutTextXY(currentX, currentY, text);
  currentX = static_cast<int>(currentX + static_cast<int64_t>(std::strlen(text)) * FONT_CELL * textSize);
}

void CloseGraph() {
  if (!displayOpen) return;
  displayOpen = false;
  CloseDisplay();
}

void PutPixel(int x, int y, int colour) { Plot(x, y, ClampColour(colour)); }

int GetPixel(int x, int y) { return OnScreen(x, y) ? frameBuffer[y][x] : 0; }
