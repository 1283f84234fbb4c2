// The key runs behind the README's pictures. A run ends where its keys run
// out: the headless backend then ends the program the way Esc does, which
// leaves the picture of that moment in frameBuffer.
#include "packaging/readme_scenes.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/program.h"
#include "platform/headless.h"

const ReadmeScene README_SCENES[README_SCENE_COUNT] = {
    {"start", "The start screen: a new game, White to move"},
    {"thinking", "A game out of the book, with the computer's thinking shown (F5)"},
    {"editor", "The position editor (F6) half-way through the black pieces"},
    {"random", "A random set-up (F6, then F5) with a shuffled back rank"},
};

namespace {

constexpr int KEY_ENTER = 13;
constexpr int SCAN_F5 = 63, SCAN_F6 = 64;
constexpr int SCAN_UP = 72, SCAN_LEFT = 75, SCAN_RIGHT = 77, SCAN_DOWN = 80;
// Keys typed while the computer thinks would be taken by its search, so the
// keys of each move wait until the reply to the previous one has been played:
// longer than the 5-second search, the flash and the drawing together.
constexpr uint32_t MILLISECONDS_PER_TURN = 15000;

// Queues the keys that play a move with White at the bottom, from where the
// cursor stands (a new game puts it on a1).
struct MoveKeys {
  int column = 1;
  int row = 1;

  void WalkTo(int file, int rank) {
    for (; column < file; ++column) HeadlessPushExtended(SCAN_RIGHT);
    for (; column > file; --column) HeadlessPushExtended(SCAN_LEFT);
    for (; row < rank; ++row) HeadlessPushExtended(SCAN_UP);
    for (; row > rank; --row) HeadlessPushExtended(SCAN_DOWN);
  }
  void Play(const char* move) {
    HeadlessPushKey(KEY_ENTER);  // opens the entry
    WalkTo(move[0] - 'a' + 1, move[1] - '0');
    HeadlessPushKey(KEY_ENTER);
    WalkTo(move[2] - 'a' + 1, move[3] - '0');
    HeadlessPushKey(KEY_ENTER);
  }
};

void QueueSceneKeys(int index) {
  switch (index) {
    case 0:  // the start screen: no key at all
      break;
    case 1: {  // two book moves, then one that leaves the book
      HeadlessPushExtended(SCAN_F5);
      MoveKeys keys;
      uint32_t hold = 0;
      constexpr const char* MOVES[] = {"e2e4", "g1f3", "a2a3"};
      for (const char* move : MOVES) {
        HeadlessHoldKeysFor(hold);
        keys.Play(move);
        hold += MILLISECONDS_PER_TURN;
      }
      break;
    }
    case 2:  // the black pieces typed up to c7
      HeadlessPushExtended(SCAN_F6);
      HeadlessPushKeys("rnbqkbnrpp");
      break;
    case 3:
      HeadlessPushExtended(SCAN_F6);
      HeadlessPushExtended(SCAN_F5);
      break;
    default:
      break;
  }
}

}  // namespace

bool DrawReadmeScene(int index) {
  if (index < 0 || index >= README_SCENE_COUNT) return false;
  char previous[4096];
  if (!getcwd(previous, sizeof previous)) return false;
  char scratch[] = "/tmp/kalto-scene-XXXXXX";
  if (!mkdtemp(scratch) || chdir(scratch) != 0) return false;

  // The program seeds its random generator from the clock, which a reset
  // sets to noon: every run of a scene draws the same position.
  HeadlessReset();
  QueueSceneKeys(index);
  int exitCode = -1;
  try {
    RunProgram();
  } catch (const HeadlessRunEnded& ended) {
    exitCode = ended.exitCode;
  }
  // The run leaves its game log behind; nothing else is written.
  std::remove("games.txt");
  const bool back = chdir(previous) == 0;
  rmdir(scratch);
  return back && exitCode == 0;
}
