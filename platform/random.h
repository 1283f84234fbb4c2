// The program's own random generator: the same sequence on every
// architecture for the same seed.
#pragma once
#include <cstdint>

void SeedRandom(uint64_t seed);
void Randomize();             // seeds from the time of day
int32_t Random(int32_t n);    // uniform 0..n-1 for n > 0; 0 otherwise
double RandomReal();          // uniform in [0, 1), a multiple of 2^-53: exact on every architecture
