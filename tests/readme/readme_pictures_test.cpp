// The README's pictures in docs/ are what the program draws now: each scene
// is run again and compared pixel by pixel with its committed picture. When
// a change to the drawing is meant, `scripts/readme_pictures.sh` writes them
// anew.
#include <gtest/gtest.h>

#include <string>

#include "packaging/readme_scenes.h"
#include "support/picture_compare.h"

namespace {

class ReadmePicture : public ::testing::TestWithParam<int> {};

TEST_P(ReadmePicture, MatchesWhatTheProgramDraws) {
  const ReadmeScene& scene = README_SCENES[GetParam()];
  ASSERT_TRUE(DrawReadmeScene(GetParam())) << scene.name << ": the run did not end normally";
  const std::string committed = std::string(KALTO_SOURCE_DIR) + "/docs/" + scene.name + ".png";
  EXPECT_TRUE(ScreenMatchesPng(committed, std::string("readme_") + scene.name))
      << "docs/" << scene.name << ".png is out of date; run scripts/readme_pictures.sh";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ReadmePicture, ::testing::Range(0, README_SCENE_COUNT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(README_SCENES[info.param].name);
                         });

}  // namespace
