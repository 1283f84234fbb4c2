// QuitFromOutside for the programs that have no run of their own to close
// (the UCI front ends, benchmarks, test and timing programs): an outside
// request to quit just ends the process. Linked by name, as an object, by
// each such program; a program with a game to close links game/quit.cpp
// instead, and one that linked both would not link at all.
#include "platform/console.h"

[[noreturn]] void QuitFromOutside() { EndProcess(0); }
