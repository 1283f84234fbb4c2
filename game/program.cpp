// The main program: start-up, one game after another, the command loop with
// its key table, and the exit. The state it owns lives in programstate.cpp.
#include "game/program.h"

#include "display/board.h"
#include "display/editor.h"
#include "display/menu.h"
#include "display/screenmap.h"
#include "engine/edition.h"
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/book.h"
#include "game/computer.h"
#include "game/gamelog.h"
#include "game/posfile.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"

namespace {

// Keys of the command table, as ReadKey delivers them once extended keys
// are folded into their scan code.
constexpr int32_t KEY_CTRL_C = 3;
constexpr int32_t KEY_BACKSPACE = 8;
constexpr int32_t KEY_ENTER = 13;
constexpr int32_t KEY_ESC = 27;
constexpr int32_t KEY_F1 = 59;   // ";"
constexpr int32_t KEY_F2 = 60;   // "<"
constexpr int32_t KEY_F3 = 61;   // "="
constexpr int32_t KEY_F4 = 62;   // ">"
constexpr int32_t KEY_F5 = 63;   // "?"
constexpr int32_t KEY_F6 = 64;   // "@"
constexpr int32_t KEY_F7 = 65;   // "A"
constexpr int32_t KEY_F8 = 66;   // "B"
constexpr int32_t KEY_UP = 72;   // "H"
constexpr int32_t KEY_LEFT = 75; // "K"
constexpr int32_t KEY_RIGHT = 77;  // "M"
constexpr int32_t KEY_DOWN = 80; // "P"
constexpr int32_t NO_COMMAND_KEY = 0;

// The move history of a set-up game: no book line begins with it.
constexpr const char* SETUP_HISTORY = EDITION_SETUP_HISTORY;

constexpr int32_t TIME_X = 5;
constexpr int32_t TIME_Y = 460;  // 480 minus half of the board's top margin
constexpr int32_t SCORE_X = 5, SCORE_Y = 300;
constexpr int32_t BEST_LINE_X = 5, BEST_LINE_Y = 275;
constexpr int32_t NODES_X = 0, NODES_Y = 250;
constexpr int32_t ROOT_RANDOMNESS = 4;
constexpr int32_t TEXT_SIZE_NORMAL = 2;
constexpr int32_t TEXT_SIZE_SMALL = 1;

bool exiting = false;  // the exit steps have begun; a second request only ends the process

void DrawText(int32_t x, int32_t y, const char* text, int32_t colour) {
  SetColor(colour);
  OutTextXY(x, y, text);
}

void SetTextSize(int32_t size) { SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size); }

void DrawNodesText(int32_t colour) {
  SetTextSize(TEXT_SIZE_SMALL);
  DrawText(NODES_X, NODES_Y, nodesText.c_str(), colour);
  SetTextSize(TEXT_SIZE_NORMAL);
}

void DrawTimeText(int32_t colour) {
  FixedText line;
  line.append("    ").append(timeText.c_str());
  DrawText(TIME_X, TIME_Y, line.c_str(), colour);
}

// Finds the legal moves of the side to move; none left ends the game.
void GenerateGameMoves() {
  refreshKingSquares();
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
  if (moveCount[1] < 1) gameOver = true;
}

// Reads one command key; an extended key acts as the character of its scan code.
int32_t ReadCommandKey() {
  int32_t key = ReadKey();
  if (key == 0) key = ReadKey();
  return key;
}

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
    case KEY_F4:
      soundOn = !soundOn;
      break;
    case KEY_F5:
      showThinking = !showThinking;
      DrawText(SCORE_X, SCORE_Y, scoreText.c_str(), showThinking ? BLUE : BLACK);
      break;
    case KEY_F3:
      TurnBoard();
      break;
    case KEY_F7:
      CycleSquareColors();
      break;
    case KEY_F8:
      showThinking = true;
      analysisMode = !analysisMode;
      break;
    case KEY_BACKSPACE:
      Takeback();
      break;
    case KEY_F6:
      StartGame(true);
      break;
    case KEY_F2:
      humanPlaysWhite = !humanPlaysWhite;
      analysisMode = false;
      break;
    case KEY_ENTER:
    case KEY_UP:
    case KEY_LEFT:
    case KEY_RIGHT:
    case KEY_DOWN:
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
    // 2-3. The legal moves of the side to move.
    GenerateGameMoves();
    // 4. A finished game says so.
    if (gameOver) {
      DrawNodesText(BLACK);
      DrawYourMoveText(BLACK);
      DrawGameOverText(YELLOW);
    }
    // 5-7. One command key.
    DrawCursor();
    const int32_t key = DispatchCommand(ReadCommandKey());
    // 8. The command may have changed the position.
    GenerateGameMoves();
    if (gameOver) {
      DrawNodesText(BLACK);
      DrawGameOverText(YELLOW);
    }
    // 9-10.
    if (key == '+') MoreTime();
    if (key == '-') LessTime();
    if (key == KEY_F1) return LoopEnd::NEW_GAME;
    if (key == KEY_ESC || key == KEY_CTRL_C) return LoopEnd::EXIT;
  }
}

