// The mouse on DOS, for the console's key reader (platform/dos/console.cpp):
// presses come from a mouse driver through INT 33h where one answers; with
// no driver nothing changes. The driver's cursor is shown only while the
// program waits for a key, and hidden while it draws; and only once the mouse
// has been moved or pressed, so that a keyboard user's picture stays as it is.
#pragma once

// True when a press has come up and ReadKey has not taken it yet. Starts the
// driver the first time it is asked with the picture on the screen. Between
// two timer ticks it asks the driver once.
bool DosMousePressWaiting();
// Makes the waiting press the one LastPointerPress gives.
void DosMouseTakePress();
// The program waits for a key (the cursor is shown, once the mouse has been
// used) or is about to draw again (it is hidden).
void DosMouseCursor(bool waiting);
// At the end of the run: the cursor hidden and the driver reset, as it was
// before the program.
void DosMouseEnd();
