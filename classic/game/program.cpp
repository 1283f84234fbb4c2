// The classic edition's main program: start-up, one game after another, the
// command loop with its smaller key table and its tones, and the exit by Esc.
#include "game/program.h"

#include "classic/engine/matesolver.h"
#include "classic/engine/search.h"
#include "classic/game/tones.h"
#include "display/board.h"
#include "engine/edition.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/screenmap.h"
#include "game/book.h"
#include "game/computer.h"
#include "game/gamelog.h"
#include "game/playedmove.h"
#include "game/programstate.h"
#include "game/timecontrol.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace {

void SetTextSize(int32_t size) { SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size); }

// " GAME" / " OVER" and, with the sound on, the game-over tone.
void ShowGameOver() {
  drawGameOverText(GAME_OVER_FIRST.colour);
  if (soundOn) SoundTone(GAME_OVER_TONE_HERTZ);
}

// Carries out the command bound to the key, in the order of the command
// table. Keys without a command (Backspace, "L", "S", F7, F8, Ctrl-C among
// them) only complete the pass.
void DispatchCommand(int32_t key) {
  switch (key) {
    case SCAN_F4:
      soundOn = !soundOn;
      if (soundOn) SoundTone(MOVE_TONE_HERTZ);
      break;
    case SCAN_F5:
      showThinking = !showThinking;
      drawScreenText(SCORE_TEXT, scoreText.c_str(), showThinking ? int32_t{SCORE_TEXT.colour} : int32_t{BLACK});
      break;
    case SCAN_F3:
      TurnBoard();
      break;
    case SCAN_F6:
      StartGame(true);
      break;
    case SCAN_F2:
      humanPlaysWhite = !humanPlaysWhite;
      break;
    case KEY_ENTER:
    case SCAN_UP:
    case SCAN_LEFT:
    case SCAN_RIGHT:
    case SCAN_DOWN:
      if (!gameOver) PlayHumanMove(key);
      break;
    default:
      break;  // "+", "-", F1 and Esc act at the end of the pass
  }
}

enum class LoopEnd { NEW_GAME, EXIT };

// One pass after another until F1 or Esc.
LoopEnd RunCommandLoop() {
  for (;;) {
    // 1. The computer moves when it is its turn.
    const bool computerToMove = position.whiteToMove != humanPlaysWhite;
    if (computerToMove && !gameOver) ComputerTurn();
    // 2. The legal moves of the side to move.
    GenerateGameMoves();
    // 3. A finished game says so, with a tone.
    if (gameOver) {
      drawYourMoveText(BLACK);
      ShowGameOver();
    }
    // 4-5. One command key.
    DrawCursor();
    const int32_t key = ReadCommandKey();
    DispatchCommand(key);
    // 6. The command may have changed the position.
    GenerateGameMoves();
    if (gameOver) ShowGameOver();
    // 7-8.
    if (key == '+') MoreTime();
    if (key == '-') LessTime();
    if (key == SCAN_F1) return LoopEnd::NEW_GAME;
    if (key == KEY_ESCAPE) return LoopEnd::EXIT;
  }
}

}  // namespace

// Steps:
//  1. the nodes text erased, the move number 0, a header in the log, the
//     message panel cleared, the history emptied, mates-only mode off;
//  2. the set-up position from the editor, or the initial position with
//     the cursor on a1 and the user playing White;
//  3. the ply counter 0 either way, "Your" / "move"; no labels, no snapshot.
void StartGame(bool setUp) {
  // 1.
  eraseScreenText(NODES_TEXT, nodesText.c_str());
  moveNumber = 0;
  WriteGameHeader();
  ClearMessages();
  moveHistory.clear();
  mateOnly = false;
  // 2.
  if (setUp) {
    SetUpPosition();
  } else {
    setInitialPosition();
    for (int32_t ply = 1; ply <= MAX_LIST_PLY; ++ply) position.enPassantFile[ply] = NO_EN_PASSANT;
    RedrawBoard();
    PlaceCursorOnSquare(1, 1);
    humanPlaysWhite = true;
  }
  // 3.
  position.plyCounter = 0;
  SetTextSize(NORMAL_TEXT_SIZE);
  drawYourMoveText(YOUR_TEXT.colour);
}

void RunProgram() {
  // 1. The start shared with kalto.
  StartRun();
  // 2. One game after another.
  for (;;) {
    StartGame(false);
    gameOver = false;
    moveHistory.clear();
    lastPieceMoved[WHITE_SIDE] = EMPTY;
    lastPieceMoved[BLACK_SIDE] = EMPTY;
    ShuffleBook();
    drawGameOverText(BLACK);
    eraseScreenText(SCORE_TEXT, scoreText.c_str());
    scoreText.set("book");
    if (RunCommandLoop() == LoopEnd::EXIT) ExitProgram();
  }
}
