// Placeholder until takeback lands.
#include "game/snapshot.h"
uint8_t positionRecord[RECORD_SIZE];
void TakeSnapshot() {}
void RestoreSnapshot() {}
void Takeback() {}
