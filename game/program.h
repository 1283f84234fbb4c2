// The main program: start-up, the game loop, the command loop and the exit.
#pragma once
#include <cstdint>

#include "game/timecontrol.h"  // MoreTime, LessTime: the "+" and "-" keys

void StartGame(bool setUp);
// The position editor, and what a set-up position means for the game: the
// set-up move history (which keeps the book out), the game going on, move
// number 1 when Black is to move, and the user playing the side to move.
void SetUpPosition();
// Start-up, the game loop and the exit; returns only through EndProcess.
[[noreturn]] void RunProgram();
// The exit steps: end lines of the log, window closed, farewell, exit code 0.
[[noreturn]] void ExitProgram();
