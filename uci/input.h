// Standard input as command lines, for the command loop and for the search.
//
// Outside a search the command loop takes one line after another. During a
// search (or a perft count) the engine's keyboard poll (KeyPressed) reads
// whatever has arrived without waiting: "isready" is answered at once,
// "stop" becomes a space for the search (as the space bar), "quit" ends the
// process, "ponderhit" turns a ponder search into the timed search it
// stands for (see ponderHit) and is passed over in any other, and every
// other line waits in order
// for the command loop. The same poll ends the search at the front end's
// deadline and asks the front end for a progress line about once a second.
// Buffers are fixed: up to a megabyte of lines waits for the command loop;
// what arrives beyond it during a search is dropped, with one info string,
// while the urgent commands are still seen. LF, CR and CR LF all end a
// line. A line longer than INPUT_LINE_CAPACITY - 1 characters (far more than
// the longest game's position command) is dropped whole and answered with an
// info string when the command loop reaches it; the loop learns its first
// word, so that a dropped "position" is never taken for the old one.
#pragma once
#include <cstdint>

constexpr int32_t INPUT_LINE_CAPACITY = 1 << 17;  // longest line + terminating zero

// The next command line into out (no line end). Waits for input. False once
// standard input has ended and no line is left. For a line that was too
// long, out holds its first word only and commandLineDropped() is true.
bool nextCommandLine(char out[INPUT_LINE_CAPACITY]);
bool commandLineDropped();

// How the running search meets its input.
struct SearchInput {
  bool infinite = false;   // it ends only by "stop"; the end of the input stops it
  bool timed = false;      // a clock or movetime limits it: the end of the input stops it too
  uint64_t deadline = 0;   // MonotonicMilliseconds at which the poll stops it as "stop" would; 0: none
  bool progress = false;   // reportSearchProgress about once a second
  uint64_t start = 0;      // MonotonicMilliseconds at the search's start, for the progress lines
  bool pondering = false;  // "go ponder": until "ponderhit" (then ponderHit) or "stop"; the end of the input stops it
};
// The search has begun: from now on the keyboard poll sorts the lines. A
// search that is neither infinite nor timed (depth, nodes, perft) is left to
// finish at the end of the input.
void beginSearchInput(const SearchInput& mode);
void endSearchInput();
// Each front end's own: one progress line of the running search.
void reportSearchProgress();
// Each front end's own: "ponderhit" arrived during a ponder search. The
// guess was right: from now on the search runs as its go command's limits
// say, its time counted from now. Also called when the ponder search had
// ended by itself and waits (waitForStop).
void ponderHit();
// For ponderHit: the running search is timed from now on (the end of the
// input stops it), with the front end's deadline (0: none).
void timeSearchInput(uint64_t deadline);
// Reads what has arrived, without waiting, and sorts it (during a search);
// `now` is MonotonicMilliseconds, for the deadline and the progress lines.
void pollSearchInput(uint64_t now);
// True when the search should see a space: "stop" arrived, or the input
// ended during an infinite search.
bool stopKeyWaiting();
// Consumes the space; false when none was waiting.
bool takeStopKey();
// Whether "stop" (or the end of an infinite search's input) arrived since
// beginSearchInput.
bool stopArrived();
// After an infinite or ponder search ended on its own: waits for "stop" (or,
// while pondering, "ponderhit"), answering "isready" and honouring "quit",
// before the best move may be given. Returns at once for any other search.
void waitForStop();

// The first word of a line, for the sorting: true when line's first word is word.
bool firstWordIs(const char* line, const char* word);
