// Placeholder until the piece images land.
#include "display/pieces.h"
