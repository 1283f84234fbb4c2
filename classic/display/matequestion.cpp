// The classic editor's last question: whether the computer is to look for
// forced mates only (the solver's mate-only mode).
#include "classic/engine/matesolver.h"
#include "display/editor.h"
#include "display/pointerkeys.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace {

constexpr int32_t SMALL_TEXT_SIZE = 1;
constexpr int32_t QUESTION_COLOUR = YELLOW;
constexpr int32_t HELP_COLOUR = LIGHTGRAY;

struct PlacedText {
  int32_t x;
  int32_t y;
  const char* text;
  int32_t colour;
};

constexpr PlacedText QUESTION_TEXTS[] = {
    {5, 270, "Search mates", QUESTION_COLOUR},     {5, 290, "only? (Y/N)", QUESTION_COLOUR},
    {0, 320, "Finds shortest", HELP_COLOUR},       {0, 335, "solution(s) to", HELP_COLOUR},
    {0, 350, "mating problem.", HELP_COLOUR},
};

void drawQuestion(bool erase) {
  for (const PlacedText& text : QUESTION_TEXTS) {
    SetColor(erase ? BLACK : text.colour);
    OutTextXY(text.x, text.y, text.text);
  }
}

}  // namespace

// Keys other than Y, N, y and n are read and ignored.
void AskMateQuestion() {
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, SMALL_TEXT_SIZE);
  drawQuestion(false);
  // A press on the Y or the N is that letter.
  const ScreenText choices{static_cast<int16_t>(QUESTION_TEXTS[1].x), static_cast<int16_t>(QUESTION_TEXTS[1].y),
                           SMALL_TEXT_SIZE, QUESTION_COLOUR, QUESTION_TEXTS[1].text};
  int32_t answer = 0;
  do answer = ReadPointerKey(ChoiceReading(&choices, 1));
  while (answer != 'Y' && answer != 'y' && answer != 'N' && answer != 'n');
  mateOnly = answer == 'Y' || answer == 'y';
  drawQuestion(true);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
}
