// The user's move: the cursor is steered over the board, Enter picks the
// from-square and then the to-square, and the pair is taken only when it is
// one of the legal moves of the side to move.
#include "display/moveentry.h"

#include "display/board.h"
#include "display/pointerkeys.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/edition.h"
#include "engine/screenmap.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace {

// The keys that steer or confirm during an entry. The 0 that announces an
// extended key belongs to the set, so the scan code that follows it is read as
// the next key and decides for itself.
// The arrows steer by their scan codes, so "H", "K", "M" and "P" steer too.
constexpr int32_t KEY_NONE = NO_OPENING_KEY;  // no pending key: applying it does nothing

constexpr int32_t BOARD_EDGE_LOW = 1;
constexpr int32_t BOARD_EDGE_HIGH = 8;

// The classic edition's prompt inside the destination square, relative to
// the cell's corner point, in small light red letters.
constexpr int32_t SQUARE_PROMPT_TEXT_SIZE = 1;
constexpr int32_t SQUARE_PROMPT_DX = -42;
constexpr int32_t SQUARE_PROMPT_FIRST_DY = -40;
constexpr int32_t SQUARE_PROMPT_SECOND_DY = -25;
constexpr int32_t SQUARE_PROMPT_COLOUR = LIGHTRED;

bool isEntryKey(int32_t key) {
  return key == KEY_EXTENDED || key == KEY_ENTER || key == SCAN_UP || key == SCAN_LEFT || key == SCAN_RIGHT ||
         key == SCAN_DOWN;
}

// Moves the cursor one cell in the key's screen direction; at the edge of the
// board, and for every other key, nothing happens.
void applyCursorKey(int32_t key) {
  int32_t col = CursorCol;
  int32_t row = CursorRow;
  if (key == SCAN_UP && row < BOARD_EDGE_HIGH) {
    ++row;
  } else if (key == SCAN_DOWN && row > BOARD_EDGE_LOW) {
    --row;
  } else if (key == SCAN_RIGHT && col < BOARD_EDGE_HIGH) {
    ++col;
  } else if (key == SCAN_LEFT && col > BOARD_EDGE_LOW) {
    --col;
  } else {
    return;
  }
  EraseCursor();
  CursorCol = col;
  CursorRow = row;
  DrawCursor();
}

// One phase of the entry: steers until Enter, or until a key outside the entry
// set ends the whole entry (that key is consumed and dropped). Returns false
// when the entry has ended.
bool steerUntilEnter(int32_t pendingKey) {
  for (;;) {
    applyCursorKey(pendingKey);
    pendingKey = ReadPointerKey(MoveEntryReading());
    if (!isEntryKey(pendingKey)) return false;
    if (pendingKey == KEY_ENTER) return true;
  }
}

// Index 1..n of the legal move of ply 1 with these squares, or 0.
int32_t findLegalMove(int32_t fromFile, int32_t fromRank, int32_t toFile, int32_t toRank) {
  const Move wanted{static_cast<int8_t>(fromFile), static_cast<int8_t>(fromRank), static_cast<int8_t>(toFile),
                    static_cast<int8_t>(toRank), 0};
  const int32_t count = moveCount[1] > MAX_MOVES_PER_PLY ? MAX_MOVES_PER_PLY : moveCount[1];
  for (int32_t i = 1; i <= count; ++i)
    if (sameSquares(moveList[1][i], wanted)) return i;
  return 0;
}

// Each edition uses one of the two prompts (kalto's in the left column, the
// classic one inside the square) and compiles the other unused.
[[maybe_unused]] void showPromotionPrompt() {
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  showScreenText(PROMOTION_TITLE);
  showScreenText(PROMOTION_FIRST_CHOICES);
  showScreenText(PROMOTION_SECOND_CHOICES);
}

[[maybe_unused]] void erasePromotionPrompt() {
  eraseScreenText(PROMOTION_TITLE);
  eraseScreenText(PROMOTION_FIRST_CHOICES);
  eraseScreenText(PROMOTION_SECOND_CHOICES);
}

// The classic prompt's two lines inside the cursor's cell.
ScreenText squarePromptLine(int32_t dy, const char* words) {
  int32_t cornerX = 0, cornerY = 0;
  int32_t file = 0, rank = 0;
  CursorSquare(file, rank);
  SquareCorner(file, rank, cornerX, cornerY);
  return ScreenText{static_cast<int16_t>(cornerX + SQUARE_PROMPT_DX), static_cast<int16_t>(cornerY + dy),
                    SQUARE_PROMPT_TEXT_SIZE, SQUARE_PROMPT_COLOUR, words};
}

