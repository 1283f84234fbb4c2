// Placeholder until position files land.
#include "game/posfile.h"
FixedText AskFileName() { return FixedText{}; }
void SavePosition() {}
void LoadPosition() {}
