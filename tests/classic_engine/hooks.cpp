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
int32_t stopAtAnnouncement = 0;
}  // namespace classictest

using namespace classictest;

void announceMate(const Move& move, int32_t mateMoves) {
  announcements.push_back({moveString(move), mateMoves, iterationDepth, searchNodes()});
  if (announceOnScreen) showMateAnnouncement(move, mateMoves);
  if (stopAtAnnouncement == static_cast<int32_t>(announcements.size())) stopSearch = true;
}

void reportClassicIteration() {
  std::vector<int16_t> scores(rootScore + 1, rootScore + 1 + (moveCount[1] > 0 ? moveCount[1] : 0));
  iterations.push_back({iterationDepth, forcingLimit, searchNodes(), moveString(moveList[1][1]), rootScore[1], scores});
}
