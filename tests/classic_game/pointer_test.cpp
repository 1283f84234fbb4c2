// Pointer presses in the classic program: each case's presses must leave the
// frames, the picture, the game log and the tones that the keys they stand
// for leave. The first key of a move entry acts here, so a press on a square
// stands for no opening Enter.
#include <gtest/gtest.h>

#include "support/pointer_script.h"

namespace {

using namespace pointer_test;

// The editor's keys for a position with kings on e8 and e1, a white pawn on
// b7 and a white rook on h1 (ranks 8 to 1; '.' empties a square).
constexpr const char* PROMOTION_SETUP =
    "~6"
    "....k..."
    ".P......"
    "........"
    "........"
    "........"
    "........"
    "........"
    "....K..R";
constexpr const char* EN_PASSANT_SETUP =
    "~6"
    "....k..."
    "........"
    "........"
    "...pP..."
    "........"
    "........"
    "........"
    "....K...";
// White to move, mated: king h1, black queen g2 held by the black king g3.
constexpr const char* MATED_SETUP =
    "~6"
    "........"
    "........"
    "........"
    "........"
    "........"
    "......k."
    "......q."
    ".......K";

// Places on the classic screen: the key names "F3" and the labels of F4 and
// F5; the bottom line's "+", the halves of the seconds and "ESC Exit"; the
// question letters; the promotion prompt inside b8; the "move now" prompt.
const Press F3_NAME = Tap(220, 14);
const Press F4_LABEL = Tap(340, 20);
const Press F5_LABEL = Tap(440, 8);
const Press PLUS_SIGN = Tap(114, 468);
const Press SECONDS_LEFT = Tap(150, 468);
const Press SECONDS_RIGHT = Tap(190, 468);
const Press ESC_EXIT = Tap(450, 468);
const Press SIDE_W = Tap(72, 293);        // "next (B/W)?"
const Press MOVED_Y = Tap(64, 293);       // "moved (Y/N)?"
const Press MOVED_N = Tap(80, 293);
const Press EN_PASSANT_Y = Tap(80, 293);  // "allowed (Y/N)"
const Press MATES_N = Tap(80, 293);       // "only? (Y/N)"
const Press PROMOTE_Q = Tap(181, 53);     // "Q/R/" in b8
const Press PROMOTE_N = Tap(197, 68);     // "B/N?" in b8
const Press MOVE_NOW = Tap(40, 413);
const Press SPACE_WORD = Tap(40, 395);

std::vector<PressCase> Cases() {
  return {
      {"two squares tapped", {Presses({TapSquare("e2"), TapSquare("e4")})}, {Keys(">>>>^|^^|")}, "e2-e4"},
      {"a drag from square to square", {Presses({Drag("g1", "f3")})}, {Keys(">>>>>>|<^^|")}, "g1-f3"},
      {"the F3 name, then squares of the turned board",
       {Presses({F3_NAME, TapSquare("e2", false), TapSquare("e4", false)})}, {Keys("~3<<<<v|vv|")}, "e2-e4"},
      {"menu labels, the sound's tone among them", {Presses({F5_LABEL, F4_LABEL, F4_LABEL})}, {Keys("~5~4~4")},
       ""},
      {"the seconds by halves and the plus sign",
       {Presses({SECONDS_RIGHT, SECONDS_RIGHT, SECONDS_LEFT, PLUS_SIGN})}, {Keys("++-+")}, ""},
      {"presses on nothing, and on ESC Exit",
       {Presses({ESC_EXIT, Tap(60, 200), Tap(580, 300), Tap(2, 30), Tap(600, 10)}),
        Presses({TapSquare("e2"), TapSquare("e4")})},
       {Keys(">>>>^|^^|")}, "e2-e4"},
      {"set-up questions, a promotion in the square, then move now",
       {Keys(PROMOTION_SETUP),
        Presses({SIDE_W, MOVED_N, MOVED_Y, MATES_N, Drag("b7", "b8"), PROMOTE_Q, MOVE_NOW})},
       {Keys(PROMOTION_SETUP), Keys("wNYN>^^^^^^|^|Q ")}, "b7-b8"},
      {"a knight, and presses while the computer thinks",
       {Keys(PROMOTION_SETUP), Presses({SIDE_W, MOVED_Y, MATES_N, TapSquare("b7"), TapSquare("b8"), PROMOTE_N,
                                        TapSquare("e4"), SPACE_WORD})},
       {Keys(PROMOTION_SETUP), Keys("wYN>^^^^^^|^|Nx ")}, "b7-b8"},
      {"an en-passant file by a square",
       {Keys(EN_PASSANT_SETUP),
        Presses({SIDE_W, EN_PASSANT_Y, TapSquare("d3"), MATES_N, Drag("e5", "d6"), MOVE_NOW})},
       {Keys(EN_PASSANT_SETUP), Keys("wYdN>>>>^^^^|<^| ")}, "e5xd6"},
      // Each pass of a finished game sounds its tone: a square press makes none.
      {"after the game is over squares mean nothing, the menu still works",
       {Keys(MATED_SETUP), Presses({SIDE_W, MATES_N, TapSquare("h1"), Drag("h1", "g2"), F3_NAME})},
       {Keys(MATED_SETUP), Keys("wN~3")}, ""},
  };
}

TEST(ClassicPointerPresses, LeaveWhatTheirKeysLeave) {
  const Outcome untouched = RunSteps({});
  for (const PressCase& c : Cases()) {
    const Outcome pressed = RunSteps(c.withPresses);
    const Outcome typed = RunSteps(c.withKeys);
    EXPECT_EQ(pressed.gameLog, typed.gameLog) << c.name;
    EXPECT_TRUE(pressed.picture == typed.picture) << c.name;
    EXPECT_EQ(pressed.frameCount, typed.frameCount) << c.name;
    EXPECT_TRUE(pressed.frames == typed.frames) << c.name;
    EXPECT_EQ(pressed.tones, typed.tones) << c.name;
    if (*c.logHolds != 0)
      EXPECT_NE(typed.gameLog.find(c.logHolds), std::string::npos) << c.name << "\n" << typed.gameLog;
    else
      EXPECT_FALSE(typed.picture == untouched.picture) << c.name;
  }
}

}  // namespace
