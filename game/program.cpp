// The main program: start-up, one game after another, the command loop with
// its key table, and the exit. The state it owns lives in programstate.cpp.
#include "game/program.h"

#include "display/board.h"
#include "engine/edition.h"
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/screenmap.h"
#include "game/book.h"
#include "game/computer.h"
#include "game/gamelog.h"
#include "game/posfile.h"
#include "game/programstate.h"
#include "game/timecontrol.h"
#include "game/snapshot.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace {

// The key the rest of a pass sees after a command that used up its key.
constexpr int32_t NO_COMMAND_KEY = 0;

void SetTextSize(int32_t size) { SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size); }

// Carries out the command bound to the key, in the order of the command
// table; returns the key as the rest of the pass is to see it.
int32_t DispatchCommand(int32_t key) {
  switch (key) {
    case 'L':
    case 'l':
      LoadPosition();
      return NO_COMMAND_KEY;  // the key that ended the prompt is not a command
    case 'S':
    case 's':
      SavePosition();
      return NO_COMMAND_KEY;
    case SCAN_F4:
      soundOn = !soundOn;
      break;
    case SCAN_F5:
      showThinking = !showThinking;
      drawScreenText(SCORE_TEXT, scoreText.c_str(), showThinking ? int32_t{SCORE_TEXT.colour} : int32_t{BLACK});
      break;
    case SCAN_F3:
      TurnBoard();
      break;
    case SCAN_F7:
      CycleSquareColors();
      break;
    case SCAN_F8:
      showThinking = true;
      analysisMode = !analysisMode;
      break;
    case KEY_BACKSPACE:
      Takeback();
      break;
    case SCAN_F6:
      StartGame(true);
      break;
    case SCAN_F2:
      humanPlaysWhite = !humanPlaysWhite;
      analysisMode = false;
      break;
    case KEY_ENTER:
    case SCAN_UP:
    case SCAN_LEFT:
    case SCAN_RIGHT:
    case SCAN_DOWN:
      if (!gameOver) PlayHumanMove(key);
      break;
    default:
      break;  // "+", "-", F1 and the exit keys act at the end of the pass
  }
  return key;
}

enum class LoopEnd { NEW_GAME, EXIT };

// One pass after another until F1 or the exit keys.
LoopEnd RunCommandLoop() {
  for (;;) {
    // 1. The computer moves when it is its turn, or analyses in analysis mode.
    const bool computerToMove = position.whiteToMove != humanPlaysWhite;
    if (analysisMode || (computerToMove && !gameOver)) ComputerTurn();
    // 2. The legal moves of the side to move.
    GenerateGameMoves();
    // 3. A finished game says so.
    if (gameOver) {
      eraseScreenText(NODES_TEXT, nodesText.c_str());
      drawYourMoveText(BLACK);
      drawGameOverText(YELLOW);
    }
    // 4. One command key.
    DrawCursor();
    const int32_t key = DispatchCommand(ReadCommandKey(analysisMode));
    // 5. The command may have changed the position.
    GenerateGameMoves();
    if (gameOver) {
      eraseScreenText(NODES_TEXT, nodesText.c_str());
      drawGameOverText(YELLOW);
    }
    // 6. The keys that act at the end of the pass.
    if (key == '+') MoreTime();
    if (key == '-') LessTime();
    if (key == SCAN_F1) return LoopEnd::NEW_GAME;
    if (key == KEY_ESCAPE || key == KEY_CTRL_C) return LoopEnd::EXIT;
  }
}

}  // namespace

void StartGame(bool setUp) {
  // 1. What every new game and every setup resets.
  analysisMode = false;
  for (PieceCode& piece : position.recentPieces) piece = EMPTY;
  eraseScreenText(NODES_TEXT, nodesText.c_str());
  moveNumber = 0;
  WriteGameHeader();
  ClearMessages();
  moveHistory.clear();
  // 2. The position: set up by hand, or the initial one.
  if (setUp) {
    SetUpPosition();
  } else {
    setInitialPosition();
    RedrawBoard();
    PlaceCursorOnSquare(1, 1);
    humanPlaysWhite = true;
  }
  // 3. Labels, text size, the book kept out of a set-up game, "Your move", the snapshot.
  DrawCoordinates();
  SetTextSize(NORMAL_TEXT_SIZE);
  if (setUp) position.plyCounter = 30;  // keeps the opening book out of the game
  drawYourMoveText(GREEN);
  TakeSnapshot();
}

void RunProgram() {
  // 1. The start shared with the classic edition, then kalto's own
  //    defaults: no analysis, the root's randomness.
  StartRun();
  analysisMode = false;
  rootRandomness = DEFAULT_ROOT_RANDOMNESS;
  // 2. One game after another.
  for (;;) {
    StartGame(false);
    gameOver = false;
    moveHistory.clear();
    analysisMode = false;
    ShuffleBook();
    drawGameOverText(BLACK);
    eraseScreenText(SCORE_TEXT, scoreText.c_str());
    eraseScreenText(BEST_LINE_TEXT, bestLineText.c_str());
    scoreText.set("book");
    if (RunCommandLoop() == LoopEnd::EXIT) ExitProgram();
  }
}
