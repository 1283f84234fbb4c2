// Runs the whole program in-process on the headless backend, in a fresh
// working directory, and returns what it left behind.
#pragma once
#include <cstdint>
#include <string>

#include "engine/edition.h"

struct ProgramRun {
  int exitCode = -1;
  std::string standardOutput;
  std::string gameLog;  // content of the game log (games.txt; the classic weplayed.txt) after the run
};

// A fresh empty working directory for the life of the object; the previous
// one is restored afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::string& path() const { return path_; }
  std::string read(const char* name) const;  // whole file, or "" when missing
 private:
  std::string path_;
  std::string previous_;
};

// Resets the headless backend (keys, virtual clock, captured frames) and
// seeds the random generator; tests then queue keys with HeadlessPushKeys.
void PrepareHeadless(uint64_t seed = 1);
// The "+" or "-" presses that take the seconds per move from the edition's
// start-up value to seconds, for targets up to 15, where a press is one
// second either way (and at or above the edition's fewest seconds).
inline std::string SecondsKeys(int32_t seconds) {
  const int32_t start = EDITION_START_SECONDS_PER_MOVE;
  return seconds >= start ? std::string(seconds - start, '+') : std::string(start - seconds, '-');
}
// Runs the program until it ends (Esc, or the queued keys running out) in
// the current working directory.
ProgramRun RunProgramHere();
