// The window backend's tone: the square wave it queues to the audio device.
#include "platform/window/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct WaveCase {
  uint32_t hertz;
  uint32_t rate;
};

// The classic edition's tones at the backend's rate and at two others a
// device may settle on.
const WaveCase WAVES[] = {{300, 44100}, {400, 44100}, {500, 44100}, {300, 48000}, {500, 22050}, {400, 8000}};

TEST(SquareWave, OneSecondHasTwiceTheFrequencyInEdgesAndEvenHalves) {
  for (const WaveCase& c : WAVES) {
    std::vector<int16_t> samples(c.rate);
    RenderSquareWave(samples.data(), static_cast<int32_t>(samples.size()), c.hertz, c.rate, 0);
    EXPECT_EQ(samples[0], TONE_AMPLITUDE) << c.hertz << " Hz at " << c.rate;
    // Lengths of the runs of equal samples: each half period is the rate
    // over twice the frequency, rounded either way.
    const uint32_t shortest = c.rate / (2 * c.hertz);
    const uint32_t longest = (c.rate + 2 * c.hertz - 1) / (2 * c.hertz);
    uint32_t edges = 0, run = 1;
    for (size_t i = 1; i < samples.size(); ++i) {
      ASSERT_TRUE(samples[i] == TONE_AMPLITUDE || samples[i] == -TONE_AMPLITUDE);
      if (samples[i] == samples[i - 1]) {
        ++run;
        continue;
      }
      ++edges;
      EXPECT_GE(run, shortest) << c.hertz << " Hz at " << c.rate << ", edge " << edges;
      EXPECT_LE(run, longest) << c.hertz << " Hz at " << c.rate << ", edge " << edges;
      run = 1;
    }
    // The second's last half period ends exactly on the next second's first
    // sample, so 2 x hertz - 1 edges lie inside it.
    EXPECT_EQ(edges, 2 * c.hertz - 1) << c.hertz << " Hz at " << c.rate;
  }
}

TEST(SquareWave, BuffersJoinWithoutAClick) {
  for (const WaveCase& c : WAVES) {
    std::vector<int16_t> whole(3000), pieces(3000);
    RenderSquareWave(whole.data(), 3000, c.hertz, c.rate, 0);
    // Odd piece lengths that end inside half periods.
    RenderSquareWave(pieces.data(), 1001, c.hertz, c.rate, 0);
    RenderSquareWave(pieces.data() + 1001, 777, c.hertz, c.rate, 1001);
    RenderSquareWave(pieces.data() + 1778, 1222, c.hertz, c.rate, 1778);
    EXPECT_EQ(whole, pieces) << c.hertz << " Hz at " << c.rate;
  }
}

TEST(SquareWave, NoFrequencyOrNoneTheRateCanCarryIsSilence) {
  const WaveCase silent[] = {{0, 44100}, {22050, 44100}, {30000, 44100}, {300, 0}};
  for (const WaveCase& c : silent) {
    std::vector<int16_t> samples(256, 1);
    RenderSquareWave(samples.data(), 256, c.hertz, c.rate, 0);
    for (int16_t sample : samples) ASSERT_EQ(sample, 0) << c.hertz << " Hz at " << c.rate;
  }
}

}  // namespace
