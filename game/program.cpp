// Placeholder of the main program until the spine lands.
#include "game/program.h"
#include "platform/console.h"

void RunProgram() { EndProcess(0); }
void ExitProgram() { EndProcess(0); }
void QuitFromOutside() { ExitProgram(); }
