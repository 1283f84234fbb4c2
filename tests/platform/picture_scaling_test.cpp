// How the window backend fits the picture into windows of any size.
#include "platform/window/picture_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t WINDOW_BLACK = 0xFF000000;  // what the black margin is painted with

// A picture whose every pixel tells where it came from: a repeatable
// scatter of all sixteen colours.
struct ScatteredPicture {
  uint8_t pixels[SCREEN_HEIGHT][SCREEN_WIDTH];
  uint32_t colours[PALETTE_SIZE];
  ScatteredPicture() {
    for (int i = 0; i < PALETTE_SIZE; ++i) colours[i] = 0x00100000u * static_cast<uint32_t>(i + 1) + 7;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x) pixels[y][x] = static_cast<uint8_t>((x * 7 + y * 13 + x * y) % 16);
  }
};

// A 32-bit window of the given size, painted whole.
struct PaintedWindow {
  int width, height;
  PictureFit fit;
  std::vector<uint32_t> pixels;
  PaintedWindow(const ScatteredPicture& picture, int w, int h)
      : width(w), height(h), fit(FitPicture(w, h)), pixels(static_cast<size_t>(w) * h, 0x12345678) {
    Paint(picture, 0, h - 1);
  }
  void Paint(const ScatteredPicture& picture, int first, int last) {
    PaintWindowRows(picture.pixels, picture.colours, WINDOW_BLACK, reinterpret_cast<uint8_t*>(pixels.data()),
                    width * 4, 4, width, height, fit, first, last);
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

TEST(PictureScalingTest, FitKeepsTheAspectAndCentres) {
  struct Case {
    int windowWidth, windowHeight;
    PictureFit expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},        // the picture's own size
      {1280, 960, {0, 0, 1280, 960}},      // a whole multiple
      {1920, 1080, {240, 0, 1440, 1080}},  // wide screen: bars left and right
      {400, 300, {0, 0, 400, 300}},        // smaller than the picture, same aspect
      {320, 240, {0, 0, 320, 240}},
      {700, 500, {17, 0, 666, 500}},       // between whole steps: scaled to fit
      {640, 1000, {0, 260, 640, 480}},     // tall window: bars above and below
      {1, 1, {0, 0, 0, 0}},                // too small to show a pixel row
      {0, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = FitPicture(c.windowWidth, c.windowHeight);
    EXPECT_EQ(fit.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(fit.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(fit.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(fit.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
  }
}

// At every whole multiple each picture pixel becomes a k x k block of its
// own colour.
TEST(PictureScalingTest, WholeMultiplesArePixelExact) {
  static const ScatteredPicture picture;
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {{640, 480, 1}, {1280, 960, 2}, {1920, 1440, 3}, {2560, 1920, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const PaintedWindow window(picture, c.width, c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        if (window.At(x, y) != picture.colours[picture.pixels[y / c.scale][x / c.scale]]) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// Between whole steps and below the picture's size every window pixel shows
// the picture pixel under its centre, and the margins are Black.
TEST(PictureScalingTest, OtherSizesShowTheNearestPicturePixel) {
  static const ScatteredPicture picture;
  const int sizes[][2] = {{400, 300}, {320, 240}, {700, 500}, {1000, 750}, {1920, 1080}, {641, 481}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    const PaintedWindow window(picture, size[0], size[1]);
    const PictureFit& fit = window.fit;
    int wrong = 0;
    for (int y = 0; y < size[1]; ++y)
      for (int x = 0; x < size[0]; ++x) {
        const int dx = x - fit.x;
        const int dy = y - fit.y;
        uint32_t want = WINDOW_BLACK;
        // The picture pixel under the window pixel's centre.
        if (dx >= 0 && dy >= 0 && dx < fit.width && dy < fit.height) {
          const int sx = static_cast<int>((dx + 0.5) * SCREEN_WIDTH / fit.width);
          const int sy = static_cast<int>((dy + 0.5) * SCREEN_HEIGHT / fit.height);
          want = picture.colours[picture.pixels[sy][sx]];
        }
        if (window.At(x, y) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// A press lands on the picture pixel painted under it, at every window pixel
// of windows of many sizes; the black borders and points outside the window
// are no picture point at all.
TEST(PictureScalingTest, APressLandsOnThePixelPaintedUnderIt) {
  static const ScatteredPicture picture;
  const int sizes[][2] = {{640, 480}, {1280, 960}, {1920, 1080}, {700, 500}, {400, 300}, {641, 481}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    const PaintedWindow window(picture, size[0], size[1]);
    int wrong = 0;
    for (int y = -1; y <= size[1]; ++y)
      for (int x = -1; x <= size[0]; ++x) {
        int px = 0;
        int py = 0;
        const bool inside = PicturePointOf(window.fit, x, y, px, py);
        const bool onWindow = x >= 0 && y >= 0 && x < size[0] && y < size[1];
        if (!inside) {
          const bool border = !onWindow || window.At(x, y) == WINDOW_BLACK;
          if (!border || px != -1 || py != -1) ++wrong;
          continue;
        }
        if (!onWindow || px < 0 || py < 0 || px >= SCREEN_WIDTH || py >= SCREEN_HEIGHT ||
            window.At(x, y) != picture.colours[picture.pixels[py][px]])
          ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// The backend repaints only the window rows that show changed picture rows:
// that band, painted over an old window, must give the window a whole
// repaint gives.
TEST(PictureScalingTest, RepaintingTheChangedBandEqualsAWholeRepaint) {
  struct Case {
    int width, height, firstChanged, lastChanged;
  };
  const Case cases[] = {
      {640, 480, 250, 257},   {1280, 960, 250, 257}, {1920, 1080, 0, 0},  {400, 300, 479, 479},
      {400, 300, 100, 100},   {700, 500, 37, 38},    {320, 240, 1, 1},    {1000, 750, 0, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " rows " << c.firstChanged << ".."
                                    << c.lastChanged);
    static ScatteredPicture before;
    ScatteredPicture after;
    for (int y = c.firstChanged; y <= c.lastChanged; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x) after.pixels[y][x] = static_cast<uint8_t>(15 - before.pixels[y][x]);
    PaintedWindow band(before, c.width, c.height);
    const PictureFit& fit = band.fit;
    const int first = fit.y + FirstRowShowing(c.firstChanged, fit.height);
    const int last = fit.y + FirstRowShowing(c.lastChanged + 1, fit.height) - 1;
    band.Paint(after, first, last);
    const PaintedWindow whole(after, c.width, c.height);
    EXPECT_TRUE(band.pixels == whole.pixels);
  }
}

TEST(PictureScalingTest, NarrowerPixelFormatsCarryTheSameColours) {
  static const ScatteredPicture picture;
  const int width = 400, height = 300;
  const PictureFit fit = FitPicture(width, height);
  for (int bytes = 1; bytes <= 3; ++bytes) {
    SCOPED_TRACE(bytes);
    uint32_t colours[PALETTE_SIZE];
    const uint32_t mask = (1u << (8 * bytes)) - 1;
    for (int i = 0; i < PALETTE_SIZE; ++i) colours[i] = (picture.colours[i] + static_cast<uint32_t>(i)) & mask;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * bytes + 1, 0xAB);
    PaintWindowRows(picture.pixels, colours, 0, pixels.data(), width * bytes, bytes, width, height, fit, 0, height - 1);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint32_t value = 0;
        for (int b = 0; b < bytes; ++b)
          value |= static_cast<uint32_t>(pixels[(static_cast<size_t>(y) * width + x) * bytes + b]) << (8 * b);
        const int sx = SourceOf(x - fit.x, fit.width, SCREEN_WIDTH);
        const int sy = SourceOf(y - fit.y, fit.height, SCREEN_HEIGHT);
        if (value != colours[picture.pixels[sy][sx]]) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pixels.back(), 0xAB) << "painted past the end of the window";
  }
}

}  // namespace
