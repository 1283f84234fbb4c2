// The classic program's hooks: the announcement on the screen, no iteration
// report. Linked by name by the programs that run the classic game (see
// searchhooks.h), never archived in a library.
#include "classic/engine/searchhooks.h"

#include "classic/display/mateannouncement.h"

void announceMate(const Move& move, int32_t mateMoves) { showMateAnnouncement(move, mateMoves); }
void reportClassicIteration() {}
