// QuitFromOutside for the programs that run a game (either edition's
// program, and the tools and tests that drive it): closing the window,
// SIGINT, SIGTERM or SIGHUP end the run the way Esc does, through the
// edition's ExitProgram. Linked by name, as an object, by each such program
// (never through a library, so no link order decides which end a program
// gets); the others link platform/core/quit_ends_process.cpp.
#include "game/program.h"
#include "platform/console.h"

[[noreturn]] void QuitFromOutside() { ExitProgram(); }
