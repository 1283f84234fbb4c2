// The classic search's hooks as UCI info lines (these two replace the
// program's, see classic/engine/searchhooks.h); they only read the engine.
#include "classic/engine/search.h"
#include "classic/engine/searchhooks.h"
#include "classic/uci/frontend.h"
#include "platform/console.h"
#include "uci/ucitext.h"

// "info depth D multipv K score mate N nodes X time T pv MOVE" where the
// program would show its announcement and wait for a key: the K-th key of
// this search, so that a GUI shows every solution as a line of its own.
void announceMate(const Move& move, int32_t mateMoves) {
  if (!classicReportsOn) return;
  ++classicAnnouncedKeys;
  char text[UCI_MOVE_TEXT_SIZE];
  uciMoveText(move, classicRootBoard, text);
  FixedText line;
  line.append("info depth ").appendInt(iterationDepth).append(" multipv ").appendInt(classicAnnouncedKeys);
  line.append(" score mate ").appendInt(mateMoves);
  appendClassicFigures(line, false);
  line.append(" pv ").append(text).append('\n');
  WriteStdout(line.c_str());
}

// "info depth D score S nodes N time T pv MOVE" for each complete iteration.
void reportClassicIteration() {
  if (!classicReportsOn) return;
  classicCompletedDepth = iterationDepth;
  if (moveCount[1] < 1) return;
  char text[UCI_MOVE_TEXT_SIZE];
  uciMoveText(moveList[1][1], classicRootBoard, text);
  FixedText line;
  line.append("info depth ").appendInt(iterationDepth).append(" score ");
  appendUciScore(line, classicSearchWhite ? rootScore[1] : -rootScore[1]);
  appendClassicFigures(line, false);
  line.append(" pv ").append(text).append('\n');
  WriteStdout(line.c_str());
}
