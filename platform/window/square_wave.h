// The window backend's tone: a square wave of signed 16-bit samples. Kept
// free of any audio device so that it can be checked on a buffer.
#pragma once
#include <cstdint>

constexpr int16_t TONE_AMPLITUDE = 6000;  // about a fifth of full scale: audible, not harsh

// Fills count samples of a square wave of hertz at sampleRate, continuing
// from sample number firstSample of the tone so that successive buffers join
// without a click. Each period is high for its first half and low for the
// second; the half-period boundaries fall on the nearest earlier sample, so
// that over any second the wave has exactly 2 x hertz edges. A hertz of 0
// (or one at or above half the rate) gives silence.
inline void RenderSquareWave(int16_t* samples, int32_t count, uint32_t hertz, uint32_t sampleRate,
                             uint64_t firstSample) {
  const bool audible = hertz > 0 && sampleRate > 0 && 2 * static_cast<uint64_t>(hertz) < sampleRate;
  for (int32_t i = 0; i < count; ++i) {
    if (!audible) {
      samples[i] = 0;
      continue;
    }
    // Half periods elapsed at this sample: (n x 2 x hertz) / rate.
    const uint64_t n = firstSample + static_cast<uint64_t>(i);
    const uint64_t halves = (n * 2 * hertz) / sampleRate;
    samples[i] = (halves % 2 == 0) ? TONE_AMPLITUDE : static_cast<int16_t>(-TONE_AMPLITUDE);
  }
}
