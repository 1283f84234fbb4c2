// The edges of the classic screen's places for a press: the six key-name
// columns of the menu strip and the seconds, which stand further right.
#include "display/pointerkeys.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

struct Edge {
  const char* name;
  int x, y;
  int32_t count;   // keys the press stands for: 0, 1, or 2 for a function key
  int32_t first;
  int32_t second;
};

TEST(ClassicPointerKeys, TheMenuAndTheSecondsEdges) {
  const Edge edges[] = {
      {"left of F1's name", 15, 14, 0, 0, 0},
      {"F1's name", 16, 14, 2, KEY_EXTENDED, SCAN_F1},
      {"the last pixel of F1's column", 111, 30, 2, KEY_EXTENDED, SCAN_F1},
      {"F2's column", 112, 30, 2, KEY_EXTENDED, SCAN_F2},
      {"the end of F6's column", 591, 14, 2, KEY_EXTENDED, SCAN_F6},
      {"past F6's column", 592, 14, 0, 0, 0},
      {"the \"-\" of \"-/+\"", 80, 465, 1, '-', 0},
      {"the \"+\"", 110, 465, 1, '+', 0},
      {"the seconds' left half", 170, 465, 1, '-', 0},
      {"the seconds' right half", 171, 465, 1, '+', 0},
      {"\"ESC\"", 450, 465, 0, 0, 0},
  };
  for (const Edge& edge : edges) {
    int32_t keys[64];
    const PointerPress press{static_cast<int16_t>(edge.x), static_cast<int16_t>(edge.y), static_cast<int16_t>(edge.x),
                             static_cast<int16_t>(edge.y)};
    const int32_t count = KeysOfPress(press, CommandReading(true, false), keys, 64);
    ASSERT_EQ(count, edge.count) << edge.name;
    if (count > 0) {
      EXPECT_EQ(keys[0], edge.first) << edge.name;
    }
    if (count > 1) {
      EXPECT_EQ(keys[1], edge.second) << edge.name;
    }
  }
}

}  // namespace
