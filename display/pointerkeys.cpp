// Pointer presses turned into keys: the mapping, and the small queue of keys
// that a press stood for and that the readers have not read yet.
#include "display/pointerkeys.h"

#include "display/board.h"
#include "display/menu.h"
#include "engine/edition.h"
#include "platform/keys.h"

namespace {

constexpr int32_t BOARD_CELLS = 8;
// The most keys one press stands for: an opening Enter, then two squares,
// each up to seven steps across and seven along (two codes a step) and Enter.
constexpr int32_t MAX_STEPS = 2 * (BOARD_CELLS - 1);
constexpr int32_t MAX_PRESS_KEYS = 1 + 2 * (2 * MAX_STEPS + 1);

// The bottom line: "-/+ " and the four characters of the seconds.
constexpr int32_t MINUS_CHARACTER = 0;
constexpr int32_t PLUS_CHARACTER = 2;
constexpr int32_t SECONDS_FIRST_CHARACTER = 4;
constexpr int32_t SECONDS_CHARACTERS = 4;

int32_t pendingKeys[MAX_PRESS_KEYS];  // keys of the last press not read yet
int32_t pendingHead = 0;              // next of them, 0..pendingCount
int32_t pendingCount = 0;             // 0..MAX_PRESS_KEYS
bool rereadWaiting = false;           // rereadPress is read before ReadKey
PointerPress rereadPress{};

struct KeyList {
  int32_t* keys;
  int32_t capacity;
  int32_t count;
  void add(int32_t key) {
    if (count < capacity) keys[count++] = key;
  }
  void addExtended(int32_t scanCode) {
    add(KEY_EXTENDED);
    add(scanCode);
  }
};

// Screen cell (column from the left, row from the bottom, both 1..8) under a
// picture point; false off the board.
bool cellAt(int32_t x, int32_t y, int32_t& col, int32_t& row) {
  if (x < BoardOriginX || y < BoardOriginY) return false;
  col = (x - BoardOriginX) / SQUARE_PITCH + 1;
  const int32_t fromTop = (y - BoardOriginY) / SQUARE_PITCH + 1;
  if (col > BOARD_CELLS || fromTop > BOARD_CELLS) return false;
  row = BOARD_CELLS + 1 - fromTop;
  return true;
}

// The arrow keys from one cell to another, across first, then Enter.
void walkTo(KeyList& list, int32_t& col, int32_t& row, int32_t toCol, int32_t toRow) {
  for (; col < toCol; ++col) list.addExtended(SCAN_RIGHT);
  for (; col > toCol; --col) list.addExtended(SCAN_LEFT);
  for (; row < toRow; ++row) list.addExtended(SCAN_UP);
  for (; row > toRow; --row) list.addExtended(SCAN_DOWN);
  list.add(KEY_ENTER);
}

// "-" or "+" for a point on the seconds per move, else 0.
int32_t secondsKeyAt(int32_t x, int32_t y) {
  const int32_t cell = TEXT_CELL * BOTTOM_LINE.size;
  if (y < BOTTOM_LINE.y || y >= BOTTOM_LINE.y + cell || x < BOTTOM_LINE.x) return 0;
  const int32_t at = (x - BOTTOM_LINE.x) / cell;
  if (at == MINUS_CHARACTER) return '-';
  if (at == PLUS_CHARACTER) return '+';
  if (at < SECONDS_FIRST_CHARACTER || at >= SECONDS_FIRST_CHARACTER + SECONDS_CHARACTERS) return 0;
  const int32_t middle = BOTTOM_LINE.x + (SECONDS_FIRST_CHARACTER + SECONDS_CHARACTERS / 2) * cell;
  return x < middle ? '-' : '+';
}

}  // namespace

PointerReading CommandReading(bool moveCanBeEntered, bool everyPressIsKey) {
  PointerReading reading;
  reading.squares = moveCanBeEntered;
  reading.openingEnter = !EDITION_FIRST_ENTRY_KEY_ACTS;
  reading.menu = true;
  reading.everyPressIsKey = everyPressIsKey;
  return reading;
}

PointerReading MoveEntryReading() {
  PointerReading reading;
  reading.squares = true;
  reading.menu = true;
  return reading;
}

PointerReading ChoiceReading(const ScreenText* choices, int32_t count) {
  PointerReading reading;
  reading.choices = choices;
  reading.choiceCount = count;
  return reading;
}

// Steps:
//   1. a square (and the square it came up on): the cursor's walk and Enter;
//   2. a menu column: its function key; the seconds: "-" or "+";
//   3. a square's file letter, where a file is asked for;
//   4. a capital letter of a choice text.
int32_t KeysOfPress(const PointerPress& press, const PointerReading& reading, int32_t* keys, int32_t capacity) {
  KeyList list{keys, capacity, 0};
  int32_t col = 0;
  int32_t row = 0;
  const bool onSquare = cellAt(press.downX, press.downY, col, row);
  // 1.
  if (onSquare && reading.squares) {
    int32_t cursorCol = CursorCol;
    int32_t cursorRow = CursorRow;
    if (reading.openingEnter) list.add(KEY_ENTER);
    walkTo(list, cursorCol, cursorRow, col, row);
    int32_t upCol = 0;
    int32_t upRow = 0;
    if (cellAt(press.upX, press.upY, upCol, upRow) && (upCol != col || upRow != row))
      walkTo(list, cursorCol, cursorRow, upCol, upRow);
    return list.count;
  }
  // 2.
  if (reading.menu) {
    const int32_t functionKey = MenuKeyAt(press.downX, press.downY);
    if (functionKey != 0) list.addExtended(SCAN_F1 + functionKey - 1);
    const int32_t secondsKey = secondsKeyAt(press.downX, press.downY);
    if (secondsKey != 0) list.add(secondsKey);
    if (list.count > 0) return list.count;
  }
  // 3. The file of the square the cell shows in the current orientation.
  if (onSquare && reading.fileLetters) {
    const int32_t file = WhiteAtBottom ? col : BOARD_CELLS + 1 - col;
    list.add('a' + file - 1);
    return list.count;
  }
  // 4.
  for (int32_t i = 0; i < reading.choiceCount; ++i) {
    const char letter = characterAt(reading.choices[i], press.downX, press.downY);
    if (letter >= 'A' && letter <= 'Z') {
      list.add(letter);
      break;
    }
  }
  return list.count;
}

int32_t ReadPointerKey(const PointerReading& reading) {
  for (;;) {
    if (pendingHead < pendingCount) return pendingKeys[pendingHead++];
    PointerPress press{};
    if (rereadWaiting) {
      rereadWaiting = false;
      press = rereadPress;
    } else {
      const int32_t key = ReadKey();
      if (key != KEY_POINTER) return key;
      press = LastPointerPress();
    }
    pendingHead = 0;
    pendingCount = KeysOfPress(press, reading, pendingKeys, MAX_PRESS_KEYS);
    if (pendingCount == 0 && reading.everyPressIsKey) return KEY_POINTER;
  }
}

void RereadPointerPress(const PointerPress& press) {
  rereadPress = press;
  rereadWaiting = true;
}

void ForgetPointerKeys() {
  pendingHead = 0;
  pendingCount = 0;
  rereadWaiting = false;
}
