// The game log "games.txt".
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"
#include "engine/position.h"

void OpenGameLog();
void WriteGameHeader();
FixedText LogText(const Move& move, PieceCode movingPiece, char captureMark);
void LogMove(const char* text, bool byWhite);
void LogTakeback();
void LogLoad(const char* fileName);
void CloseGameLog();
