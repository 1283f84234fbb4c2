/*
 * Cuts an input line into words and carries out the UCI commands that set up a position, describe
 * a search, count moves with perft or need a short answer. splitWords fills the shared word list,
 * and the readers walk it through an index that they advance as they take words. A position
 * command goes through readPositionStart and then playMoveWords, both of which change the global
 * position. A go command is read by readGo into a GoRequest, and its searchmoves are tested
 * against that position, so the position must be set up first.
 */
#include "uci/commands.h"

#include <cstring>

#include "engine/edition.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/rootmoves.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "uci/console_backend.h"
#include "uci/ucitext.h"

namespace uci {

// These point into the buffer given to splitWords, so they hold good only until that buffer is
// reused or the next line is split.
const char* words[MAX_WORDS];
int32_t wordCount = 0;
// Stays set through a failed position command, since the board would still be that of an earlier
// one.
bool positionLost = false;  // the last position command was dropped as too long

namespace {

constexpr int32_t FEN_FIELDS = 6;  // placement, side, castling, en passant, two clocks
constexpr int64_t MILLISECONDS_PER_SECOND = 1000;

// The go keywords: a number read after one of them stops before the next.
const char* const GO_WORDS[] = {"wtime", "btime", "winc", "binc", "movestogo", "movetime", "depth", "nodes",
                                 "mate", "infinite", "ponder", "searchmoves", "perft"};

// A line feed is not counted as blank, so lines must arrive without it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool isGoWord(const char* word) {
  for (const char* known : GO_WORDS)
    if (same(word, known)) return true;
  return false;
}

// EMPTY stands for a letter that names no promotion piece; capitals count as such too.
int32_t promotionKindOf(char letter) {
  switch (letter) {
    case 'q': return QUEEN;
    case 'r': return ROOK;
    case 'b': return BISHOP;
    case 'n': return KNIGHT;
    default: return EMPTY;
  }
}

// Tests just the length and the first square. A word like "e2e9" therefore still belongs to the
// list and is reported as illegal, while the keyword "depth", five letters beginning with a file
// letter, fails at its second character and ends the list.
bool looksLikeMove(const char* word) {
  const size_t length = std::strlen(word);
  return (length == 4 || length == 5) && word[0] >= 'a' && word[0] <= 'h' && word[1] >= '1' && word[1] <= '8';
}

// "searchmoves <m1> ...": the words after at that look like moves, up to
// the next go keyword; each legal one is allowed at the root, each other is
// ignored with an info string. At leaves on the last of them.
void readSearchMoves(int32_t& at) {
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  bool given = false;
  while (at + 1 < wordCount && looksLikeMove(words[at + 1])) {
    const char* text = words[++at];
    given = true;
    Move wanted{};
    bool legal = readUciSquares(text, wanted);
    if (legal) {
      refreshKingSquares();
      Move found = wanted;  // findLegalMove fills in the order class
      int32_t kind = QUEEN;
      // The legality test works on the copy, and the promotion letter is judged against the
      // squares as typed.
      legal = findLegalMove(side, found, 1) && promotionKindFor(text, wanted, kind);
    }
    if (!legal) {
      sayInfo("go searchmoves: not a legal move here, ignored: ", text);
    } else if (allowedRootMoveCount < MAX_MOVES_PER_PLY) {
      // The entry keeps the squares with order class 0. The promotion letter has been checked but
      // is not stored, so "e7e8q" and "e7e8n" give equal entries.
      allowedRootMoves[allowedRootMoveCount++] = wanted;
    }
  }
  // An empty list puts no limit on the root moves, so the user is told when every named move fell
  // out.
  if (given && allowedRootMoveCount == 0) sayInfo("go searchmoves: no legal move in the list; every move is searched");
}

}  // namespace

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool sameIgnoringCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  // Equal only if both words end together: "go" against "gone" leaves the loop with 'n' unmatched
  // and gives false.
  return *a == *b;
}

// Works in place: each blank becomes a terminating zero, so "go  depth 5" yields three words
// without copying. Words beyond MAX_WORDS are passed over.
void splitWords(char* line) {
  wordCount = 0;
  char* at = line;
  while (*at != 0) {
    while (isBlank(*at)) *at++ = 0;
    // Trailing blanks end here; without this test they would add an empty word.
    if (*at == 0) break;
    if (wordCount < MAX_WORDS) words[wordCount++] = at;
    while (*at != 0 && !isBlank(*at)) ++at;
  }
}

