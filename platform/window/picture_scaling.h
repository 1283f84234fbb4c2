// How the window backend puts the 640x480 picture into a window of any size:
// as large as fits with the 4:3 aspect kept, centred, nearest-neighbour, the
// rest of the window Black. At a whole multiple of 640x480 every picture
// pixel becomes an exact square block. Kept free of SDL so that it can be
// checked without a display.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graphics.h"

// Where the scaled picture stands in the window, in window pixels.
struct PictureFit {
  int x;       // left edge, 0..window width
  int y;       // top edge, 0..window height
  int width;   // 0..window width; 0 when the window is too small to show anything
  int height;  // 0..window height
};

// The largest 4:3 rectangle that fits the window, centred.
inline PictureFit FitPicture(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return PictureFit{0, 0, 0, 0};
  int64_t width = windowWidth;
  int64_t height = windowHeight;
  if (width * SCREEN_HEIGHT <= height * SCREEN_WIDTH)
    height = width * SCREEN_HEIGHT / SCREEN_WIDTH;  // the width limits
  else
    width = height * SCREEN_WIDTH / SCREEN_HEIGHT;  // the height limits
  if (width == 0 || height == 0) return PictureFit{0, 0, 0, 0};
  return PictureFit{static_cast<int>((windowWidth - width) / 2), static_cast<int>((windowHeight - height) / 2),
                    static_cast<int>(width), static_cast<int>(height)};
}

// The picture pixel (along one axis) that window pixel `offset` of a span of
// `span` pixels shows: the one under the window pixel's centre, so that
// scaling down keeps both edges and at a whole multiple k it is offset / k.
inline int SourceOf(int offset, int span, int pictureSize) {
  return static_cast<int>((2 * static_cast<int64_t>(offset) + 1) * pictureSize / (2 * static_cast<int64_t>(span)));
}

// The picture point (px, py) that window point (x, y) shows; false when it
// lies on the black borders or outside the window, and then (-1, -1). The
// inverse of the painting: a press lands on the pixel drawn under it.
inline bool PicturePointOf(const PictureFit& fit, int x, int y, int& px, int& py) {
  px = -1;
  py = -1;
  if (fit.width <= 0 || fit.height <= 0) return false;
  if (x < fit.x || y < fit.y || x >= fit.x + fit.width || y >= fit.y + fit.height) return false;
  px = SourceOf(x - fit.x, fit.width, SCREEN_WIDTH);
  py = SourceOf(y - fit.y, fit.height, SCREEN_HEIGHT);
  return true;
}

// First window row, relative to the fit's top, that shows picture row `row`
// or a later one: the least y with SourceOf(y) >= row, which is the ceiling
// of (2 * row * height - SCREEN_HEIGHT) / (2 * SCREEN_HEIGHT). A picture
// row that no window row shows (when scaled down) gets the same value as the
// row after it; row SCREEN_HEIGHT gives the fit's height.
inline int FirstRowShowing(int row, int fitHeight) {
  const int64_t numerator = 2 * static_cast<int64_t>(row) * fitHeight - SCREEN_HEIGHT;
  if (numerator <= 0) return 0;
  return static_cast<int>((numerator + 2 * SCREEN_HEIGHT - 1) / (2 * SCREEN_HEIGHT));
}

constexpr int MAX_BYTES_PER_PIXEL = 4;

// Writes one window pixel of `bytesPerPixel` bytes (1 to 4) from the low
// bytes of a mapped colour; both targets are little-endian.
inline void StorePixel(uint8_t* at, uint32_t colour, int bytesPerPixel) {
  if (bytesPerPixel == MAX_BYTES_PER_PIXEL)
    std::memcpy(at, &colour, MAX_BYTES_PER_PIXEL);
  else
    std::memcpy(at, &colour, static_cast<size_t>(bytesPerPixel));
}

// Paints window rows firstRow..lastRow (inclusive, clipped to the window) of
// a pixel buffer of windowWidth x windowHeight: Black outside the fit, the
// picture scaled into it. colours maps palette indices to window pixels.
// Rows that show the same picture row are copied from the one above.
inline void PaintWindowRows(const uint8_t (*picture)[SCREEN_WIDTH], const uint32_t (&colours)[PALETTE_SIZE],
                            uint32_t black, uint8_t* pixels, int pitch, int bytesPerPixel, int windowWidth,
                            int windowHeight, const PictureFit& fit, int firstRow, int lastRow) {
  if (bytesPerPixel < 1 || bytesPerPixel > MAX_BYTES_PER_PIXEL) return;
  if (firstRow < 0) firstRow = 0;
  if (lastRow > windowHeight - 1) lastRow = windowHeight - 1;
  const size_t rowBytes = static_cast<size_t>(windowWidth) * static_cast<size_t>(bytesPerPixel);
  int previousSource = -1;  // picture row painted into the window row above, -1 none
  for (int y = firstRow; y <= lastRow; ++y) {
    uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
    const bool inside = fit.height > 0 && y >= fit.y && y < fit.y + fit.height;
    const int source = inside ? SourceOf(y - fit.y, fit.height, SCREEN_HEIGHT) : -1;
    if (source >= 0 && source == previousSource) {
      std::memcpy(row, row - pitch, rowBytes);
      continue;
    }
    previousSource = source;
    int x = 0;
    if (inside) {
      for (; x < fit.x; ++x) StorePixel(row + x * bytesPerPixel, black, bytesPerPixel);
      const uint8_t* line = picture[source];
      for (int offset = 0; offset < fit.width; ++offset, ++x)
        StorePixel(row + x * bytesPerPixel, colours[line[SourceOf(offset, fit.width, SCREEN_WIDTH)] & (PALETTE_SIZE - 1)],
                   bytesPerPixel);
    }
    for (; x < windowWidth; ++x) StorePixel(row + x * bytesPerPixel, black, bytesPerPixel);
  }
}
