// The game's reports: none. Linked by name by the programs that want them
// (see searchreport.h), never archived in a library.
#include "engine/searchreport.h"

void reportNewBest() {}
void reportCurrentRootMove() {}
void reportIterationEnd() {}
void reportSearchEnd() {}