void say(const char* text) {
  WriteStdout(text);
  WriteStdout("\n");
}
void say(const FixedText& text) { say(text.c_str()); }

void sayInfo(const char* text, const char* detail) {
  FixedText line;
  line.append("info string ").append(text).append(detail);
  say(line);
}

// ---- position ----

void noteDroppedLine(const char* firstWord) {
  if (same(firstWord, "position")) positionLost = true;
}

bool goAllowed() {
  if (positionLost)
    sayInfo("go refused: the last position command was too long and was dropped; send the position again");
  return !positionLost;
}

// Returns null when the global position can be played from, else the reason. The kings are counted
// first because the check test needs one definite king square for the side it looks at.
const char* positionProblem() {
  int32_t whiteKings = 0, blackKings = 0;
  for (const PieceCode piece : position.board) {
    if (piece == KING) ++whiteKings;
    if (piece == -KING) ++blackKings;
  }
  if (whiteKings != 1) return "White must have exactly one king";
  if (blackKings != 1) return "Black must have exactly one king";
  refreshKingSquares();
  // The side to move could capture the king at once, which no legal game allows.
  if (isKingAttacked(position.whiteToMove ? BLACK_SIDE : WHITE_SIDE)) return "the side not to move is in check";
  return nullptr;
}

// Turns letters and digits into squares counted from 1, so "e2e4" becomes file 5, rank 2 to file
// 5, rank 4. A fifth character is left for promotionKindFor to judge, and wanted is untouched on
// failure.
bool readUciSquares(const char* text, Move& wanted) {
  const size_t length = std::strlen(text);
  if (length != 4 && length != 5) return false;
  for (int32_t i = 0; i < 4; i += 2)
    if (text[i] < 'a' || text[i] > 'h' || text[i + 1] < '1' || text[i + 1] > '8') return false;
  wanted = Move{static_cast<int8_t>(text[0] - 'a' + 1), static_cast<int8_t>(text[1] - '0'),
                static_cast<int8_t>(text[2] - 'a' + 1), static_cast<int8_t>(text[3] - '0'), 0};
  return true;
}

// Must run before the move is played, since it looks up the piece on the from-square. Four
// characters give a queen, which has no effect on a move that does not promote; a fifth is refused
// unless a pawn reaches its last rank and the letter names a piece.
bool promotionKindFor(const char* text, const Move& wanted, int32_t& kind) {
  const PieceCode piece = boardAt(wanted.fromFile, wanted.fromRank);
  const bool promotion = (piece == PAWN && wanted.toRank == 8) || (piece == -PAWN && wanted.toRank == 1);
  kind = QUEEN;
  if (std::strlen(text) == 5) {
    kind = promotionKindOf(text[4]);
    if (!promotion || kind == EMPTY) return false;
  }
  return true;
}

// On success the index is left just after the start, at "moves" or at the end of the words, where
// playMoveWords takes over.
bool readPositionStart(int32_t& at, bool& startpos) {
  startpos = false;
  if (at >= wordCount) {
    sayInfo("position needs 'startpos' or 'fen <FEN>'");
    return false;
  }
  if (same(words[at], "startpos")) {
    setInitialPosition();
    startpos = true;
    ++at;
  } else if (same(words[at], "fen")) {
    ++at;
    FixedText fen;
    // Counted to notice a missing move number: with four fields plyCounter is set to 0 for White
    // to move or 1 for Black.
    int32_t fields = 0;
    for (; at < wordCount && !same(words[at], "moves"); ++at, ++fields) {
      // The added 1 leaves room for the space put between fields.
      if (fen.length + static_cast<int32_t>(std::strlen(words[at])) + 1 > TEXT_CAPACITY) {
        sayInfo("invalid FEN: the text is too long; position unchanged");
        return false;
      }
      if (fields > 0) fen.append(' ');
      fen.append(words[at]);
    }
    // positionProblem examines the global position, so the new one has to be installed before it
    // can be judged; this copy undoes that.
    const Position before = position;
    FixedText error;
    if (!setPositionFromFen(fen.c_str(), error)) {
      sayInfo(error.c_str(), "; position unchanged");
      return false;
    }
    if (const char* problem = positionProblem()) {
      position = before;
      sayInfo("invalid FEN: ", problem);
      return false;
    }
    // Without the move number the game counts from its first move.
    if (fields < FEN_FIELDS) position.plyCounter = position.whiteToMove ? 0 : 1;
  } else {
    sayInfo("position needs 'startpos' or 'fen <FEN>', not: ", words[at]);
    return false;
  }
  refreshKingSquares();
  positionLost = false;
  return true;
}

