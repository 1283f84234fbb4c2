// The classic program's hooks: the announcement on the screen, no iteration
// report. Only these two definitions may live here (see searchhooks.h).
#include "classic/engine/searchhooks.h"

#include "classic/engine/matesolver.h"

void announceMate(const Move& move, int32_t mateMoves) { showMateAnnouncement(move, mateMoves); }
void reportClassicIteration() {}
