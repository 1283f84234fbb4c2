#include "classic/uci/frontend.h"

#include <cstring>

#include "classic/engine/matesolver.h"
#include "classic/engine/search.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "uci/console_backend.h"
#include "uci/input.h"
#include "uci/ucitext.h"

bool classicSearchWhite = true;               // the searching side is White
uint64_t classicSearchStartMilliseconds = 0;  // MonotonicMilliseconds at "go"
int32_t classicCompletedDepth = 0;            // deepest complete iteration of the running search, 0..20
PieceCode classicRootBoard[64];               // the board the running search started from

namespace {

constexpr int32_t MAX_WORDS = INPUT_LINE_CAPACITY / 2 + 1;
constexpr int32_t FEN_FIELDS = 6;              // placement, side, castling, en passant, two clocks
constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
constexpr int32_t MAX_SECONDS = 9900;          // the classic program's longest time per move
constexpr int64_t MAX_DEPTH = 20;              // the deepest iteration of the classic search
constexpr int64_t MAX_MATE_MOVES = 10;         // the solver's schedule ends at depth 19
constexpr int32_t MAX_PLY_COUNTER = 1000000;   // far beyond any game; keeps the FEN's count sane

const char* words[MAX_WORDS];  // the words of the command being answered
int32_t wordCount = 0;         // 0..MAX_WORDS

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool sameIgnoringCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

void splitWords(char* line) {
  wordCount = 0;
  char* at = line;
  while (*at != 0) {
    while (isBlank(*at)) *at++ = 0;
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

// "info string <text><detail>": how every refused input is answered.
void sayInfo(const char* text, const char* detail = "") {
  FixedText line;
  line.append("info string ").append(text).append(detail);
  say(line);
}

// What ucinewgame forgets: the depth bound and the last pieces moved.
void resetEngineMemory() {
  depthBound = FULL_DEPTH_BOUND;
  lastPieceMoved[WHITE_SIDE] = lastPieceMoved[BLACK_SIDE] = 0;
}

void answerUci() {
  say("id name KALTO 5 classic");
  say("id author the KALTO 5 developers");
  say("option name Randomness type spin default 1 min 0 max 1");
  say("uciok");
}

// ---- position ----

// Why the engine cannot play from the game position, or nullptr: it needs
// one king of each colour, and the side that has just moved cannot be in check.
const char* positionProblem() {
  int32_t whiteKings = 0, blackKings = 0;
  for (const PieceCode piece : position.board) {
    if (piece == KING) ++whiteKings;
    if (piece == -KING) ++blackKings;
  }
  if (whiteKings != 1) return "White must have exactly one king";
  if (blackKings != 1) return "Black must have exactly one king";
  refreshKingSquares();
  if (isKingAttacked(position.whiteToMove ? BLACK_SIDE : WHITE_SIDE)) return "the side not to move is in check";
  return nullptr;
}

int32_t promotionKindOf(char letter) {
  switch (letter) {
    case 'q': return QUEEN;
    case 'r': return ROOK;
    case 'b': return BISHOP;
    case 'n': return KNIGHT;
    default: return EMPTY;
  }
}

// Plays a move in UCI text ("e2e4", "e7e8n") when it is legal in the game
// position, as the classic program plays a move: the last piece moved of the
// mover's colour becomes the moving piece, the ply counter counts it. False
// (position unchanged) else. A promotion without its letter becomes a queen.
bool playUciMove(const char* text) {
  const size_t length = std::strlen(text);
  if (length != 4 && length != 5) return false;
  for (int32_t i = 0; i < 4; i += 2)
    if (text[i] < 'a' || text[i] > 'h' || text[i + 1] < '1' || text[i + 1] > '8') return false;
  const Move wanted{static_cast<int8_t>(text[0] - 'a' + 1), static_cast<int8_t>(text[1] - '0'),
                    static_cast<int8_t>(text[2] - 'a' + 1), static_cast<int8_t>(text[3] - '0'), 0};
  refreshKingSquares();
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
  bool found = false;
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], wanted)) found = true;
  // A full list may have dropped it: the moves of its piece alone decide.
  Move single = wanted;
  if (!found && !(moveCount[1] == MAX_MOVES_PER_PLY &&
                  findLegalMove(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, single, 1)))
    return false;
  const PieceCode piece = boardAt(wanted.fromFile, wanted.fromRank);
  const bool promotion = (piece == PAWN && wanted.toRank == 8) || (piece == -PAWN && wanted.toRank == 1);
  int32_t kind = QUEEN;
  if (length == 5) {
    kind = promotionKindOf(text[4]);
    if (!promotion || kind == EMPTY) return false;
  }
  lastPieceMoved[position.whiteToMove ? WHITE_SIDE : BLACK_SIDE] = piece;
  applyPlayedMove(wanted, kind);
  refreshKingSquares();
  return true;
}

