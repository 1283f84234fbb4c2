// Presses and the keys they stand for, written side by side in the tests of
// both editions: a run with the presses must leave the same frames, picture,
// game log and tones as a run with the keys.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/program_run.h"

namespace pointer_test {

// Keys written compactly: '>' '<' '^' 'v' the arrow keys, '|' Enter, '~' and
// a digit a function key (~3 is F3), '!' Esc; every other character as typed.
inline void PushKeyScript(const char* script) {
  for (const char* at = script; *at != 0; ++at) {
    switch (*at) {
      case '>': HeadlessPushExtended(SCAN_RIGHT); break;
      case '<': HeadlessPushExtended(SCAN_LEFT); break;
      case '^': HeadlessPushExtended(SCAN_UP); break;
      case 'v': HeadlessPushExtended(SCAN_DOWN); break;
      case '|': HeadlessPushKey(KEY_ENTER); break;
      case '!': HeadlessPushKey(KEY_ESCAPE); break;
      case '~':
        ++at;
        HeadlessPushExtended(SCAN_F1 + (*at - '1'));
        break;
      default: HeadlessPushKey(static_cast<unsigned char>(*at)); break;
    }
  }
}

// A press from one picture point to another (a tap when both are alike).
struct Press {
  int downX, downY, upX, upY;
};
inline Press Tap(int x, int y) { return Press{x, y, x, y}; }

// The centre of the cell that shows a square ("e2"), White at the bottom or
// not: the grid's corner is (120, 40), its squares 50 pixels.
inline Press TapSquare(const char* square, bool whiteAtBottom = true) {
  const int file = square[0] - 'a' + 1;
  const int rank = square[1] - '0';
  const int column = whiteAtBottom ? file : 9 - file;
  const int fromTop = whiteAtBottom ? 9 - rank : rank;
  return Tap(120 + 50 * (column - 1) + 25, 40 + 50 * (fromTop - 1) + 25);
}
inline Press Drag(const char* from, const char* to, bool whiteAtBottom = true) {
  const Press down = TapSquare(from, whiteAtBottom);
  const Press up = TapSquare(to, whiteAtBottom);
  return Press{down.downX, down.downY, up.downX, up.downY};
}

// One step of a run: keys, or presses.
struct Step {
  const char* keys;            // a key script, or nullptr
  std::vector<Press> presses;  // used when keys is nullptr
};
inline Step Keys(const char* script) { return Step{script, {}}; }
inline Step Presses(std::vector<Press> presses) { return Step{nullptr, std::move(presses)}; }

inline void PushSteps(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.keys != nullptr) {
      PushKeyScript(step.keys);
      continue;
    }
    for (const Press& press : step.presses) HeadlessPushPress(press.downX, press.downY, press.upX, press.upY);
  }
}

// What a run leaves that a user sees or keeps.
struct Outcome {
  std::string gameLog;
  std::vector<uint8_t> picture;        // the last picture
  std::vector<uint8_t> frames;         // the pictures shown at each pause, up to the headless cap
  int frameCount = 0;
  std::vector<uint32_t> tones;         // hertz, then length, of each tone
};

// One run in a child process of its own, so that what the engine keeps from
// one search to the next in a process (as the program does within its run)
// cannot make two runs of a case differ.
inline Outcome RunStepsHere(const std::vector<Step>& steps) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessCaptureFrames(true);
  PushSteps(steps);
  PushKeyScript("!");
  Outcome outcome;
  outcome.gameLog = RunProgramHere().gameLog;
  const uint8_t* picture = &frameBuffer[0][0];
  outcome.picture.assign(picture, picture + SCREEN_WIDTH * SCREEN_HEIGHT);
  outcome.frameCount = HeadlessCapturedFrameCount();
  for (int i = 0; i < HEADLESS_MAX_FRAMES && HeadlessCapturedFrame(i) != nullptr; ++i)
    outcome.frames.insert(outcome.frames.end(), HeadlessCapturedFrame(i),
                          HeadlessCapturedFrame(i) + SCREEN_WIDTH * SCREEN_HEIGHT);
  for (int i = 0; HeadlessToneAt(i) != nullptr; ++i) {
    outcome.tones.push_back(HeadlessToneAt(i)->hertz);
    outcome.tones.push_back(static_cast<uint32_t>(HeadlessToneAt(i)->lengthMilliseconds));
  }
  return outcome;
}

template <typename T>
void WriteAll(int descriptor, const std::vector<T>& items) {
  const uint64_t bytes = items.size() * sizeof(T);
  if (write(descriptor, &bytes, sizeof bytes) != sizeof bytes) _exit(2);
  const char* at = reinterpret_cast<const char*>(items.data());
  for (uint64_t done = 0; done < bytes;) {
    const ssize_t written = write(descriptor, at + done, bytes - done);
    if (written <= 0) _exit(2);
    done += static_cast<uint64_t>(written);
  }
}

template <typename T>
bool ReadAll(int descriptor, std::vector<T>& items) {
  uint64_t bytes = 0;
  if (read(descriptor, &bytes, sizeof bytes) != sizeof bytes) return false;
  items.resize(bytes / sizeof(T));
  char* at = reinterpret_cast<char*>(items.data());
  for (uint64_t done = 0; done < bytes;) {
    const ssize_t got = read(descriptor, at + done, bytes - done);
    if (got <= 0) return false;
    done += static_cast<uint64_t>(got);
  }
  return true;
}

inline Outcome RunSteps(const std::vector<Step>& steps) {
  int ends[2];
  if (pipe(ends) != 0) std::abort();
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const Outcome outcome = RunStepsHere(steps);
    WriteAll(ends[1], std::vector<char>(outcome.gameLog.begin(), outcome.gameLog.end()));
    WriteAll(ends[1], outcome.picture);
    WriteAll(ends[1], outcome.frames);
    WriteAll(ends[1], std::vector<int>{outcome.frameCount});
    WriteAll(ends[1], outcome.tones);
    _exit(0);
  }
  close(ends[1]);
  Outcome outcome;
  std::vector<char> log;
  std::vector<int> count;
  const bool complete = ReadAll(ends[0], log) && ReadAll(ends[0], outcome.picture) &&
                        ReadAll(ends[0], outcome.frames) && ReadAll(ends[0], count) && ReadAll(ends[0], outcome.tones);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!complete || count.size() != 1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    outcome.gameLog = "(the run's child process failed)";
    return outcome;
  }
  outcome.gameLog.assign(log.begin(), log.end());
  outcome.frameCount = count[0];
  return outcome;
}

// A case of the table: the presses, the keys they stand for, and a text the
// game log must hold afterwards ("" for none), so that a case whose keys
// happen to do nothing cannot pass unnoticed.
struct PressCase {
  const char* name;
  std::vector<Step> withPresses;
  std::vector<Step> withKeys;
  const char* logHolds;
};

}  // namespace pointer_test
