// The main program: program state, start-up, the game loop, the command
// loop, the message panel and the exit.
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"

constexpr int32_t MESSAGE_LINES = 24;
constexpr int32_t MAX_SECONDS_PER_MOVE = 9900;

extern bool humanPlaysWhite;           // human side
extern bool gameOver;                  // the side to move has no legal move
extern int32_t secondsPerMove;         // 0..9900
extern FixedText timeText;             // secondsPerMove, 4 characters right-aligned
extern bool soundOn;
extern int32_t moveNumber;             // +1 each time White moves
extern FixedText moveHistory;          // moveTexts of the game, at most 255 characters
extern FixedText messageLines[MESSAGE_LINES + 1];  // 1..24, oldest at the top

void ShowMessage(const char* text);
void ClearMessages();
void StartGame(bool setUp);
void MoreTime();
void LessTime();
// Draws the fixed texts of the left column at size 2 in a colour.
void DrawGameOverText(int32_t colour);
void DrawYourMoveText(int32_t colour);
// Start-up, the game loop and the exit; returns only through EndProcess.
[[noreturn]] void RunProgram();
// The exit steps: end lines of the log, window closed, farewell, exit code 0.
[[noreturn]] void ExitProgram();
