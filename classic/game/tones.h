// The classic edition's tones: Sound, a pause timed on the clock's
// hundredths, NoSound.
#pragma once
#include <cstdint>

constexpr uint32_t MOVE_TONE_HERTZ = 300;       // after a computer move, and F4 switching the sound on
constexpr uint32_t GAME_OVER_TONE_HERTZ = 400;  // each pass of the command loop that finds the game over
constexpr int32_t TONE_HUNDREDTHS = 15;

// Sounds the tone for TONE_HUNDREDTHS: the pause ends once the clock's
// hundredths have advanced by 15 (modulo 100) from their value at Sound. It
// waits in short delays, never spinning.
void SoundTone(uint32_t hertz);
