// Pixel comparison for the platform tests: an expected picture region is
// written as ASCII rows ('.' Black, '#' the colour under test, or a hex digit
// for any palette index); a mismatch saves the whole picture as PNG.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"

inline int ExpectedIndex(char symbol, int hashColour) {
  if (symbol == '.') return BLACK;
  if (symbol == '#') return hashColour;
  if (symbol >= '0' && symbol <= '9') return symbol - '0';
  return symbol - 'a' + 10;
}

// Saves the picture under the current test's name and returns the path.
inline std::string SavePicture(const char* suffix = "") {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix;
  for (char& c : name)
    if (c == '/') c = '_';
  const std::string path = ::testing::TempDir() + name + ".png";
  WritePng(path.c_str(), &frameBuffer[0][0], SCREEN_WIDTH, SCREEN_HEIGHT);
  return path;
}

// Compares the region whose top-left corner is (left, top) with the rows.
inline ::testing::AssertionResult PictureMatches(int left, int top, const std::vector<std::string>& rows,
                                                 int hashColour = WHITE) {
  std::string differences;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int x = left + static_cast<int>(c);
      const int y = top + static_cast<int>(r);
      const int want = ExpectedIndex(rows[r][c], hashColour);
      const int got = GetPixel(x, y);
      if (got != want && differences.size() < 400)
        differences += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(got) +
                       " want " + std::to_string(want);
    }
  }
  if (differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixels differ:" << differences << "; picture saved as "
                                       << SavePicture();
}

// Number of pixels of the picture that are not Black.
inline int LitPixelCount() {
  int count = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) count += frameBuffer[y][x] != BLACK;
  return count;
}

// Number of lit pixels outside the rectangle [left, left+width) x [top, top+height).
inline int LitPixelsOutside(int left, int top, int width, int height) {
  int count = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      if (frameBuffer[y][x] != BLACK && (x < left || x >= left + width || y < top || y >= top + height))
        ++count;
  return count;
}

// A fresh black picture with the drawing defaults.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
};
