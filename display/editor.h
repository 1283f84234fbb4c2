// The position editor, run inside StartGame(true).
#pragma once

void RunPositionEditor();
