// Standard input as command lines, for the command loop and for the search.
//
// Outside a search the command loop takes one line after another. During a
// search the engine's keyboard poll (KeyPressed, once per 500 generations)
// reads whatever has arrived without waiting: "isready" is answered at once,
// "stop" becomes a space for the search (as the space bar), "quit" ends the
// process, and every other line waits in order for the command loop.
// Buffers are fixed: up to a megabyte of input waits unread (beyond that,
// reading pauses until the command loop has taken lines); a line longer than
// INPUT_LINE_CAPACITY - 1 characters is dropped whole and answered with an
// info string.
#pragma once
#include <cstdint>

constexpr int32_t INPUT_LINE_CAPACITY = 16384;  // longest line + terminating zero

// The next command line into out (no line end; a trailing '\r' removed).
// Waits for input. False once standard input has ended and no line is left.
bool nextCommandLine(char out[INPUT_LINE_CAPACITY]);

// The search has begun: from now on the keyboard poll sorts the lines.
// `infinite`: the end of standard input stops the search (a limited search
// is left to finish).
void beginSearchInput(bool infinite);
void endSearchInput();
// Reads what has arrived, without waiting, and sorts it (during a search).
void pollSearchInput();
// True when the search should see a space: "stop" arrived, or the input
// ended during an infinite search.
bool stopKeyWaiting();
// Consumes the space; false when none was waiting.
bool takeStopKey();
// Whether "stop" (or the end of an infinite search's input) arrived since
// beginSearchInput.
bool stopArrived();
// After an infinite search ended on its own: waits for "stop" (answering
// "isready", honouring "quit") before the best move may be given.
void waitForStop();

// The first word of a line, for the sorting: true when line's first word is word.
bool firstWordIs(const char* line, const char* word);
