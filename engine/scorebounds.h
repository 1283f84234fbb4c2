// The score bounds both engines share: kalto's 32-bit scores and the classic
// engine's 16-bit ones meet the same two limits.
#pragma once
#include <cstdint>

constexpr int16_t SCORE_INFINITY = 30000;  // beyond every score: the bound each search starts from
constexpr int16_t MATE_THRESHOLD = 9000;   // beyond it either way a score counts as a mate
