// What a pointer press means to a search's keyboard poll while the computer
// thinks: the space bar when it is on the prompt that offers "move now"
// (kalto's " SPACE" / "MOVE NOW!", the classic "SPACE =" / "MOVE NOW!"),
// nothing anywhere else.
#pragma once
#include <cstdint>

// The key a poll acts on for the key it has just read: the key itself, or for
// a press (KEY_POINTER) KEY_SPACE when LastPointerPress went down on the
// prompt, else KEY_POINTER again, which no poll takes for the space bar (in
// analysis mode, where any key stops the search, it stops it too).
int32_t searchKeyOf(int32_t key);