[[maybe_unused]] void drawPromotionPromptInSquare() {
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, SQUARE_PROMPT_TEXT_SIZE);
  SetColor(SQUARE_PROMPT_COLOUR);
  const ScreenText first = squarePromptLine(SQUARE_PROMPT_FIRST_DY, "Q/R/");
  const ScreenText second = squarePromptLine(SQUARE_PROMPT_SECOND_DY, "B/N?");
  OutTextXY(first.x, first.y, first.words);
  OutTextXY(second.x, second.y, second.words);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
}

// The two lines of the edition's prompt that hold its letters, for a press.
constexpr int32_t PROMOTION_CHOICE_LINES = 2;
void promotionChoices(ScreenText (&lines)[PROMOTION_CHOICE_LINES]) {
  if constexpr (CLASSIC_EDITION) {
    lines[0] = squarePromptLine(SQUARE_PROMPT_FIRST_DY, "Q/R/");
    lines[1] = squarePromptLine(SQUARE_PROMPT_SECOND_DY, "B/N?");
  } else {
    lines[0] = PROMOTION_FIRST_CHOICES;
    lines[1] = PROMOTION_SECOND_CHOICES;
  }
}

}  // namespace

// Returns true with the legal move of ply 1 that the chosen pair names;
// otherwise false, with the position untouched and the cursor back on the
// cell it started on.
bool EnterHumanMove(Move& chosen, int32_t openingKey) {
  // 1. In kalto the key that opened the entry has no effect of its own.
  const int32_t pendingKey = EDITION_FIRST_ENTRY_KEY_ACTS ? openingKey : KEY_NONE;
  // 2. The legal moves of the side to move.
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
  // 3. Where the cursor goes back to when the entry is dropped.
  const int32_t startCol = CursorCol;
  const int32_t startRow = CursorRow;
  // 4. From-square phase; an opening Enter has chosen the square already.
  bool entryGoesOn = pendingKey == KEY_ENTER || steerUntilEnter(pendingKey);
  // 5. The from-square is marked even when the entry has just ended.
  int32_t fromFile = 0;
  int32_t fromRank = 0;
  CursorSquare(fromFile, fromRank);
  DrawSelectionMark();
  // 6. To-square phase; the Enter that chose the from-square moves nothing.
  if (entryGoesOn) steerUntilEnter(KEY_ENTER);
  // 7. An ending key counts as Enter on the cursor's square.
  int32_t toFile = 0;
  int32_t toRank = 0;
  CursorSquare(toFile, toRank);
  // 8. Only the four square bytes take part in the lookup.
  const int32_t found = findLegalMove(fromFile, fromRank, toFile, toRank);
  if (found == 0) {
    // 9. Dropped: the selection mark goes with the redraw of the from-square.
    EraseCursor();
    DrawSquare(fromFile, fromRank, boardAt(fromFile, fromRank));
    CursorCol = startCol;
    CursorRow = startRow;
    return false;
  }
  // 10. Found: the game control plays it.
  chosen = moveList[1][found];
  return true;
}

// Waits for one of Q, R, B, N in either case; the prompt is gone on return.
int32_t ChoosePromotion() {
  // 1. The prompt.
  if constexpr (EDITION_PROMOTION_PROMPT_IN_SQUARE) {
    drawPromotionPromptInSquare();
  } else {
    showPromotionPrompt();
  }
  // 2. Every other key is ignored. A press on a letter of the prompt is
  // that letter.
  ScreenText choices[PROMOTION_CHOICE_LINES];
  promotionChoices(choices);
  const PointerReading reading = ChoiceReading(choices, PROMOTION_CHOICE_LINES);
  int32_t kind = 0;
  while (kind == 0) {
    switch (ReadPointerKey(reading)) {
      case 'Q': case 'q': kind = QUEEN; break;
      case 'R': case 'r': kind = ROOK; break;
      case 'B': case 'b': kind = BISHOP; break;
      case 'N': case 'n': kind = KNIGHT; break;
      default: break;
    }
  }
  // 3. Erased by drawing it again in Black; the square's redraw after the
  // move removes the classic prompt.
  if constexpr (!EDITION_PROMOTION_PROMPT_IN_SQUARE) erasePromotionPrompt();
  return kind;
}
