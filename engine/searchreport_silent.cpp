// The game's reports: none. Only these four definitions may live here (see
// searchreport.h): a program that defines them itself replaces the file.
#include "engine/searchreport.h"

void reportNewBest() {}
void reportCurrentRootMove() {}
void reportIterationEnd() {}
void reportSearchEnd() {}
