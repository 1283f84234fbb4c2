// Placeholder until the game record lands.
#include "game/gamelog.h"
void OpenGameLog() {}
void WriteGameHeader() {}
FixedText LogText(const Move&, PieceCode, char) { return FixedText{}; }
void LogMove(const char*, bool) {}
void LogTakeback() {}
void LogLoad(const char*) {}
void CloseGameLog() {}
