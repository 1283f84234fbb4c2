// Keys that a user presses to play moves with the cursor and Enter, White
// at the bottom, for whole-program runs on the headless backend.
#pragma once
#include "platform/headless.h"
#include "platform/keys.h"

// Queues the keys for moves given as "e2e4" (and "g7g8N" for a promotion,
// whose letter answers the promotion prompt), keeping track of where the
// cursor stands. A new game puts the cursor on a1.
class MoveKeys {
 public:
  void play(const char* move) {
    HeadlessPushKey(KEY_ENTER);  // opens the entry; has no effect of its own
    walkTo(move[0] - 'a' + 1, move[1] - '0');
    HeadlessPushKey(KEY_ENTER);
    walkTo(move[2] - 'a' + 1, move[3] - '0');
    HeadlessPushKey(KEY_ENTER);
    if (move[4] != 0) HeadlessPushKey(move[4]);
  }
  // The cursor back on a1, as after F1 or a position setup.
  void newGame() { column_ = row_ = 1; }

 private:
  void walkTo(int file, int rank) {
    for (; column_ < file; ++column_) HeadlessPushExtended(SCAN_RIGHT);
    for (; column_ > file; --column_) HeadlessPushExtended(SCAN_LEFT);
    for (; row_ < rank; ++row_) HeadlessPushExtended(SCAN_UP);
    for (; row_ > rank; --row_) HeadlessPushExtended(SCAN_DOWN);
  }
  int column_ = 1;
  int row_ = 1;
};
