// The main program's steps that both editions take alike: the start of a
// run up to the first game, the meaning of a set-up position, and the exit.
// Each edition's program.cpp keeps its own key table, command loop and
// game start.
#include "display/board.h"
#include "display/editor.h"
#include "display/menu.h"
#include "engine/edition.h"
#include "engine/fixedtext.h"
#include "engine/position.h"
#include "engine/screenmap.h"
#include "engine/thinking.h"
#include "game/book.h"
#include "game/gamelog.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/timecontrol.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

constexpr const char* WINDOW_TITLE = "KALTO 5";  // the window's title on Linux (on DOS there is none)

bool exiting = false;  // the exit steps have begun; a second request only ends the process

}  // namespace

void StartRun() {
  exiting = false;
  // 1. Before the window: the random seed, the book and the game log.
  Randomize();
  scoreText.set("0.0");
  BuildBook();
  OpenGameLog();
  // 2. The window; a failure says why.
  SetWindowTitle(WINDOW_TITLE);
  InitGraph(VGA, VGAHI, "");
  const int32_t result = GraphResult();
  if (result != GR_OK) {
    FixedText line;
    line.append(EDITION_GRAPHICS_ERROR_PREFIX).append(GraphErrorMsg(result)).append('\n');
    WriteStdout(line.c_str());
    EndProcess(1);
  }
  SetLineStyle(SOLID_LN, 0, NORM_WIDTH);
  forgetScreenTexts();  // a fresh picture holds none of the texts of an earlier run
  // 3. The start-up defaults, the board's grid and the menu.
  SetStartColors();
  soundOn = true;
  SetBkColor(BLACK);
  WhiteAtBottom = true;
  secondsPerMove = EDITION_START_SECONDS_PER_MOVE;
  showThinking = false;
  BoardOriginX = BOARD_GRID_LEFT;
  BoardOriginY = BOARD_GRID_TOP;
  DrawBoardGrid();
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  BuildTimeText();
  DrawMenu(timeText.c_str());
}

void SetUpPosition() {
  RunPositionEditor();
  moveHistory.set(EDITION_SETUP_HISTORY);
  gameOver = false;
  if (!position.whiteToMove) moveNumber = 1;
  humanPlaysWhite = position.whiteToMove;  // the user moves first, whichever side that is
}

void ExitProgram() {
  if (exiting) EndProcess(0);
  exiting = true;
  CloseGameLog();
  CloseGraph();
  if (EDITION_FAREWELL != nullptr) WriteStdout(EDITION_FAREWELL);
  ReleaseBook();
  EndProcess(0);
}
