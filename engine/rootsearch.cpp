// Placeholder until the root search lands: counts generations only.
#include "engine/rootsearch.h"

int32_t nodeHundreds;
int32_t nodeUnits;

void searchTick() {
  if (++nodeUnits > 99) {
    nodeUnits = 0;
    ++nodeHundreds;
  }
}
