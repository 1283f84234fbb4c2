// The search's progress as UCI info lines. These four definitions replace
// the engine's silent ones (see engine/searchreport.h); they only read the
// engine's state.
#include "engine/evaluate.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "engine/searchreport.h"
#include "platform/console.h"
#include "uci/frontend.h"
#include "uci/ucitext.h"

namespace {
constexpr int32_t FIRST_SHOWN_CURRENT_DEPTH = 3;  // currmove lines from this iteration on
}  // namespace

// "info depth D score S nodes N time T pv <move> [<reply>]" for the new best
// root move; the score is turned to the searching side's view.
void reportNewBest() {
  if (!searchReportsOn) return;
  const int32_t index = currentRootMove;
  const int32_t value = rootScore[index];
  FixedText line;
  line.append("info depth ").appendInt(iterationDepth);
  if (rootLines > 1) line.append(" multipv 1");
  line.append(" score ");
  appendUciScore(line, searchWhite ? value : -value);
  appendSearchFigures(line, false);
  appendLine(line, moveList[1][index], expectedReply[index]);
  line.append('\n');
  WriteStdout(line.c_str());
}

// "info depth D currmove <move> currmovenumber i" from depth 3 on.
void reportCurrentRootMove() {
  if (!searchReportsOn || iterationDepth < FIRST_SHOWN_CURRENT_DEPTH) return;
  char text[UCI_MOVE_TEXT_SIZE];
  uciMoveText(moveList[1][currentRootMove], searchRootBoard, text);
  FixedText line;
  line.append("info depth ").appendInt(iterationDepth).append(" currmove ").append(text);
  line.append(" currmovenumber ").appendInt(currentRootMove).append('\n');
  WriteStdout(line.c_str());
}

// With several lines, the best of them in the sorted root list, numbered.
void reportIterationEnd() {
  completedDepth = iterationDepth;
  if (searchReportsOn && rootLines > 1) sayLines(iterationDepth, false);
}

// The final line and bestmove follow from the front end once thinkMove has returned.
void reportSearchEnd() {}
