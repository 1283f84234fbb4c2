/*
 * Both keys step a copy of secondsPerMove, wrap it at the edition's limits and pass it to one
 * routine that stores and redraws it.
 */
#include "game/timecontrol.h"

#include "engine/edition.h"
#include "engine/fixedtext.h"
#include "engine/screenmap.h"
#include "game/programstate.h"
#include "platform/graphics.h"

namespace {

constexpr int32_t SECONDS_WRAP_ABOVE = 9999;  // "+" beyond this wraps to the fewest seconds

// Redraws the time on the bottom line after the seconds changed.
void ShowNewTime(int32_t seconds) {
  // Black must go over the old digits while timeText still holds them; once rebuilt, they could
  // not be erased.
  DrawTimeText(BLACK);
  secondsPerMove = seconds;
  BuildTimeText();
  DrawTimeText(TIME_TEXT.colour);
}

}  // namespace

void DrawTimeText(int32_t colour) {
  FixedText line;
  line.append("    ").append(timeText.c_str());
  drawScreenText(TIME_TEXT, line.c_str(), colour);
}

void MoreTime() {
  int32_t seconds = secondsPerMove;
  if (seconds < 15) seconds += 1;
  else if (seconds < 60) seconds += 5;
  else if (seconds < 600) seconds += 10;
  else seconds += 100;
  // From 9900 the step gives 10000, which wraps.
  if (seconds > SECONDS_WRAP_ABOVE) seconds = EDITION_MIN_SECONDS_PER_MOVE;
  ShowNewTime(seconds);
}

void LessTime() {
  int32_t seconds = secondsPerMove;
  // Inclusive bounds let 60 drop to 55, undoing 55 to 60; but 15 drops straight to 10.
  if (seconds <= 10) seconds -= 1;
  else if (seconds <= 60) seconds -= 5;
  else if (seconds <= 600) seconds -= 10;
  else seconds -= 100;
  if (seconds < EDITION_MIN_SECONDS_PER_MOVE) seconds = EDITION_MAX_SECONDS_PER_MOVE;
  ShowNewTime(seconds);
}
