// The program state and the message panel of the main program, and the
// command loop steps both editions share.
#include "game/programstate.h"

#include "display/pointerkeys.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/screenmap.h"
#include "platform/console.h"
#include "platform/keys.h"

bool humanPlaysWhite = true;             // the side the user plays
bool gameOver = false;                   // the side to move has no legal move
int32_t secondsPerMove = EDITION_START_SECONDS_PER_MOVE;  // thinking time per move, 0..9900 (classic 2..9900)
FixedText timeText;                      // secondsPerMove right-aligned in 4 characters
bool soundOn = true;                     // kalto only stores it; the classic edition sounds its tones
int32_t moveNumber = 0;                  // +1 each time White moves
FixedText moveHistory;                   // moveTexts of the game so far
FixedText messageLines[MESSAGE_LINES + 1];  // message panel lines 1..24, newest at 24

namespace {

constexpr int32_t TIME_TEXT_WIDTH = 4;
// Line 1..24 of the panel in a colour.
void DrawMessageLine(int32_t line, int32_t colour) {
  ScreenText place = MESSAGE_FIRST_LINE;
  place.y = static_cast<int16_t>(MESSAGE_FIRST_LINE.y + MESSAGE_LINE_PITCH * (line - 1));
  drawScreenText(place, messageLines[line].c_str(), colour);
}

}  // namespace

void BuildTimeText() {
  timeText.clear();
  timeText.appendIntRight(secondsPerMove, TIME_TEXT_WIDTH);
}

void ShowMessage(const char* text) {
  for (int32_t line = 1; line <= MESSAGE_LINES; ++line) DrawMessageLine(line, BLACK);
  for (int32_t line = 1; line < MESSAGE_LINES; ++line) messageLines[line] = messageLines[line + 1];
  messageLines[MESSAGE_LINES].set(text);
  for (int32_t line = 1; line < MESSAGE_LINES; ++line) DrawMessageLine(line, MESSAGE_FIRST_LINE.colour);
  DrawMessageLine(MESSAGE_LINES, MESSAGE_NEWEST_COLOUR);
}

void ClearMessages() {
  for (int32_t line = 1; line <= MESSAGE_LINES; ++line) {
    DrawMessageLine(line, BLACK);
    messageLines[line].set(" ");
  }
}

void GenerateGameMoves() {
  refreshKingSquares();
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
  if (moveCount[1] < 1) gameOver = true;
}

int32_t ReadCommandKey(bool everyPressIsKey) {
  const PointerReading reading = CommandReading(!gameOver, everyPressIsKey);
  int32_t key = ReadPointerKey(reading);
  if (key == KEY_EXTENDED) key = ReadPointerKey(reading);
  return key;
}