// position startpos|fen <FEN> [moves <m1> ...]. A refused FEN leaves the
// previous position; the move list stops before the first illegal move.
// The ply counter follows the FEN's move number (from the game's first move
// without one); the last pieces moved are those of the moves played here.
void setPosition(int32_t at) {
  if (at >= wordCount) {
    sayInfo("position needs 'startpos' or 'fen <FEN>'");
    return;
  }
  if (same(words[at], "startpos")) {
    setInitialPosition();
    position.plyCounter = 0;
    ++at;
  } else if (same(words[at], "fen")) {
    ++at;
    FixedText fen;
    int32_t fields = 0;
    for (; at < wordCount && !same(words[at], "moves"); ++at, ++fields) {
      if (fen.length + static_cast<int32_t>(std::strlen(words[at])) + 1 > TEXT_CAPACITY) {
        sayInfo("invalid FEN: the text is too long; position unchanged");
        return;
      }
      if (fields > 0) fen.append(' ');
      fen.append(words[at]);
    }
    const Position before = position;
    FixedText error;
    if (!setPositionFromFen(fen.c_str(), error)) {
      sayInfo(error.c_str(), "; position unchanged");
      return;
    }
    if (const char* problem = positionProblem()) {
      position = before;
      sayInfo("invalid FEN: ", problem);
      return;
    }
    if (fields < FEN_FIELDS) position.plyCounter = position.whiteToMove ? 0 : 1;
    if (position.plyCounter > MAX_PLY_COUNTER || position.plyCounter < 0) position.plyCounter = MAX_PLY_COUNTER;
  } else {
    sayInfo("position needs 'startpos' or 'fen <FEN>', not: ", words[at]);
    return;
  }
  lastPieceMoved[WHITE_SIDE] = lastPieceMoved[BLACK_SIDE] = 0;
  refreshKingSquares();
  if (at >= wordCount) return;
  if (!same(words[at], "moves")) {
    sayInfo("position: expected 'moves', not: ", words[at]);
    return;
  }
  for (++at; at < wordCount; ++at) {
    if (!playUciMove(words[at])) {
      sayInfo("illegal move, the moves stop before it: ", words[at]);
      return;
    }
  }
}

// ---- go ----

struct GoRequest {
  int64_t timeLeft[2] = {0, 0};   // [BLACK_SIDE], [WHITE_SIDE], milliseconds
  bool haveTime[2] = {false, false};
  int64_t increment[2] = {0, 0};
  int64_t movesToGo = 0;          // 0: not given
  int64_t moveTime = -1;          // milliseconds, -1: not given
  int64_t depth = 0;              // 0: no depth limit
  int64_t nodes = 0;              // 0: no node limit
  int64_t mate = 0;               // 0: no mate search
  bool infinite = false;
};

const char* const GO_WORDS[] = {"wtime", "btime", "winc", "binc", "movestogo", "movetime", "depth", "nodes",
                                 "mate", "infinite", "ponder", "searchmoves"};

bool isGoWord(const char* word) {
  for (const char* known : GO_WORDS)
    if (same(word, known)) return true;
  return false;
}

// The number after a go keyword; false (with an info string) when it is
// missing or malformed. A malformed value is passed over, a keyword is not.
bool readNumber(int32_t& at, int64_t& value) {
  if (at + 1 >= wordCount || !parseInteger(words[at + 1], value)) {
    sayInfo("go: expected a number after ", words[at]);
    if (at + 1 < wordCount && !isGoWord(words[at + 1])) ++at;
    return false;
  }
  ++at;
  return true;
}

bool looksLikeMove(const char* word) {
  const size_t length = std::strlen(word);
  return (length == 4 || length == 5) && word[0] >= 'a' && word[0] <= 'h' && word[1] >= '1' && word[1] <= '8';
}

