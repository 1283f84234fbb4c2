// The program entry: KALTO 5 takes no command-line arguments.
#include "game/program.h"

int main() { RunProgram(); }
