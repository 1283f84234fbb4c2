// The program state of the main program and the message panel: what the
// command loop, the computer's turn, the game log, the takeback and the
// position files share. It depends on no other unit of the game control.
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"

constexpr int32_t MESSAGE_LINES = 24;

extern bool humanPlaysWhite;           // human side
extern bool gameOver;                  // the side to move has no legal move
extern int32_t secondsPerMove;         // EDITION_MIN_SECONDS_PER_MOVE..EDITION_MAX_SECONDS_PER_MOVE
extern FixedText timeText;             // secondsPerMove, 4 characters right-aligned
extern bool soundOn;
extern int32_t moveNumber;             // +1 each time White moves
extern FixedText moveHistory;          // moveTexts of the game, at most 255 characters
extern FixedText messageLines[MESSAGE_LINES + 1];  // 1..24, oldest at the top

// Rebuilds timeText from secondsPerMove.
void BuildTimeText();
// Appends one line to the panel, scrolling the oldest out; size 2 on return.
void ShowMessage(const char* text);
// Erases the panel and sets all its lines to " ".
void ClearMessages();

// Steps of the command loop that both editions take.
// Locates the kings and generates the side to move's moves at ply 1; none
// left sets gameOver.
void GenerateGameMoves();
// Reads one command key; an extended key acts as the character of its scan code.
// A pointer press stands for the keys of display/pointerkeys.h (squares only
// while the game is not over); with everyPressIsKey (analysis mode, where any
// key has the position analysed again) a press that stands for no key is
// read as KEY_POINTER, a key without a command.
int32_t ReadCommandKey(bool everyPressIsKey = false);
