// The program's own random generator: the same sequence on every
// architecture for the same seed.
#pragma once
#include <cstdint>

void SeedRandom(uint64_t seed);
void Randomize();             // seeds from the time of day
int32_t Random(int32_t n);    // uniform 0..n-1 for n > 0; 0 otherwise
double RandomReal();          // uniform in [0, 1), a multiple of 2^-53: exact on every architecture

// RandomReal's draw as the whole number of 2^-53 units behind it, 0..2^53-1:
// the same draw without floating point (a 386 or 486SX may have no 387).
uint64_t RandomRealUnits();
constexpr double REAL_UNITS_PER_ONE = 9007199254740992.0;  // 2^53
// The units a draw must stay below to be below `bound` (0 <= bound <= 1):
// RandomReal() < bound exactly when RandomRealUnits() < RealUnitsBelow(bound).
// Meant for constants (constexpr), where the compiler does the arithmetic.
constexpr uint64_t RealUnitsBelow(double bound) {
  const double scaled = bound * REAL_UNITS_PER_ONE;  // exact: a power of two
  const uint64_t whole = static_cast<uint64_t>(scaled);
  return static_cast<double>(whole) < scaled ? whole + 1 : whole;  // the ceiling
}
