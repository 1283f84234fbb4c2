// The operating system's local time of day, for the backends that use the
// real clock (the headless backend keeps a virtual one instead).
#pragma once
#include <cstdint>

// Hundredths are the milliseconds divided by 10; a leap second reads as :59.
void ReadLocalTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths);
