// Comparisons of the headless picture with expected pictures; see
// picture_compare.h.
#include "picture_compare.h"
#include <sys/stat.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include "platform/graphics.h"
#include "platform/png.h"

namespace {

// Limits only the printed lines; differenceCount runs on past it, so the failure message still
// gives the full total.
constexpr int MAX_REPORTED_DIFFERENCES = 8;
constexpr char UNKNOWN_COLOUR = '!';

// mkdir makes only the last level, so KALTO_BINARY_DIR itself has to exist already. Its result is
// not looked at, since after the first call the directory is normally there.
std::string PicturesDirectory() {
  const std::string directory = std::string(KALTO_BINARY_DIR) + "/pictures";
  ::mkdir(directory.c_str(), 0755);
  return directory;
}

// Reverse lookup through the legend in character order: when two symbols share a colour the lower
// character wins, so with '.' and '0' both standing for 0 the result is '.'. The wildcard is
// skipped because it names no single colour.
char SymbolOf(int colour, const PictureLegend& legend) {
  for (const auto& [symbol, entry] : legend)
    if (entry == colour && symbol != ANY_COLOUR) return symbol;
  return UNKNOWN_COLOUR;
}

bool OnScreen(int x, int y) { return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT; }

}  // namespace

PictureLegend HexLegend() {
  PictureLegend legend;
  // The literal has 16 digits, so PALETTE_SIZE must not exceed 16; index 10 gives 'a'.
  for (int i = 0; i < PALETTE_SIZE; ++i) legend["0123456789abcdef"[i]] = i;
  return legend;
}

std::string ExpectedPath(const std::string& area, const std::string& fileName) {
  return std::string(KALTO_SOURCE_DIR) + "/tests/" + area + "/expected/" + fileName;
}

// Also creates the pictures directory by way of PicturesDirectory, so callers can open the
// returned path for writing at once.
std::string ActualPath(const std::string& name, const std::string& extension) {
  return PicturesDirectory() + "/" + name + "." + extension;
}

// When writing fails, the result is a bracketed note instead of a path; callers put it straight
// into their failure message, and the pixel report is kept.
std::string SaveActualPicture(const std::string& name) {
  const std::string path = ActualPath(name, "png");
  if (!WritePng(path.c_str(), &frameBuffer[0][0], SCREEN_WIDTH, SCREEN_HEIGHT)) return "(could not write " + path + ")";
  return path;
}

std::vector<std::string> RegionAsRows(int left, int top, int width, int height, const PictureLegend& legend) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x)
      row += OnScreen(x, y) ? SymbolOf(frameBuffer[y][x], legend) : UNKNOWN_COLOUR;
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> ReadExpectedRows(const std::string& area, const std::string& fileName) {
  std::vector<std::string> rows;
  std::ifstream in(ExpectedPath(area, fileName));
  if (!in) {
    // ADD_FAILURE does not stop the test, so the caller goes on with no rows, which RegionMatches
    // then rejects as an empty picture.
    ADD_FAILURE() << "missing expected picture " << ExpectedPath(area, fileName);
    return rows;
  }
  std::string line;
  // Blank lines are dropped as well, so they add no height. A picture row cannot begin with '#',
  // even if the legend defines that character.
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  return rows;
}

testing::AssertionResult RegionMatches(int left, int top, const std::vector<std::string>& rows,
                                       const PictureLegend& legend, const std::string& name) {
  // Must come before rows[0] is read; without it a picture with no rows could not give a width.
  if (rows.empty()) return testing::AssertionFailure() << "empty expected picture " << name;
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  std::ostringstream differences;
  int differenceCount = 0;
  for (int row = 0; row < height; ++row) {
    if (static_cast<int>(rows[row].size()) != width)
      return testing::AssertionFailure() << name << ": row " << row << " has " << rows[row].size()
                                         << " characters, the first row " << width;
    for (int col = 0; col < width; ++col) {
      const char expected = rows[row][col];
      // Tested before the legend lookup, so '?' needs no legend entry; it also accepts a position
      // off the screen.
      if (expected == ANY_COLOUR) continue;
      const auto entry = legend.find(expected);
      if (entry == legend.end())
        return testing::AssertionFailure() << name << ": character '" << expected << "' is not in the legend";
      const int x = left + col, y = top + row;
      // Off the screen the value is -1, which equals no palette index, so a region reaching past
      // an edge is reported as different and frameBuffer is not read out of bounds.
      const int actual = OnScreen(x, y) ? frameBuffer[y][x] : -1;
      if (actual == entry->second) continue;
      if (++differenceCount <= MAX_REPORTED_DIFFERENCES)
        differences << "  (" << x << ", " << y << "): expected colour " << entry->second << " '" << expected
                    << "', actual " << actual << " '" << SymbolOf(actual, legend) << "'\n";
    }
  }
  if (differenceCount == 0) return testing::AssertionSuccess();

  const std::string textPath = ActualPath(name, "txt");
  std::ofstream text(textPath);
  // The '#' makes this a comment line to ReadExpectedRows, so the saved text has the format of an
  // expected file.
  text << "# actual region at (" << left << ", " << top << ")\n";
  for (const std::string& row : RegionAsRows(left, top, width, height, legend)) text << row << "\n";
  return testing::AssertionFailure() << name << ": " << differenceCount << " pixels differ in the " << width << "x"
                                     << height << " region at (" << left << ", " << top << ")\n"
                                     << differences.str() << "actual region: " << textPath
                                     << "\nactual picture: " << SaveActualPicture(name);
}

testing::AssertionResult ScreenMatchesPng(const std::string& expectedPath, const std::string& name) {
  std::vector<uint8_t> expected(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
  if (!ReadPng(expectedPath.c_str(), expected.data(), SCREEN_WIDTH, SCREEN_HEIGHT))
    return testing::AssertionFailure() << "cannot read the expected " << SCREEN_WIDTH << "x" << SCREEN_HEIGHT
                                       << " picture " << expectedPath
                                       << "\nactual picture: " << SaveActualPicture(name);
  std::ostringstream differences;
  int differenceCount = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      // The PNG buffer is flat, row after row: pixel (3, 2) is at 2 * SCREEN_WIDTH + 3.
      const int want = expected[static_cast<size_t>(y) * SCREEN_WIDTH + x];
      if (frameBuffer[y][x] == want) continue;
      // The count rises before the test, so differences 1 to 8 are printed and the ninth is only
      // counted. The actual colour is cast to int because a stream would print a byte as a
      // character.
      if (++differenceCount <= MAX_REPORTED_DIFFERENCES)
        differences << "  (" << x << ", " << y << "): expected colour " << want << ", actual "
                    << static_cast<int>(frameBuffer[y][x]) << "\n";
    }
  if (differenceCount == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differenceCount << " pixels differ from " << expectedPath << "\n"
                                     << differences.str() << "actual picture: " << SaveActualPicture(name);
}
