// The game log read line by line and cut into games: a game header begins
// a game from the initial position, a load note continues the game from
// the named position file, and the end lines of a run close it. Each game
// with moves is replayed and written as PGN, or skipped with its reason.
#pragma once
#include <cstdint>
#include "platform/files.h"

constexpr int32_t MAX_DIRECTORY_LENGTH = 4000;  // where the position files are looked for

struct ConversionCounts {
  int32_t converted;     // games written
  int32_t skipped;       // games with moves that could not be converted
  int32_t damagedLines;  // lines that are no part of a game log
};

// Converts the log read from input (named logName in the reports) and
// writes the games to output and one line per problem to errors:
// "<logName>:<line>: <what>". Position files of load notes are opened in
// directory (empty for the working directory, otherwise ending in "/"),
// and only under the names the program gives them. Returns false when the
// input cannot be read or the output not written.
bool ConvertGameLog(FileHandle input, const char* logName, const char* directory, FileHandle output,
                    FileHandle errors, ConversionCounts& counts);
