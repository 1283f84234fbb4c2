// The replayed line written as one game of standard PGN in export form:
// the seven tag roster, SetUp and FEN for a game from a loaded position,
// moves in standard algebraic notation with check and mate marks, and the
// result that the final position gives.
#pragma once
#include <cstdint>
#include "platform/files.h"

constexpr int32_t PGN_LINE_LIMIT = 79;  // export form: no line longer

// "1-0" or "0-1" after a mate, "1/2-1/2" after stalemate, else "*".
const char* LineResult();
// Writes the game of lineStates and linePlies; fromFile adds the SetUp and
// FEN tags of the starting position. False when the output cannot be written.
bool WritePgnGame(FileHandle output, bool fromFile);
