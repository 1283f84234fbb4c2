// Pixel-test support: compares regions of the headless picture (frameBuffer)
// against expected pictures written as ASCII rows, or the whole picture
// against an expected PNG, and leaves the actual picture in the build
// directory (pictures/<name>.png, plus pictures/<name>.txt for ASCII
// comparisons) whenever a comparison fails.
#pragma once
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// Which palette index each character of an ASCII picture stands for. The
// character '?' always matches any colour.
using PictureLegend = std::map<char, int>;
constexpr char ANY_COLOUR = '?';

// One character per palette index, '0'..'9' and 'a'..'f' (hexadecimal).
PictureLegend HexLegend();

// Compares the frameBuffer from (left, top) on with the rows (all of the
// same width). On a difference: saves the actual picture as PNG and the
// actual region as ASCII rows under `name`, and reports the first mismatches.
testing::AssertionResult RegionMatches(int left, int top, const std::vector<std::string>& rows,
                                       const PictureLegend& legend, const std::string& name);

// The region as ASCII rows; a colour missing from the legend shows as '!'.
std::vector<std::string> RegionAsRows(int left, int top, int width, int height, const PictureLegend& legend);

// Rows of an expected ASCII picture in tests/<area>/expected/<fileName>;
// lines starting with '#' are comments. Fails the test when it is missing.
std::vector<std::string> ReadExpectedRows(const std::string& area, const std::string& fileName);

// Path of an expected file in tests/<area>/expected/.
std::string ExpectedPath(const std::string& area, const std::string& fileName);
// Path of an actual picture in the build directory: pictures/<name>.<extension>.
std::string ActualPath(const std::string& name, const std::string& extension);
// Writes the whole frameBuffer as pictures/<name>.png; returns the path.
std::string SaveActualPicture(const std::string& name);

// Compares the whole frameBuffer with the expected PNG pixel by pixel. On a
// difference (or a missing expected file) saves the actual picture under
// `name` and reports where it differs.
testing::AssertionResult ScreenMatchesPng(const std::string& expectedPath, const std::string& name);