// Redraws the time on the bottom line after the seconds changed.
void ShowNewTime(int32_t seconds) {
  DrawTimeText(BLACK);
  secondsPerMove = seconds;
  BuildTimeText();
  DrawTimeText(YELLOW);
}

}  // namespace

void MoreTime() {
  int32_t seconds = secondsPerMove;
  if (seconds < 15) seconds += 1;
  else if (seconds < 60) seconds += 5;
  else if (seconds < 600) seconds += 10;
  else seconds += 100;
  if (seconds > 9999) seconds = 0;
  ShowNewTime(seconds);
}

void LessTime() {
  int32_t seconds = secondsPerMove;
  if (seconds <= 10) seconds -= 1;
  else if (seconds <= 60) seconds -= 5;
  else if (seconds <= 600) seconds -= 10;
  else seconds -= 100;
  if (seconds < 0) seconds = MAX_SECONDS_PER_MOVE;
  ShowNewTime(seconds);
}

void StartGame(bool setUp) {
  // 1-5. What every new game and every setup resets.
  analysisMode = false;
  for (PieceCode& piece : position.recentPieces) piece = EMPTY;
  DrawNodesText(BLACK);
  moveNumber = 0;
  WriteGameHeader();
  ClearMessages();
  moveHistory.clear();
  // 6. The position: set up by hand, or the initial one.
  if (setUp) {
    SetUpPosition();
  } else {
    setInitialPosition();
    RedrawBoard();
    PlaceCursorOnSquare(1, 1);
    humanPlaysWhite = true;
  }
  // 7-10.
  DrawCoordinates();
  SetTextSize(TEXT_SIZE_NORMAL);
  if (setUp) position.plyCounter = 30;  // keeps the opening book out of the game
  DrawYourMoveText(GREEN);
  TakeSnapshot();
}

void RunProgram() {
  exiting = false;
  // 1-4. Before the window: the random seed, the book and the game log.
  Randomize();
  scoreText.set("0.0");
  BuildBook();
  OpenGameLog();
  // 5. The window.
  SetWindowTitle("KALTO 5");
  InitGraph(VGA, VGAHI, "");
  const int32_t result = GraphResult();
  if (result != GR_OK) {
    WriteStdout(GraphErrorMsg(result));
    WriteStdout("\n");
    EndProcess(1);
  }
  SetLineStyle(SOLID_LN, 0, NORM_WIDTH);
  // 6. The start-up defaults.
  DarkSquareColor = DARKGRAY;
  LightSquareColor = LIGHTGRAY;
  CursorColor = WHITE;
  soundOn = true;
  SetBkColor(BLACK);
  WhiteAtBottom = true;
  secondsPerMove = 5;
  showThinking = false;
  analysisMode = false;
  BoardOriginX = 120;
  BoardOriginY = 40;
  DrawBoardGrid();
  rootRandomness = ROOT_RANDOMNESS;
  SetTextSize(TEXT_SIZE_NORMAL);
  BuildTimeText();
  DrawMenu(timeText.c_str());
  // 7. One game after another.
  for (;;) {
    StartGame(false);
    gameOver = false;
    moveHistory.clear();
    analysisMode = false;
    ShuffleBook();
    DrawGameOverText(BLACK);
    DrawText(SCORE_X, SCORE_Y, scoreText.c_str(), BLACK);
    DrawText(BEST_LINE_X, BEST_LINE_Y, bestLineText.c_str(), BLACK);
    scoreText.set("book");
    if (RunCommandLoop() == LoopEnd::EXIT) ExitProgram();
  }
}

void SetUpPosition() {
  RunPositionEditor();
  moveHistory.set(SETUP_HISTORY);
  gameOver = false;
  if (!position.whiteToMove) moveNumber = 1;
  humanPlaysWhite = position.whiteToMove;  // the user moves first, whichever side that is
}

void ExitProgram() {
  if (exiting) EndProcess(0);
  exiting = true;
  CloseGameLog();
  CloseGraph();
  WriteStdout("Thank you for playing KALTO 5. Goodbye!\n");
  ReleaseBook();
  EndProcess(0);
}

void QuitFromOutside() { ExitProgram(); }
