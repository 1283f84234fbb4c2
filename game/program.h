// The main program: start-up, the game loop, the command loop and the exit.
#pragma once
#include <cstdint>

#include "game/timecontrol.h"  // MoreTime, LessTime: the "+" and "-" keys

// Each edition's own (game/program.cpp, classic/game/program.cpp): a new
// game or a set-up, and the run with its command loop.
void StartGame(bool setUp);
// Start-up, the game loop and the exit; returns only through EndProcess.
[[noreturn]] void RunProgram();

// The steps both editions take alike (game/programsteps.cpp).
// The start of a run up to the first game: the random seed, the book, the
// game log, the window (or the exit with code 1 and the reason), and the
// start-up defaults with the board's grid and the menu drawn.
void StartRun();
// The position editor, and what a set-up position means for the game: the
// set-up move history (which keeps the book out), the game going on, move
// number 1 when Black is to move, and the user playing the side to move.
void SetUpPosition();
// The exit steps: end lines of the log, window closed, farewell, exit code 0.
[[noreturn]] void ExitProgram();