void playMoveWords(int32_t at) {
  if (at >= wordCount) return;
  if (!same(words[at], "moves")) {
    sayInfo("position: expected 'moves', not: ", words[at]);
    return;
  }
  // Moves already played stay on the board when a later one is refused.
  for (++at; at < wordCount; ++at) {
    if (!playUciMove(words[at])) {
      sayInfo("illegal move, the moves stop before it: ", words[at]);
      return;
    }
  }
}

// ---- go ----

bool readNumber(int32_t& at, int64_t& value) {
  if (at + 1 >= wordCount || !parseInteger(words[at + 1], value)) {
    sayInfo("go: expected a number after ", words[at]);
    // A bad word is skipped, but a keyword is left to be read: "depth x infinite" drops x, while
    // "depth infinite" still sets infinite.
    if (at + 1 < wordCount && !isGoWord(words[at + 1])) ++at;
    return false;
  }
  ++at;
  return true;
}

void readGo(int32_t at, GoRequest& request) {
  // Moves allowed by an earlier go must not limit this one.
  allowedRootMoveCount = 0;
  for (; at < wordCount; ++at)
    if (!readCommonGoWord(at, request)) sayInfo("go: unknown word: ", words[at]);
}

// True means the word was recognised, even when its number was bad and already reported, so readGo
// does not complain twice. The index ends on the last word used, and the loop in readGo steps past
// it.
bool readCommonGoWord(int32_t& at, GoRequest& request) {
  const char* word = words[at];
  int64_t value = 0;
  if (same(word, "infinite")) {
    request.infinite = true;
  } else if (same(word, "ponder")) {
    request.ponder = true;
  } else if (same(word, "searchmoves")) {
    readSearchMoves(at);
  } else if (same(word, "wtime") || same(word, "btime")) {
    if (!readNumber(at, value)) return true;
    const int32_t side = word[0] == 'w' ? WHITE_SIDE : BLACK_SIDE;
    // A clock below zero counts as no time left, and haveTime keeps that apart from a clock that
    // was not sent.
    request.timeLeft[side] = value < 0 ? 0 : value;
    request.haveTime[side] = true;
  } else if (same(word, "winc") || same(word, "binc")) {
    if (readNumber(at, value)) request.increment[word[0] == 'w' ? WHITE_SIDE : BLACK_SIDE] = value < 0 ? 0 : value;
  } else if (same(word, "movestogo")) {
    if (readNumber(at, value)) request.movesToGo = value < 0 ? 0 : value;
  } else if (same(word, "movetime")) {
    if (!readNumber(at, value)) return true;
    if (value < 0) sayInfo("go: movetime must not be negative; ignored");
    else request.moveTime = value;
  } else if (same(word, "depth")) {
    if (!readNumber(at, value)) return true;
    if (value < 1) sayInfo("go: depth must be at least 1; ignored");
    else request.depth = value > EDITION_UCI_MAX_DEPTH ? EDITION_UCI_MAX_DEPTH : value;
  } else if (same(word, "nodes")) {
    if (!readNumber(at, value)) return true;
    if (value < 1) sayInfo("go: nodes must be at least 1; ignored");
    else request.nodes = value;
  } else if (same(word, "mate")) {
    if (!readNumber(at, value)) return true;
    if (value < 1) sayInfo("go: mate needs at least 1 move; ignored");
    else request.mate = value;
  } else if (same(word, "perft")) {
    if (!readNumber(at, value)) {
      request.perftRefused = true;
    } else if (value < 0 || value > PERFT_MAX_DEPTH) {
      FixedText text;
      text.append("go: perft depth must be from 0 to ").appendInt(PERFT_MAX_DEPTH);
      sayInfo(text.c_str());
      request.perftRefused = true;
    } else {
      request.perftDepth = value;
    }
  } else {
    return false;
  }
  return true;
}

