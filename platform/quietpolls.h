// The searches' polls without the platform's turn. KeyPressed and
// GetTimeOfDay may give the platform a turn of its own: the web backend
// lets the page run (a turn of its event loop, for which the program is
// suspended and every function on its call stack must be able to suspend).
// These answer the same without it, for kalto's search at and below its
// horizon, whose code then needs no means of suspension; TakeDueTurn, at
// the next generation above the horizon, gives the platform the turn that
// was due. A backend whose turn suspends nothing gives the ordinary polls
// here, turn and all, and has no turn to give later.
// Defined by the backends of the programs with kalto's engine.
#pragma once
#include <cstdint>

// KeyPressed's answer.
bool KeyPressedWithoutTurn();
// The key ReadKey would give; called only when KeyPressedWithoutTurn has
// just said one waits.
int ReadWaitingKey();
// GetTimeOfDay's reading.
void GetTimeOfDayWithoutTurn(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths);
// Gives the platform the turn that a poll without one found due, if any;
// nothing else. Called at every generation of the plies that may suspend, so
// that a due turn never waits for an ordinary poll to fall on one of them.
void TakeDueTurn();
