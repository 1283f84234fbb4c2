// The screen map's helpers: an erase in the left column leaves every other
// text still shown whole, and forgets only what it erased.
#include "engine/screenmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"

namespace {

// One call on the screen map: an erase when the flag is set, otherwise a show. The order of steps
// matters, since a later text may overlap an earlier one.
struct Step {
  const ScreenText* item;
  const char* text;  // nullptr: the item's fixed words
  bool erase;
};

struct Shown {
  const ScreenText* item;
  const char* text;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<Shown> expected;  // what stands on the screen afterwards
};

// Paints a text straight through the graphics calls, bypassing the screen map, so the expected
// picture does not depend on the helpers under test. It leaves the item's size and colour set.
void DrawPlain(const ScreenText& item, const char* text) {
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, item.size);
  SetColor(item.colour);
  OutTextXY(item.x, item.y, text);
}

// Each case replays its steps, then compares the whole frame buffer with a black screen carrying
// only the expected texts. Leftover pixels count as differences just as missing ones do.
TEST(ScreenMapHelpers, AnEraseRepairsTheTextsItCutInto) {
  const Case cases[] = {
      {"erasing \" OVER\" keeps the node count",
       {{&NODES_TEXT, "123400 nodes", false}, {&GAME_OVER_SECOND, nullptr, true}},
       {{&NODES_TEXT, "123400 nodes"}}},
      {"erasing the node count keeps \" OVER\"",
       {{&GAME_OVER_SECOND, nullptr, false}, {&NODES_TEXT, "123400 nodes", true}},
       {{&GAME_OVER_SECOND, nullptr}}},
      {"erasing the current move keeps \" OVER\"",
       {{&GAME_OVER_SECOND, nullptr, false}, {&CURRENT_MOVE_TEXT, "12/20 e2e4", false},
        {&CURRENT_MOVE_TEXT, "12/20 e2e4", true}},
       {{&GAME_OVER_SECOND, nullptr}}},
      {"an erased count is not brought back",
       {{&NODES_TEXT, "123400 nodes", false}, {&NODES_TEXT, "123400 nodes", true},
        {&GAME_OVER_SECOND, nullptr, true}},
       {}},
      {"only the newest count is brought back",
       {{&NODES_TEXT, "2500 nodes", false}, {&NODES_TEXT, "2500 nodes", true}, {&NODES_TEXT, "5000 nodes", false},
        {&GAME_OVER_SECOND, nullptr, true}},
       {{&NODES_TEXT, "5000 nodes"}}},
      {"an erase of another text at the same place keeps the shown one",
       {{&NODES_TEXT, "5000 nodes", false}, {&NODES_TEXT, "2500 nodes", true}},
       {{&NODES_TEXT, "5000 nodes"}}},
      {"texts that do not overlap are left alone",
       {{&SCORE_TEXT, "0.35", false}, {&BEST_LINE_TEXT, "e2e4 5", false}, {&SCORE_TEXT, "0.35", true}},
       {{&BEST_LINE_TEXT, "e2e4 5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessReset();
    InitGraph(VGA, VGAHI, "");
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
    // The cases run in one process; a text remembered from the previous case could otherwise be
    // redrawn by an erase in this one.
    forgetScreenTexts();
    for (const Step& step : c.steps) {
      const char* text = step.text ? step.text : step.item->words;
      if (step.erase) eraseScreenText(*step.item, text);
      else showScreenText(*step.item, text);
    }
    // The helpers must hand back the text size set before the steps. This has to be checked before
    // DrawPlain changes it.
    EXPECT_EQ(GetTextSize(), NORMAL_TEXT_SIZE);
    // The expected picture is drawn into the same buffer, so the result is copied out first.
    // Adding sizeof to a pixel pointer relies on one-byte pixels.
    const std::vector<uint8_t> actual(&frameBuffer[0][0], &frameBuffer[0][0] + sizeof frameBuffer);
    std::memset(frameBuffer, BLACK, sizeof frameBuffer);
    for (const Shown& shown : c.expected) DrawPlain(*shown.item, shown.text ? shown.text : shown.item->words);
    int differing = 0;
    for (size_t i = 0; i < actual.size(); ++i) differing += actual[i] != (&frameBuffer[0][0])[i];
    EXPECT_EQ(differing, 0);
    if (differing > 0) {
      // The buffer now holds the expected picture; the actual one goes back in for the PNG.
      std::memcpy(frameBuffer, actual.data(), actual.size());
      // The pointer difference is the case's index, 2 for the third case; it works only because
      // the loop binds c by reference.
      const std::string path = testing::TempDir() + "ScreenMapHelpers-" + std::to_string(&c - cases) + ".png";
      WritePng(path.c_str(), &frameBuffer[0][0], SCREEN_WIDTH, SCREEN_HEIGHT);
      ADD_FAILURE() << "actual picture: " << path;
    }
  }
}

}  // namespace
