// The opening book: 264 slots of text (308 in the classic edition), built at
// start-up, shuffled before every game, read by the computer's turn while the
// game follows a line.
#include "game/book.h"

#include <cstring>

#include "game/book_lines.h"
#include "engine/movegen.h"
#include "platform/random.h"

namespace {

constexpr int32_t SLOT_CAPACITY = 105;   // 26 moves of four characters and the terminating zero
constexpr char FILE_LETTER_BASE = 96;    // 'a' is file 1
constexpr char RANK_DIGIT_BASE = 48;     // '1' is rank 1

// Slots 1..BOOK_SLOTS (index 0 unused); each holds its own text, "" when released.
char bookSlots[BOOK_SLOTS + 1][SLOT_CAPACITY];

void copyText(char* destination, const char* source) {
  int32_t i = 0;
  for (; i < SLOT_CAPACITY - 1 && source[i] != 0; ++i) destination[i] = source[i];
  for (; i < SLOT_CAPACITY; ++i) destination[i] = 0;
}

// Every slot holds its text padded with zeros (copyText), so exchanging the
// whole slots exchanges the texts: three block copies, where copying them
// character by character made the start-up's 616 exchanges a third of a
// second on a 386.
void exchangeSlots(int32_t a, int32_t b) {
  char held[SLOT_CAPACITY];
  std::memcpy(held, bookSlots[a], SLOT_CAPACITY);
  std::memcpy(bookSlots[a], bookSlots[b], SLOT_CAPACITY);
  std::memcpy(bookSlots[b], held, SLOT_CAPACITY);
}

bool isFileLetter(char c) { return c >= 'a' && c <= 'h'; }
bool isRankDigit(char c) { return c >= '1' && c <= '8'; }

// True when the four characters at text name two squares.
bool isMoveText(const char* text) {
  return isFileLetter(text[0]) && isRankDigit(text[1]) && isFileLetter(text[2]) && isRankDigit(text[3]);
}

}  // namespace

// kalto's table in slots 1..264; the classic edition's own lines after them.
void BuildBook() {
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) {
    const char* line = "";
    if (slot <= KALTO_BOOK_LINES) {
      line = BOOK_TABLE[slot - 1];
    } else if constexpr (CLASSIC_EDITION) {
      line = CLASSIC_BOOK_TABLE[slot - KALTO_BOOK_LINES - 1];
    }
    copyText(bookSlots[slot], line != nullptr ? line : "");
  }
}

// Exactly the swap-with-any-slot shuffle: slot i is exchanged with a slot
// drawn uniformly from all slots, in the order i = 1..BOOK_SLOTS. kalto makes
// one pass with one draw each (j may equal i); the classic edition makes two
// passes and draws again while j equals i.
void ShuffleBook() {
  for (int32_t pass = 1; pass <= EDITION_SHUFFLE_PASSES; ++pass)
    for (int32_t i = 1; i <= BOOK_SLOTS; ++i) {
      int32_t j = Random(BOOK_SLOTS) + 1;
      if constexpr (EDITION_SHUFFLE_SKIPS_OWN_SLOT)
        while (j == i) j = Random(BOOK_SLOTS) + 1;
      exchangeSlots(i, j);
    }
}

// Guarantees: scans all slots 1..BOOK_SLOTS; the last slot whose line is longer than
// the history and begins with all of it gives the move that follows there.
bool BookMove(const char* moveHistory, Move& move) {
  const char* history = moveHistory != nullptr ? moveHistory : "";
  int32_t historyLength = 0;
  while (history[historyLength] != 0 && historyLength < SLOT_CAPACITY) ++historyLength;
  bool found = false;
  // 1. Every slot in order; a later match replaces the candidate.
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) {
    const char* line = bookSlots[slot];
    int32_t i = 0;
    while (i < historyLength && line[i] != 0 && line[i] == history[i]) ++i;
    if (i < historyLength || line[i] == 0) continue;  // differs, or not longer than the history
    // A history that stops inside a move (a damaged file) would give a
    // candidate that names no squares; such a slot does not count as a match.
    // The test stops at the first character that fails, so it never reads
    // past the line's terminating zero.
    if (!isMoveText(line + historyLength)) continue;
    // 2. Letters and digits become file and rank numbers 1..8.
    const char* candidate = line + historyLength;
    move.fromFile = static_cast<int8_t>(candidate[0] - FILE_LETTER_BASE);
    move.fromRank = static_cast<int8_t>(candidate[1] - RANK_DIGIT_BASE);
    move.toFile = static_cast<int8_t>(candidate[2] - FILE_LETTER_BASE);
    move.toRank = static_cast<int8_t>(candidate[3] - RANK_DIGIT_BASE);
    move.orderClass = 0;
    found = true;
  }
  // 3. No slot matched: the computer searches.
  return found;
}

void ReleaseBook() {
  for (int32_t slot = 1; slot <= BOOK_SLOTS; ++slot) copyText(bookSlots[slot], "");
}

const char* BookLine(int32_t slot) {
  if (slot < 1 || slot > BOOK_SLOTS) return "";
  return bookSlots[slot];
}

bool BookMoveOnBoard(const char* moveHistory, Move& move) {
  if (!BookMove(moveHistory, move)) return false;
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], move)) return true;
  return false;
}
