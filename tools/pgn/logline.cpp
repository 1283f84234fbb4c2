// The line forms of the game log: White's move text is the move number
// right-aligned in at least three characters and ".", then " ", the piece
// letter (a space for a pawn), the from-square, "x" or "-", the to-square;
// Black's has four spaces in place of the number. A line holds White's
// text, White's and Black's, or Black's alone; White's alone may be followed
// by the single space with which a note or header completed the line.
#include "tools/pgn/logline.h"

#include <cstring>

namespace {

constexpr int32_t NUMBER_FIELD_WIDTH = 3;    // "  1." ... "999.", wider from move 1000 on
constexpr int32_t MAX_NUMBER_DIGITS = 9;     // no move number of a real log comes near
constexpr int32_t BLACK_TEXT_LENGTH = 11;    // "    " and seven characters
constexpr int32_t MOVE_PART_LENGTH = 7;      // " ", piece letter, square, mark, square
constexpr const char* TAKEBACK_NOTE = " OOPS!";
constexpr const char* LOAD_NOTE = "Loaded position ";
constexpr const char* END_LINES[] = {"End of games", "End of games. Thanks for playing!"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Same(const char* text, int32_t length, const char* expected) {
  return static_cast<int32_t>(std::strlen(expected)) == length && std::memcmp(text, expected, length) == 0;
}

bool ReadSquare(const char* at, int8_t& file, int8_t& rank) {
  if (at[0] < 'a' || at[0] > 'h' || at[1] < '1' || at[1] > '8') return false;
  file = static_cast<int8_t>(at[0] - 'a' + 1);
  rank = static_cast<int8_t>(at[1] - '0');
  return true;
}

// " ", piece letter, from-square, mark, to-square.
bool ReadMovePart(const char* at, LoggedMove& move) {
  if (at[0] != ' ') return false;
  if (std::strchr(" KQRBN", at[1]) == nullptr || at[1] == 0) return false;
  move.piece = at[1];
  if (!ReadSquare(at + 2, move.fromFile, move.fromRank)) return false;
  if (at[4] != 'x' && at[4] != '-') return false;
  move.capture = at[4] == 'x';
  return ReadSquare(at + 5, move.toFile, move.toRank);
}

// White's text at the start of the line; its length in used, 0 if none.
int32_t ReadWhiteText(const char* text, int32_t length, LoggedMove& move) {
  int32_t at = 0;
  while (at < length && text[at] == ' ') ++at;
  const int32_t spaces = at;
  int32_t number = 0;
  while (at < length && IsDigit(text[at])) {
    if (at - spaces >= MAX_NUMBER_DIGITS) return 0;
    number = number * 10 + (text[at] - '0');
    ++at;
  }
  const int32_t digits = at - spaces;
  if (digits == 0 || at >= length || text[at] != '.') return 0;
  // Right-aligned as the program writes it: no leading zero, no extra space.
  if (text[spaces] == '0' || spaces != (digits < NUMBER_FIELD_WIDTH ? NUMBER_FIELD_WIDTH - digits : 0)) return 0;
  ++at;
  if (length - at < MOVE_PART_LENGTH || !ReadMovePart(text + at, move)) return 0;
  move.byWhite = true;
  move.number = number;
  return at + MOVE_PART_LENGTH;
}

bool ReadBlackText(const char* text, int32_t length, LoggedMove& move) {
  if (length != BLACK_TEXT_LENGTH || std::memcmp(text, "    ", 4) != 0) return false;
  if (!ReadMovePart(text + 4, move)) return false;
  move.byWhite = false;
  move.number = 0;
  return true;
}

void Damaged(LogLine& line, const char* reason) {
  line.kind = LineKind::DAMAGED;
  line.reason = reason;
}

// Looks like the start of a move line: a number field, or Black's blank one.
bool LooksLikeMove(const char* text, int32_t length) {
  int32_t at = 0;
  while (at < length && text[at] == ' ') ++at;
  return (at < length && IsDigit(text[at])) || at >= 4;
}

}  // namespace

void ClassifyLogLine(const char* text, int32_t length, LogLine& line) {
  line.kind = LineKind::DAMAGED;
  line.moveCount = 0;
  line.fileName.clear();
  line.reason = "";
  if (length > MAX_LOG_LINE) return Damaged(line, "a line far longer than any the game log holds");
  for (int32_t i = 0; i < length; ++i)
    if (text[i] < ' ' || text[i] > '~') return Damaged(line, "a character that is not printable text");
  // Blank lines: the program writes a single space.
  bool blank = true;
  for (int32_t i = 0; i < length; ++i) blank = blank && text[i] == ' ';
  if (blank) {
    line.kind = LineKind::BLANK;
    return;
  }
  // A tag line: [Name "value"].
  if (text[0] == '[') {
    int32_t at = 1;
    while (at < length && (IsDigit(text[at]) || (text[at] >= 'A' && text[at] <= 'Z') ||
                           (text[at] >= 'a' && text[at] <= 'z') || text[at] == '_'))
      ++at;
    const bool named = at > 1;
    const bool quoted = at + 3 < length && text[at] == ' ' && text[at + 1] == '"' && text[length - 2] == '"' &&
                        text[length - 1] == ']';
    if (!named || !quoted) return Damaged(line, "a damaged tag line");
    for (int32_t i = at + 2; i < length - 2; ++i)
      if (text[i] == '"') return Damaged(line, "a damaged tag line");
    line.kind = LineKind::TAG;
    return;
  }
  if (Same(text, length, TAKEBACK_NOTE)) {
    line.kind = LineKind::TAKEBACK;
    return;
  }
  const int32_t loadLength = static_cast<int32_t>(std::strlen(LOAD_NOTE));
  if (length >= loadLength && std::memcmp(text, LOAD_NOTE, loadLength) == 0) {
    line.kind = LineKind::LOAD;
    for (int32_t i = loadLength; i < length; ++i) line.fileName.append(text[i]);
    return;
  }
  for (const char* end : END_LINES) {
    if (Same(text, length, end)) {
      line.kind = LineKind::END;
      return;
    }
  }
  // Move lines.
  LoggedMove white{};
  const int32_t used = ReadWhiteText(text, length, white);
  if (used > 0) {
    line.moves[0] = white;
    line.moveCount = 1;
    const int32_t rest = length - used;
    if (rest == 0 || (rest == 1 && text[used] == ' ')) {
      line.kind = LineKind::MOVES;
      return;
    }
    if (ReadBlackText(text + used, rest, line.moves[1])) {
      line.moveCount = 2;
      line.kind = LineKind::MOVES;
      return;
    }
    line.moveCount = 0;
    return Damaged(line, "a damaged move line");
  }
  if (ReadBlackText(text, length, line.moves[0])) {
    line.moveCount = 1;
    line.kind = LineKind::MOVES;
    return;
  }
  return Damaged(line, LooksLikeMove(text, length) ? "a damaged move line"
                                                   : "not a header, move, note or end line");
}
