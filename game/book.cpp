// Placeholder until the opening book lands.
#include "game/book.h"
void BuildBook() {}
void ShuffleBook() {}
bool BookMove(const char*, Move&) { return false; }
void ReleaseBook() {}
const char* BookLine(int32_t) { return ""; }
