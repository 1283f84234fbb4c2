// kalto_icon <folder> <size>...: the program's icon, the white king on a dark
// board square exactly as the board shows it on e1, scaled to each size and
// written as <folder>/kalto-<size>.png. Exit status 0 when every file was
// written, 1 when one was not, 2 on a bad argument.
//
// Steps:
//   1. Draw e1 with the white king on the headless picture, in the colours a
//      new game starts with.
//   2. Take the square's interior (the grid lines are not part of the icon).
//   3. For each size: resample by area (each icon pixel is the average of the
//      part of the square it covers) and write the PNG.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/board.h"
#include "engine/position.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"

namespace {

constexpr int INTERIOR = SQUARE_PITCH - 1;  // pixels between two grid lines
constexpr int ICON_FILE = 5, ICON_RANK = 1;  // e1: the white king's home, a dark square
constexpr int MIN_SIZE = 1, MAX_SIZE = 1024;

uint8_t square[INTERIOR][INTERIOR];  // palette indices of the square's interior

void DrawIconSquare() {
  // 1. The board display as the program sets it up at start.
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  BoardOriginX = 120;
  BoardOriginY = 40;
  LightSquareColor = LIGHTGRAY;
  DarkSquareColor = DARKGRAY;
  WhiteAtBottom = true;
  DrawSquare(ICON_FILE, ICON_RANK, KING);
  // 2. The interior lies left of and above the cell's corner point.
  int32_t cornerX = 0, cornerY = 0;
  SquareCorner(ICON_FILE, ICON_RANK, cornerX, cornerY);
  for (int y = 0; y < INTERIOR; ++y)
    for (int x = 0; x < INTERIOR; ++x) square[y][x] = frameBuffer[cornerY - INTERIOR + y][cornerX - INTERIOR + x];
}

// How much of icon pixel `to` (of `size`) covers square pixel `from`, in
// units where one square pixel is `size` and one icon pixel INTERIOR long.
int Overlap(int from, int to, int size) {
  const int low = std::max(from * size, to * INTERIOR);
  const int high = std::min((from + 1) * size, (to + 1) * INTERIOR);
  return high > low ? high - low : 0;
}

// 3. Every icon pixel's weights add up to INTERIOR * INTERIOR.
std::vector<uint8_t> Resample(int size) {
  std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (int sy = 0; sy < INTERIOR; ++sy) {
        const int wy = Overlap(sy, y, size);
        if (wy == 0) continue;
        for (int sx = 0; sx < INTERIOR; ++sx) {
          const int weight = wy * Overlap(sx, x, size);
          for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint32_t>(weight) * PALETTE_RGB[square[sy][sx]][c];
        }
      }
      constexpr uint32_t TOTAL = INTERIOR * INTERIOR;
      for (int c = 0; c < 3; ++c)
        rgb[(static_cast<size_t>(y) * size + x) * 3 + c] = static_cast<uint8_t>((sum[c] + TOTAL / 2) / TOTAL);
    }
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kalto_icon <folder> <size>...\n");
    return 2;
  }
  DrawIconSquare();
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*argv[i] == '\0' || *end != '\0' || size < MIN_SIZE || size > MAX_SIZE) {
      std::fprintf(stderr, "kalto_icon: bad size \"%s\" (%d to %d)\n", argv[i], MIN_SIZE, MAX_SIZE);
      return 2;
    }
    const std::vector<uint8_t> rgb = Resample(static_cast<int>(size));
    const std::string path = std::string(argv[1]) + "/kalto-" + argv[i] + ".png";
    if (!WriteRgbPng(path.c_str(), rgb.data(), static_cast<int>(size), static_cast<int>(size))) {
      std::fprintf(stderr, "kalto_icon: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
