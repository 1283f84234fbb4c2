// The game log: "games.txt", or the classic edition's "weplayed.txt".
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"
#include "engine/position.h"

// Exit code of a run ended by a failed file operation (the game log).
constexpr int IO_ERROR_EXIT_CODE = 2;

// Opens games.txt for appending, creating it when missing (the classic
// edition creates weplayed.txt anew, emptying an old one); if that fails the
// run ends with an error report on standard error and IO_ERROR_EXIT_CODE.
// Every later write reaches the file at once; a failed write or close ends
// the run the same way. Before OpenGameLog and after CloseGameLog the log
// functions write nothing.
void OpenGameLog();
// Two blank lines, the seven "?" tag lines, a blank line.
void WriteGameHeader();
// Eleven characters (twelve and more from move 1000 on): the move number
// (White) or four spaces (Black), piece letter, from-square, mark, to-square.
// The move number must already count the move.
FixedText LogText(const Move& move, PieceCode movingPiece, char captureMark);
// White's text opens a line, Black's ends it; then ShowMessage(text).
void LogMove(const char* text, bool byWhite);
void LogTakeback();
void LogLoad(const char* fileName);
// The end lines (two blank lines and "End of games", the classic edition's
// "End of games. Thanks for playing!"), then the file is closed.
void CloseGameLog();
bool GameLogOpen();
