// The mate-problem solver's announcement on the classic program's screen.
#pragma once
#include <cstdint>
#include "engine/position.h"

// The classic program's announcement: the 500 Hz tone (always, whatever the
// sound setting), "Mate in " N ":", the move and "!", "Hit any key" /
// "to continue", one key (a burst of waiting keys counts as one), then the
// texts erased. Returns at text size 2.
void showMateAnnouncement(const Move& move, int32_t mateMoves);
