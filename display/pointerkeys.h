// The keys a pointer press stands for. A press (platform/console.h) is
// turned into the keys a keyboard user would press at that moment, and the
// readers then read those keys one by one as if they had been typed, so that
// every picture, tone and log line of a press is the one of its keys. What a
// press means depends on what the program is reading (PointerReading); no
// backend knows the board.
//
// - A square, while a move can be entered: the arrow keys that walk the
//   cursor from its cell to the square's cell (screen directions, so a turned
//   board is turned with it), then Enter; in the command loop of kalto an
//   Enter first, which opens the entry without acting. A press that goes down
//   on one square and comes up on another stands for both squares in turn.
// - A column of the menu strip: its function key.
// - The seconds per move at the bottom: "-" on its left half and on the "-"
//   of "-/+", "+" on its right half and on the "+".
// - A capital letter of a choice the screen shows (Y/N, B/W, Q/R/B/N): that
//   letter; for the en-passant file, a square gives its file's letter.
// - Anywhere else, "ESC Exit" included: nothing; the press is passed over.
#pragma once
#include <cstdint>
#include "engine/screenmap.h"
#include "platform/console.h"

// What a reader accepts from a press.
struct PointerReading {
  bool squares = false;        // a square walks the cursor there and presses Enter
  bool openingEnter = false;   // with squares: an Enter first (kalto's command loop)
  bool menu = false;           // the menu strip's columns and the seconds per move
  bool fileLetters = false;    // a square gives the letter of its file
  const ScreenText* choices = nullptr;  // texts whose capital letters are keys
  int32_t choiceCount = 0;
  bool everyPressIsKey = false;  // a press that stands for no key is read as KEY_POINTER
};

// The reading of the command loop: while a move can be entered (the game not
// over), and whether every press is a key of its own (analysis mode, where
// any key makes the position be analysed again).
PointerReading CommandReading(bool moveCanBeEntered, bool everyPressIsKey);
// The reading of move entry: squares, and the menu's keys (which end it, as
// they do when typed).
PointerReading MoveEntryReading();
// A question whose choices are the capital letters of these texts.
PointerReading ChoiceReading(const ScreenText* choices, int32_t count);

// The next key for a reader: first the keys that an earlier press stood for,
// in order; then ReadKey, with each press turned into keys for this reading.
int32_t ReadPointerKey(const PointerReading& reading);
// A press that a search's poll has taken (analysis mode: it stopped the
// search) is read again by the next ReadPointerKey, for that reader.
void RereadPointerPress(const PointerPress& press);
// Forgets keys still waiting from a press (a new run in the tests).
void ForgetPointerKeys();

// The keys a press stands for in a reading, from the cursor as it stands:
// at most capacity of them into keys; returns how many.
int32_t KeysOfPress(const PointerPress& press, const PointerReading& reading, int32_t* keys, int32_t capacity);
