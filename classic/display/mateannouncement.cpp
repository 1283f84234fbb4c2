// The mate announcement: its tone, its texts beside the board and the key
// that ends it.
#include "classic/display/mateannouncement.h"

#include "classic/engine/matesolver.h"
#include "engine/fixedtext.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace {

constexpr uint32_t ANNOUNCE_HERTZ = 500;
constexpr uint32_t ANNOUNCE_MILLISECONDS = 100;
constexpr int ANNOUNCE_COLOUR = YELLOW;
constexpr int ERASE_COLOUR = BLACK;
constexpr int NORMAL_TEXT_SIZE = 2;
constexpr int SMALL_TEXT_SIZE = 1;
constexpr int TEXT_X = 5;
constexpr int MATE_IN_Y = 130;
constexpr int MOVE_Y = 150;
constexpr int HIT_KEY_Y = 190;
constexpr int CONTINUE_Y = 205;

void drawAnnouncement(const FixedText& mateIn, const FixedText& move, int colour) {
  SetColor(colour);
  OutTextXY(TEXT_X, MATE_IN_Y, mateIn.c_str());
  OutTextXY(TEXT_X, MOVE_Y, move.c_str());
  OutTextXY(TEXT_X, HIT_KEY_Y, "Hit any key");
  OutTextXY(TEXT_X, CONTINUE_Y, "to continue");
}

}  // namespace

void showMateAnnouncement(const Move& move, int32_t mateMoves) {
  // 1. The tone; 2. the four texts; 3. the key wait; 4. the texts erased.
  // 1. The tone sounds whatever the sound setting.
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, SMALL_TEXT_SIZE);
  Sound(ANNOUNCE_HERTZ);
  Delay(ANNOUNCE_MILLISECONDS);
  NoSound();
  // 2. The texts.
  FixedText mateIn, moveLine;
  mateAnnouncementLines(move, mateMoves, mateIn, moveLine);
  drawAnnouncement(mateIn, moveLine, ANNOUNCE_COLOUR);
  // 3. One key (or a press, anywhere); a burst of waiting keys counts as one.
  ReadKey();
  while (KeyPressed()) ReadKey();
  // 4.
  drawAnnouncement(mateIn, moveLine, ERASE_COLOUR);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
}
