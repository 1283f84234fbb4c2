// Support of the classic program's tests: keys that set up a position in
// the editor, texts looked for on the screen, tones picked out of the
// headless record.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/frame_pixels.h"

namespace classic_test {

// Queues F6 and the board keys of a position given as eight ranks from 8
// down to 1, each eight characters: a piece letter, or '.' for an empty
// square (a key without a meaning empties it). Then the side to move ('w' or
// 'b'); the caller answers any castling or en-passant question and the mate
// question.
inline void PushSetUp(const char* ranks, char side) {
  HeadlessPushExtended(SCAN_F6);
  HeadlessPushKeys(ranks);
  HeadlessPushKey(side);
}

// The pixels that drawing the text at (x, y) in the current text size sets.
inline std::vector<bool> TextMask(int x, int y, const char* text, int& width, int& height) {
  const int cell = 8 * GetTextSize();
  width = cell * static_cast<int>(std::strlen(text));
  height = cell;
  static uint8_t saved[SCREEN_HEIGHT][SCREEN_WIDTH];
  std::memcpy(saved, frameBuffer, sizeof saved);
  const int colour = GetColor();
  for (int row = y; row < y + height && row < SCREEN_HEIGHT; ++row)
    for (int col = x; col < x + width && col < SCREEN_WIDTH; ++col) frameBuffer[row][col] = BLACK;
  SetColor(WHITE);
  OutTextXY(x, y, text);
  std::vector<bool> mask(static_cast<size_t>(width * height));
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      if (y + row < SCREEN_HEIGHT && x + col < SCREEN_WIDTH)
        mask[static_cast<size_t>(row * width + col)] = frameBuffer[y + row][x + col] == WHITE;
  std::memcpy(frameBuffer, saved, sizeof saved);
  SetColor(colour);
  return mask;
}

// True when the screen shows exactly this text at (x, y) at the given text
// size in the colour: every pixel of its glyphs in the colour and no other
// pixel of its cells in it.
inline bool ShowsText(int x, int y, const char* text, int size, int colour) {
  const int oldSize = GetTextSize();
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size);
  int width = 0, height = 0;
  const std::vector<bool> mask = TextMask(x, y, text, width, height);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, oldSize);
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      if (y + row >= SCREEN_HEIGHT || x + col >= SCREEN_WIDTH) continue;
      const bool lit = frameBuffer[y + row][x + col] == colour;
      if (lit != mask[static_cast<size_t>(row * width + col)]) return false;
    }
  return true;
}

// The tones recorded since the reset, as (hertz, length in milliseconds).
struct Tone {
  uint32_t hertz;
  uint64_t milliseconds;
};
inline std::vector<Tone> RecordedTones() {
  std::vector<Tone> tones;
  for (int i = 0; i < HeadlessToneCount(); ++i) {
    const HeadlessTone* tone = HeadlessToneAt(i);
    if (tone != nullptr) tones.push_back({tone->hertz, tone->ended ? tone->lengthMilliseconds : 0});
  }
  return tones;
}
inline int TonesOf(uint32_t hertz) {
  int count = 0;
  for (const Tone& tone : RecordedTones()) count += tone.hertz == hertz;
  return count;
}

inline int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace classic_test
