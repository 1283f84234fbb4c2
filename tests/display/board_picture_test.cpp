// The whole screen of a new game, compared pixel by pixel with the kept
// picture tests/display/expected/initial_position.png.
#include "board_fixture.h"
#include "support/picture_compare.h"

TEST_F(BoardScreen, InitialPositionMatchesTheKeptPicture) {
  ShowInitialPosition();
  EXPECT_TRUE(ScreenMatchesPng(ExpectedPath("display", "initial_position.png"), "initial_position"));
}