void runPerft(int32_t depth) {
  // At depth 0 nothing is generated, and the position itself is the one node.
  int64_t total = 1;
  // Key polling and search input are on just for the count and are switched off again before the
  // results are printed.
  perftPollsKeys = true;
  beginSearchInput(SearchInput{});
  const int32_t entries = depth == 0 ? 0 : perftDivide(depth, total);
  endSearchInput();
  perftPollsKeys = false;
  for (int32_t i = 0; i < entries; ++i) {
    char text[6];
    perftEntryText(perftRootEntries[i], text);
    FixedText line;
    line.append(text).append(": ").appendInt(perftRootEntries[i].nodes);
    say(line);
  }
  say("");
  FixedText line;
  line.append("Nodes searched: ").appendInt(total);
  if (perftStopped) line.append(" (partial)");
  say(line);
}

// The shorter of the fixed move time and the mover's clock share: 5000 and 3000 give 3000. A
// negative moveTime counts as none given, so the share then stands alone, and without a clock the
// result stays negative.
int64_t requestedMilliseconds(const GoRequest& request) {
  const int32_t mover = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  int64_t milliseconds = request.moveTime;
  if (request.haveTime[mover]) {
    const int64_t share = thinkingMilliseconds(request.timeLeft[mover], request.increment[mover], request.movesToGo);
    if (milliseconds < 0 || share < milliseconds) milliseconds = share;
  }
  return milliseconds;
}

// ---- the rest ----

bool answerCommonCommand(const char* command) {
  // False hands an unknown command back to the caller.
  if (same(command, "isready")) {
    say("readyok");
  } else if (same(command, "quit")) {
    EndProcess(0);
  } else if (same(command, "d")) {
    FixedText fen;
    positionToFen(fen);
    sayInfo("position ", fen.c_str());
  } else if (same(command, "stop") || same(command, "ponderhit") || same(command, "debug") ||
             same(command, "register")) {
    // Nothing to do: no search is running, and there is no debug output or registration.
  } else {
    return false;
  }
  return true;
}

// The start must come from MonotonicMilliseconds too. Speed multiplies before dividing, so 1500
// nodes in 2000 ms give 750 per second rather than 0, and an elapsed time of 0 is taken as 1.
void appendFigures(FixedText& line, uint64_t startMilliseconds, int64_t nodes, bool withSpeed) {
  const uint64_t elapsed = MonotonicMilliseconds() - startMilliseconds;
  line.append(" nodes ").appendInt(nodes).append(" time ").appendInt(static_cast<int64_t>(elapsed));
  if (withSpeed)
    line.append(" nps ").appendInt(nodes * MILLISECONDS_PER_SECOND / static_cast<int64_t>(elapsed > 0 ? elapsed : 1));
}

void sayProgress(int32_t depth, uint64_t startMilliseconds, int64_t nodes, int32_t rootMove,
                 const PieceCode rootBoard[64]) {
  const uint64_t elapsed = MonotonicMilliseconds() - startMilliseconds;
  FixedText line;
  line.append("info depth ").appendInt(depth > 0 ? depth : 1);
  line.append(" nodes ").appendInt(nodes);
  line.append(" nps ").appendInt(nodes * MILLISECONDS_PER_SECOND / static_cast<int64_t>(elapsed > 0 ? elapsed : 1));
  line.append(" time ").appendInt(static_cast<int64_t>(elapsed));
  // Root moves count from 1; a number outside the list at ply 1 leaves the current move out.
  if (rootMove >= 1 && rootMove <= moveCount[1]) {
    char text[UCI_MOVE_TEXT_SIZE];
    // The move is spelled from the board handed in, so the text does not depend on what the global
    // position holds at the moment.
    uciMoveText(moveList[1][rootMove], rootBoard, text);
    line.append(" currmove ").append(text).append(" currmovenumber ").appendInt(rootMove);
  }
  say(line);
}

}  // namespace uci