void readGo(int32_t at, GoRequest& request) {
  for (; at < wordCount; ++at) {
    const char* word = words[at];
    int64_t value = 0;
    if (same(word, "infinite")) {
      request.infinite = true;
    } else if (same(word, "ponder")) {
      sayInfo("go ponder is not offered; searching as usual");
    } else if (same(word, "searchmoves")) {
      sayInfo("go searchmoves is not supported; all moves are searched");
      while (at + 1 < wordCount && looksLikeMove(words[at + 1])) ++at;
    } else if (same(word, "wtime") || same(word, "btime")) {
      if (!readNumber(at, value)) continue;
      const int32_t side = word[0] == 'w' ? WHITE_SIDE : BLACK_SIDE;
      request.timeLeft[side] = value < 0 ? 0 : value;
      request.haveTime[side] = true;
    } else if (same(word, "winc") || same(word, "binc")) {
      if (readNumber(at, value)) request.increment[word[0] == 'w' ? WHITE_SIDE : BLACK_SIDE] = value < 0 ? 0 : value;
    } else if (same(word, "movestogo")) {
      if (readNumber(at, value)) request.movesToGo = value < 0 ? 0 : value;
    } else if (same(word, "movetime")) {
      if (!readNumber(at, value)) continue;
      if (value < 0) sayInfo("go: movetime must not be negative; ignored");
      else request.moveTime = value;
    } else if (same(word, "depth")) {
      if (!readNumber(at, value)) continue;
      if (value < 1) sayInfo("go: depth must be at least 1; ignored");
      else request.depth = value > MAX_DEPTH ? MAX_DEPTH : value;
    } else if (same(word, "nodes")) {
      if (!readNumber(at, value)) continue;
      if (value < 1) sayInfo("go: nodes must be at least 1; ignored");
      else request.nodes = value;
    } else if (same(word, "mate")) {
      if (!readNumber(at, value)) continue;
      if (value < 1) sayInfo("go: mate needs at least 1 move; ignored");
      else request.mate = value;
    } else {
      sayInfo("go: unknown word: ", word);
    }
  }
}

// Whole seconds for the search, and whether the clock may stop it: the
// smaller of movetime and the clock's share when either is given (at least
// 1, the search counts whole seconds); otherwise the program's start-up
// value, which the node budget reads, and the clock stops the search only
// when nothing else limits it.
int32_t secondsFor(const GoRequest& request, bool& clockLimits) {
  const int32_t mover = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  int64_t milliseconds = request.moveTime;
  if (request.haveTime[mover]) {
    const int64_t share = thinkingMilliseconds(request.timeLeft[mover], request.increment[mover], request.movesToGo);
    if (milliseconds < 0 || share < milliseconds) milliseconds = share;
  }
  if (request.infinite || request.mate > 0) {
    clockLimits = false;
    return CLASSIC_START_SECONDS;
  }
  if (milliseconds < 0) {
    clockLimits = request.depth == 0 && request.nodes == 0;
    return CLASSIC_START_SECONDS;
  }
  clockLimits = true;
  const int64_t seconds = milliseconds / MILLISECONDS_PER_SECOND;
  if (seconds < 1) return 1;
  return seconds > MAX_SECONDS ? MAX_SECONDS : static_cast<int32_t>(seconds);
}

