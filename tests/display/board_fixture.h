// A headless screen with the start-up state of the board display: the
// window open, scheme 1, White at the bottom, the grid drawn, an empty board.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>
#include "display/board.h"
#include "engine/position.h"
#include "platform/graphics.h"
#include "platform/headless.h"

using Picture = std::vector<uint8_t>;  // a copy of the whole frameBuffer

inline Picture CopyPicture() { return Picture(&frameBuffer[0][0], &frameBuffer[0][0] + SCREEN_WIDTH * SCREEN_HEIGHT); }
inline uint8_t PixelOf(const Picture& picture, int x, int y) {
  return picture[static_cast<size_t>(y) * SCREEN_WIDTH + x];
}
inline bool SamePicture(const Picture& picture) {
  return std::memcmp(picture.data(), &frameBuffer[0][0], picture.size()) == 0;
}

constexpr int CELL_INTERIOR = 49;  // pixels between two grid lines

// Ring number of an interior pixel of the cell with this corner point: its
// distance to the nearest side of the interior (ring 0 touches the grid).
inline int RingOf(int cornerX, int cornerY, int x, int y) {
  const int left = x - (cornerX - CELL_INTERIOR), top = y - (cornerY - CELL_INTERIOR);
  const int right = cornerX - 1 - x, bottom = cornerY - 1 - y;
  return std::min(std::min(left, right), std::min(top, bottom));
}

class BoardScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    InitGraph(VGA, VGAHI, "");
    ASSERT_EQ(GraphResult(), GR_OK);
    std::memset(frameBuffer, BLACK, sizeof frameBuffer);
    SetLineStyle(SOLID_LN, 0, NORM_WIDTH);
    SetBkColor(BLACK);
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
    BoardOriginX = 120;
    BoardOriginY = 40;
    LightSquareColor = LIGHTGRAY;
    DarkSquareColor = DARKGRAY;
    CursorColor = WHITE;
    WhiteAtBottom = true;
    CursorCol = 1;
    CursorRow = 1;
    for (PieceCode& piece : position.board) piece = EMPTY;
    DrawBoardGrid();
  }

  // The initial position with its labels, as a new game shows it.
  void ShowInitialPosition() {
    setInitialPosition();
    RedrawBoard();
    DrawCoordinates();
    PlaceCursorOnSquare(1, 1);
  }
};
