// Placeholder until move entry lands.
#include "display/moveentry.h"
void EnterHumanMove() {}
int32_t ChoosePromotion() { return 2; }