// Runs one search of the game position and answers with the final info
// line and bestmove. The game position is unchanged.
void runSearch(const GoRequest& request) {
  const bool white = position.whiteToMove;
  const int32_t side = white ? WHITE_SIDE : BLACK_SIDE;
  // 1. No legal move: nothing to search.
  refreshKingSquares();
  generateMoves(side, 1);
  if (moveCount[1] < 1) {
    say(moveCount[1] == COUNT_CHECKMATE ? "info depth 0 score mate 0" : "info depth 0 score cp 0");
    say("bestmove 0000");
    return;
  }
  // 2. Limits. A mate search is the solver's schedule, cut at the depth of
  //    a mate in N; the depth bound of the game is kept for later searches.
  bool clockLimits = false;
  const int32_t seconds = secondsFor(request, clockLimits);
  ignoreClock = !clockLimits;
  searchNodeLimit = request.infinite ? 0 : request.nodes;
  searchDepthLimit = request.infinite ? 0 : static_cast<int32_t>(request.depth);
  const int16_t keptDepthBound = depthBound;
  if (request.mate > 0) {
    mateOnly = true;
    const int64_t moves = request.mate > MAX_MATE_MOVES ? MAX_MATE_MOVES : request.mate;
    searchDepthLimit = static_cast<int32_t>(2 * moves - 1);
  }
  // 3. What the reports need.
  classicSearchWhite = white;
  std::memcpy(classicRootBoard, position.board, sizeof classicRootBoard);
  classicCompletedDepth = 0;
  classicSearchStartMilliseconds = MonotonicMilliseconds();
  // 4. The search, with standard input as its keyboard.
  beginSearchInput(request.infinite);
  Move move{};
  int32_t score = 0;
  rootSearch(side, seconds, move, score);
  if (request.infinite && !stopArrived()) waitForStop();
  endSearchInput();
  ignoreClock = false;
  searchNodeLimit = 0;
  searchDepthLimit = 0;
  if (mateOnly) {
    mateOnly = false;
    depthBound = keptDepthBound;
    if (score <= MATE_THRESHOLD) {
      FixedText line;
      line.append("info string no mate in ").appendInt(request.mate).append(" found; the best move by the scores");
      say(line);
    }
  }
  // 5. The answer.
  FixedText line;
  line.append("info depth ").appendInt(classicCompletedDepth > 0 ? classicCompletedDepth : 0).append(" score ");
  appendUciScore(line, score);
  appendClassicFigures(line, true);
  char text[UCI_MOVE_TEXT_SIZE];
  uciMoveText(move, classicRootBoard, text);
  line.append(" pv ").append(text);
  say(line);
  FixedText best;
  best.append("bestmove ").append(text);
  say(best);
}

// ---- setoption ----

// setoption name <name> [value <value>]; names are matched ignoring case.
void setOption(int32_t at) {
  if (at >= wordCount || !same(words[at], "name")) {
    sayInfo("setoption needs: name <name> value <value>");
    return;
  }
  FixedText name;
  for (++at; at < wordCount && !same(words[at], "value"); ++at) {
    if (name.length > 0) name.append(' ');
    name.append(words[at]);
  }
  const char* value = at + 1 < wordCount ? words[at + 1] : nullptr;
  if (!sameIgnoringCase(name.c_str(), "Randomness")) {
    sayInfo("unknown option: ", name.c_str());
    return;
  }
  int64_t number = 0;
  if (value == nullptr || at + 2 < wordCount || !parseInteger(value, number) || number < 0 || number > 1) {
    sayInfo("Randomness needs the value 0 or 1");
    return;
  }
  rootRandomness = number == 1;
}

}  // namespace

void appendClassicFigures(FixedText& line, bool withSpeed) {
  const uint64_t elapsed = MonotonicMilliseconds() - classicSearchStartMilliseconds;
  const int64_t nodes = searchNodes();
  line.append(" nodes ").appendInt(nodes).append(" time ").appendInt(static_cast<int64_t>(elapsed));
  if (withSpeed)
    line.append(" nps ").appendInt(nodes * MILLISECONDS_PER_SECOND / static_cast<int64_t>(elapsed > 0 ? elapsed : 1));
}

void initClassicFrontEnd() {
  Randomize();
  rootRandomness = true;
  showThinking = false;
  mateOnly = false;
  InitGraph(VGA, VGAHI, "");
  setInitialPosition();
  position.plyCounter = 0;
  resetEngineMemory();
}

void handleClassicCommand(char* line) {
  splitWords(line);
  if (wordCount == 0) return;
  const char* command = words[0];
  if (same(command, "uci")) {
    answerUci();
  } else if (same(command, "isready")) {
    say("readyok");
  } else if (same(command, "ucinewgame")) {
    resetEngineMemory();
    setInitialPosition();
    position.plyCounter = 0;
  } else if (same(command, "position")) {
    setPosition(1);
  } else if (same(command, "go")) {
    GoRequest request;
    readGo(1, request);
    runSearch(request);
  } else if (same(command, "setoption")) {
    setOption(1);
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
    sayInfo("unknown command: ", command);
  }
}

void runClassicCommandLoop() {
  static char line[INPUT_LINE_CAPACITY];
  while (nextCommandLine(line)) handleClassicCommand(line);
}
