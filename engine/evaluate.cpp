// Placeholder until the evaluation lands.
#include "engine/evaluate.h"
int32_t rootRandomness = 4;
