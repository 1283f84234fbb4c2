// Pointer presses in the whole program: each case's presses must leave the
// frames, the picture and the game log that the keys they stand for leave.
#include <gtest/gtest.h>

#include "support/pointer_script.h"

namespace {

using namespace pointer_test;

// The editor's keys for a position with Kings on e8 and e1, a white pawn on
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

// Places on the screen, by the screen map: the menu's F3 box and the "Turn"
// label beside it, the F7 box; the bottom line's "+" and the two halves of
// the seconds; "ESC Exit"; the prompt letters; the "move now" prompt.
const Press F3_BOX = Tap(160, 15);
const Press TURN_LABEL = Tap(185, 8);
const Press F7_BOX = Tap(455, 15);
const Press F8_BOX = Tap(535, 15);
const Press PLUS_SIGN = Tap(44, 468);
const Press SECONDS_LEFT = Tap(80, 468);
const Press SECONDS_RIGHT = Tap(120, 468);
const Press ESC_EXIT = Tap(500, 468);
const Press SIDE_W = Tap(72, 293);          // "next (B/W)?"
const Press MOVED_Y = Tap(64, 293);         // "moved (Y/N)?"
const Press MOVED_N = Tap(80, 293);
const Press EN_PASSANT_Y = Tap(80, 293);    // "allowed (Y/N)"
const Press PROMOTE_Q = Tap(8, 117);        // "Q/R/"
const Press PROMOTE_N = Tap(40, 142);       // "B/N?"
const Press MOVE_NOW = Tap(40, 413);
const Press SPACE_WORD = Tap(40, 395);

std::vector<PressCase> Cases() {
  return {
      {"two squares tapped", {Presses({TapSquare("e2"), TapSquare("e4")})}, {Keys("|>>>>^|^^|")}, "e2-e4"},
      {"a drag from square to square", {Presses({Drag("g1", "f3")})}, {Keys("|>>>>>>|<^^|")}, "g1-f3"},
      {"a turned board", {Keys("~3"), Presses({TapSquare("e2", false), TapSquare("e4", false)})},
       {Keys("~3|<<<<v|vv|")}, "e2-e4"},
      {"the F3 box, then squares of the turned board",
       {Presses({F3_BOX, Drag("d2", "d4", false)})}, {Keys("~3|<<<v|vv|")}, "d2-d4"},
      {"menu labels and boxes", {Presses({F7_BOX, TURN_LABEL})}, {Keys("~7~3")}, ""},
      {"the seconds by halves and the plus sign",
       {Presses({SECONDS_RIGHT, SECONDS_RIGHT, SECONDS_LEFT, PLUS_SIGN})}, {Keys("++-+")}, ""},
      {"presses on nothing, and on ESC Exit",
       {Presses({ESC_EXIT, Tap(60, 200), Tap(580, 300), Tap(300, 468), Tap(630, 470), Tap(2, 30)}),
        Presses({TapSquare("e2"), TapSquare("e4")})},
       {Keys("|>>>>^|^^|")}, "e2-e4"},
      // The dropped entry puts the cursor back on a1, where the next walk starts.
      {"a square that is no legal move, then a move",
       {Presses({TapSquare("e2"), TapSquare("e5"), TapSquare("c2"), TapSquare("c4")})},
       {Keys("|>>>>^|^^^||>>^|^^|")}, "c2-c4"},
      {"set-up questions and a promotion, then move now",
       {Keys(PROMOTION_SETUP), Presses({SIDE_W, MOVED_N, MOVED_Y, Drag("b7", "b8"), PROMOTE_Q, MOVE_NOW})},
       {Keys(PROMOTION_SETUP), Keys("wNY|>^^^^^^|^|Q ")}, "b7-b8"},
      {"a knight, and presses while the computer thinks",
       {Keys(PROMOTION_SETUP), Presses({SIDE_W, MOVED_Y, TapSquare("b7"), TapSquare("b8"), PROMOTE_N,
                                        TapSquare("e4"), SPACE_WORD})},
       {Keys(PROMOTION_SETUP), Keys("wY|>^^^^^^|^|Nx ")}, "b7-b8"},
      {"an en-passant file by a square, presses in the square entry ignored",
       {Keys("~6"), Presses({TapSquare("a8"), Tap(60, 200)}),
        Keys("....k..."
             "........"
             "........"
             "...pP..."
             "........"
             "........"
             "........"
             "....K..."),
        Presses({SIDE_W, EN_PASSANT_Y, TapSquare("d3"), Drag("e5", "d6"), MOVE_NOW})},
       {Keys("~6....k..."
             "........"
             "........"
             "...pP..."
             "........"
             "........"
             "........"
             "....K..."
             "wYd|>>>>^^^^|<^| ")},
       "e5xd6"},
      // In analysis mode a press stops the search as any key does, and then
      // acts: a square opens the entry, a press on nothing is a key without a
      // command, after which the position is analysed again.
      {"analysis: presses stop it and then act",
       {Presses({F8_BOX, TapSquare("e2"), TapSquare("e4"), Tap(60, 200)})}, {Keys("~8x|>>>>^|^^|xx")}, "e2-e4"},
      {"after the game is over squares mean nothing, the menu still works",
       {Keys("~6"
             "........"
             "........"
             "........"
             "........"
             "........"
             "......k."
             "......q."
             ".......K"),
        Presses({SIDE_W, TapSquare("h1"), Drag("h1", "g2"), F3_BOX})},
       {Keys("~6"
             "........"
             "........"
             "........"
             "........"
             "........"
             "......k."
             "......q."
             ".......K"
             "w~3")},
       ""},
  };
}

TEST(PointerPresses, LeaveWhatTheirKeysLeave) {
  const Outcome untouched = RunSteps({});
  for (const PressCase& c : Cases()) {
    const Outcome pressed = RunSteps(c.withPresses);
    const Outcome typed = RunSteps(c.withKeys);
    EXPECT_EQ(pressed.gameLog, typed.gameLog) << c.name;
    EXPECT_TRUE(pressed.picture == typed.picture) << c.name;
    EXPECT_EQ(pressed.frameCount, typed.frameCount) << c.name;
    EXPECT_TRUE(pressed.frames == typed.frames) << c.name;
    EXPECT_EQ(pressed.tones, typed.tones) << c.name;
    // The keys themselves must have done something.
    if (*c.logHolds != 0)
      EXPECT_NE(typed.gameLog.find(c.logHolds), std::string::npos) << c.name << "\n" << typed.gameLog;
    else
      EXPECT_FALSE(typed.picture == untouched.picture) << c.name;
  }
}

}  // namespace
