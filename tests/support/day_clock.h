// The time of day in hundredths, as the timing programs (CLASSBEN.EXE and
// classben_linux, DOSPROBE.EXE, engine-rate) measure a span on the
// program's own clock: through midnight too. Header only, for the DOS
// build as for the others.
#pragma once
#include <cstdint>

#include "platform/console.h"

constexpr int32_t HUNDREDTHS_PER_DAY = 24 * 60 * 60 * 100;

inline int32_t Hundredths() {
  uint16_t hours, minutes, seconds, hundredths;
  GetTimeOfDay(hours, minutes, seconds, hundredths);
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

// Hundredths since start (a Hundredths() reading), 0..HUNDREDTHS_PER_DAY - 1.
inline int32_t Since(int32_t start) { return (Hundredths() - start + HUNDREDTHS_PER_DAY) % HUNDREDTHS_PER_DAY; }
