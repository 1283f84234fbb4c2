#include "engine/thinking.h"

namespace {
constexpr int64_t HUNDREDTHS_PER_UNIT = 100;
constexpr int64_t HUNDREDTHS_PER_TENTH = 10;
}  // namespace

bool showThinking;                          // off until the game control switches it on
FixedText nodesText, bestLineText, scoreText;  // empty until a search or the game control sets them

void formatHundredths(FixedText& text, int32_t value) {
  const int64_t wide = value;
  const int64_t size = wide < 0 ? -wide : wide;
  if (wide < 0) text.append('-');
  text.appendInt(size / HUNDREDTHS_PER_UNIT).append('.');
  text.append(static_cast<char>('0' + size % HUNDREDTHS_PER_UNIT / HUNDREDTHS_PER_TENTH))
      .append(static_cast<char>('0' + size % HUNDREDTHS_PER_TENTH));
}
