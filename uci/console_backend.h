// What the UCI front end needs from its backend beyond platform/console.h.
#pragma once
#include <cstdint>

// Milliseconds from an arbitrary start, never going back: for the time and
// speed figures of the info lines.
uint64_t MonotonicMilliseconds();
