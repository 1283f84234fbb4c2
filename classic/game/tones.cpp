// The classic edition's tones.
#include "classic/game/tones.h"

#include "platform/console.h"

namespace {
constexpr int32_t HUNDREDTHS_PER_SECOND = 100;
constexpr uint32_t WAIT_SLICE_MILLISECONDS = 10;  // one hundredth: the clock's own step
}  // namespace

void SoundTone(uint32_t hertz) {
  uint16_t hours = 0, minutes = 0, seconds = 0, start = 0;
  GetTimeOfDay(hours, minutes, seconds, start);
  Sound(hertz);
  for (;;) {
    uint16_t now = 0;
    GetTimeOfDay(hours, minutes, seconds, now);
    // Adding 100 keeps the difference from going negative when the second rolls over: start 95 and
    // now 10 give 15, enough to end the tone.
    const int32_t advanced = (now - start + HUNDREDTHS_PER_SECOND) % HUNDREDTHS_PER_SECOND;
    // At least, not equal: a delay may overshoot the exact hundredth.
    if (advanced >= TONE_HUNDREDTHS) break;
    Delay(WAIT_SLICE_MILLISECONDS);
  }
  NoSound();
}
