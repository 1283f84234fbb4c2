// The test program's search hooks: they record what the root search reports
// and, unless a test says otherwise, run the program's own announcement.
#include "classic/engine/searchhooks.h"

#include "classic/display/mateannouncement.h"
#include "classic_support.h"
#include "platform/console.h"

namespace classictest {
std::vector<Announcement> announcements;
std::vector<IterationRecord> iterations;
bool announceOnScreen = true;
}  // namespace classictest

using namespace classictest;

void announceMate(const Move& move, int32_t mateMoves) {
  announcements.push_back({moveString(move), mateMoves, iterationDepth});
  if (announceOnScreen) showMateAnnouncement(move, mateMoves);
}

void reportClassicIteration() {
  iterations.push_back({iterationDepth, forcingLimit, searchNodes(), moveString(moveList[1][1]), rootScore[1]});
}
