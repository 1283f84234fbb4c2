#include "display/menu.h"
void DrawMenu() {}
