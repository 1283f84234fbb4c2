// The program state and the message panel of the main program.
#include "game/programstate.h"

#include "platform/graphics.h"

bool humanPlaysWhite = true;             // the side the user plays
bool gameOver = false;                   // the side to move has no legal move
int32_t secondsPerMove = 5;              // thinking time per move, 0..9900 (classic 2..9900)
FixedText timeText;                      // secondsPerMove right-aligned in 4 characters
bool soundOn = true;                     // kalto only stores it; the classic edition sounds its tones
int32_t moveNumber = 0;                  // +1 each time White moves
FixedText moveHistory;                   // moveTexts of the game so far
FixedText messageLines[MESSAGE_LINES + 1];  // message panel lines 1..24, newest at 24

namespace {

constexpr int32_t TIME_TEXT_WIDTH = 4;
constexpr int32_t MESSAGE_X = 525;
constexpr int32_t MESSAGE_TOP_Y = 65;
constexpr int32_t MESSAGE_PITCH = 15;
constexpr int32_t TEXT_SIZE_NORMAL = 2;
constexpr int32_t TEXT_SIZE_SMALL = 1;

void SetTextSize(int32_t size) { SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size); }

void DrawMessageLine(int32_t line, int32_t colour) {
  SetColor(colour);
  OutTextXY(MESSAGE_X, MESSAGE_TOP_Y + MESSAGE_PITCH * (line - 1), messageLines[line].c_str());
}

}  // namespace

void BuildTimeText() {
  timeText.clear();
  timeText.appendIntRight(secondsPerMove, TIME_TEXT_WIDTH);
}

void ShowMessage(const char* text) {
  SetTextSize(TEXT_SIZE_SMALL);
  for (int32_t line = 1; line <= MESSAGE_LINES; ++line) DrawMessageLine(line, BLACK);
  for (int32_t line = 1; line < MESSAGE_LINES; ++line) messageLines[line] = messageLines[line + 1];
  messageLines[MESSAGE_LINES].set(text);
  for (int32_t line = 1; line < MESSAGE_LINES; ++line) DrawMessageLine(line, LIGHTGRAY);
  DrawMessageLine(MESSAGE_LINES, WHITE);
  SetTextSize(TEXT_SIZE_NORMAL);
}

void ClearMessages() {
  SetTextSize(TEXT_SIZE_SMALL);
  for (int32_t line = 1; line <= MESSAGE_LINES; ++line) {
    DrawMessageLine(line, BLACK);
    messageLines[line].set(" ");
  }
  SetTextSize(TEXT_SIZE_NORMAL);
}
