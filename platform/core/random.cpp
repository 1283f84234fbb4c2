// The program's random generator: splitmix64, integer arithmetic only, so
// that one seed gives one sequence on every architecture.
#include "platform/random.h"

#include "platform/console.h"

namespace {

constexpr uint64_t INITIAL_STATE = 0x4B414C544F000005ull;  // state before any seeding
constexpr uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ull;   // splitmix64 increment
constexpr int HALF_WORD_BITS = 32;
constexpr int REAL_BITS = 53;                          // a double's mantissa
constexpr double REAL_UNIT = 1.0 / 9007199254740992.0;  // 2^-53

uint64_t randomState = INITIAL_STATE;  // splitmix64 state, any value

uint64_t NextRandom64() {
  randomState += GOLDEN_GAMMA;
  uint64_t z = randomState;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void SeedRandom(uint64_t seed) { randomState = seed; }

void Randomize() {
  uint16_t hours, minutes, seconds, hundredths;
  GetTimeOfDay(hours, minutes, seconds, hundredths);
  SeedRandom(((static_cast<uint64_t>(hours) * 60 + minutes) * 60 + seconds) * 100 + hundredths);
}

// Scales the upper 32 bits into 0..n-1 (multiply and shift: no modulo bias
// worth speaking of at these ranges, and no division).
int32_t Random(int32_t n) {
  if (n <= 0) return 0;
  const uint64_t high = NextRandom64() >> HALF_WORD_BITS;
  return static_cast<int32_t>((high * static_cast<uint64_t>(n)) >> HALF_WORD_BITS);
}

uint64_t RandomRealUnits() { return NextRandom64() >> (64 - REAL_BITS); }

// The top 53 bits scaled by a power of two: every step is exact, so the same
// seed gives the same reals with SSE or x87 arithmetic.
double RandomReal() { return static_cast<double>(RandomRealUnits()) * REAL_UNIT; }
