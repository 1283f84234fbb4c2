// Placeholder until the position editor lands.
#include "display/editor.h"
void RunPositionEditor() {}
