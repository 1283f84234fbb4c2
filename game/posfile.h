// Saving and loading positions as ".k5g" files.
#pragma once
#include "engine/fixedtext.h"

FixedText AskFileName();
void SavePosition();
void LoadPosition();
