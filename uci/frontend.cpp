#include "uci/frontend.h"

#include <cstring>

#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "uci/console_backend.h"
#include "uci/input.h"
#include "uci/ucitext.h"

bool searchReportsOn = true;            // info lines during the search (off in bench)
bool searchWhite = true;                // the searching side is White
uint64_t searchStartMilliseconds = 0;   // MonotonicMilliseconds at "go"
int32_t completedDepth = 0;             // deepest complete iteration of the running search, 0..38
PieceCode searchRootBoard[64];          // the board the running search started from

namespace {

constexpr int32_t DEFAULT_RANDOMNESS = 4;        // the random root bonus range at start-up
constexpr int32_t MAX_RANDOMNESS = 4;
constexpr int64_t DEFAULT_THINK_MS = 5000;       // "go" without any limit
constexpr int32_t NO_TIME_LIMIT = UCI_MAX_HUNDREDTHS;
constexpr int64_t MAX_DEPTH = 38;                // the deepest iteration of the engine
constexpr int32_t MAX_WORDS = INPUT_LINE_CAPACITY / 2 + 1;
constexpr int32_t FEN_FIELDS = 6;                // placement, side, castling, en passant, two clocks
constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
constexpr int64_t NODES_PER_HUNDRED = 100;         // nodeHundreds counts hundreds of generations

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

bool isNoMove(const Move& move) { return move.fromFile == 0; }

void answerUci() {
  say("id name KALTO 5");
  say("id author the KALTO 5 developers");
  FixedText option;
  option.append("option name Randomness type spin default ").appendInt(DEFAULT_RANDOMNESS);
  option.append(" min 0 max ").appendInt(MAX_RANDOMNESS);
  say(option);
  say("uciok");
}

// ---- position ----

// Why the engine cannot play from the game position, or nullptr. The search
// needs one king of each colour, and the side that has just moved cannot
// have its king attacked.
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
// position, as a played move of the game; false (position unchanged) else.
// A promotion without its letter becomes a queen.
bool playUciMove(const char* text) {
  const size_t length = std::strlen(text);
  if (length != 4 && length != 5) return false;
  for (int32_t i = 0; i < 4; i += 2)
    if (text[i] < 'a' || text[i] > 'h' || text[i + 1] < '1' || text[i + 1] > '8') return false;
  Move wanted{static_cast<int8_t>(text[0] - 'a' + 1), static_cast<int8_t>(text[1] - '0'),
              static_cast<int8_t>(text[2] - 'a' + 1), static_cast<int8_t>(text[3] - '0'), 0};
  // Not the ply-1 list: it keeps only the first 200 moves of a position,
  // and a GUI may send any legal move.
  refreshKingSquares();
  if (!findLegalMove(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, wanted, 1)) return false;
  const PieceCode piece = boardAt(wanted.fromFile, wanted.fromRank);
  const bool promotion = (piece == PAWN && wanted.toRank == 8) || (piece == -PAWN && wanted.toRank == 1);
  int32_t kind = QUEEN;
  if (length == 5) {
    kind = promotionKindOf(text[4]);
    if (!promotion || kind == EMPTY) return false;
  }
  applyPlayedMove(wanted, kind);
  refreshKingSquares();
  return true;
}

// position startpos|fen <FEN> [moves <m1> ...]. A refused FEN leaves the
// previous position; the move list stops before the first illegal move.
void setPosition(int32_t at) {
  if (at >= wordCount) {
    sayInfo("position needs 'startpos' or 'fen <FEN>'");
    return;
  }
  if (same(words[at], "startpos")) {
    setInitialPosition();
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
    // Without the move number the game counts from its first move.
    if (fields < FEN_FIELDS) position.plyCounter = position.whiteToMove ? 0 : 1;
  } else {
    sayInfo("position needs 'startpos' or 'fen <FEN>', not: ", words[at]);
    return;
  }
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
  int64_t timeLeft[2] = {0, 0};   // [0] Black, [1] White, milliseconds
  bool haveTime[2] = {false, false};
  int64_t increment[2] = {0, 0};
  int64_t movesToGo = 0;          // 0: not given
  int64_t moveTime = -1;          // milliseconds, -1: not given
  int64_t depth = 0;              // 0: no depth limit
  int64_t nodes = 0;              // 0: no node limit
  int64_t perftDepth = -1;        // -1: a search, not perft
  bool perftRefused = false;      // perft without a depth it can count: nothing runs
  bool infinite = false;
};

const char* const GO_WORDS[] = {"wtime", "btime", "winc", "binc", "movestogo", "movetime", "depth", "nodes",
                                 "perft", "mate", "infinite", "ponder", "searchmoves"};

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
      const int32_t side = word[0] == 'w' ? 1 : 0;
      request.timeLeft[side] = value < 0 ? 0 : value;
      request.haveTime[side] = true;
    } else if (same(word, "winc") || same(word, "binc")) {
      if (readNumber(at, value)) request.increment[word[0] == 'w' ? 1 : 0] = value < 0 ? 0 : value;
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
    } else if (same(word, "perft")) {
      if (!readNumber(at, value)) {
        request.perftRefused = true;
      } else if (value < 0 || value > PERFT_MAX_DEPTH) {
        sayInfo("go: perft depth must be from 0 to 40");
        request.perftRefused = true;
      } else {
        request.perftDepth = value;
      }
    } else if (same(word, "mate")) {
      if (readNumber(at, value)) sayInfo("go mate is not supported; searching as usual");
    } else {
      sayInfo("go: unknown word: ", word);
    }
  }
}

// go perft <D>: each root move with its count, as "e2e4: 20", and the total.
void runPerft(int32_t depth) {
  int64_t total = 1;
  const int32_t entries = depth == 0 ? 0 : perftDivide(depth, total);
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
  say(line);
}

// The allowed time in hundredths: the smaller of movetime and the clock's
// share when either is given; no time limit for depth or nodes alone; else
// the default five seconds.
int32_t timeLimitFor(const GoRequest& request) {
  const int32_t mover = position.whiteToMove ? 1 : 0;
  int64_t milliseconds = request.moveTime;
  if (request.haveTime[mover]) {
    const int64_t share = thinkingMilliseconds(request.timeLeft[mover], request.increment[mover], request.movesToGo);
    if (milliseconds < 0 || share < milliseconds) milliseconds = share;
  }
  if (milliseconds >= 0) return millisecondsToHundredths(milliseconds);
  if (request.depth > 0 || request.nodes > 0) return NO_TIME_LIMIT;
  return millisecondsToHundredths(DEFAULT_THINK_MS);
}

int32_t rootIndexOf(const Move& move) {
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], move)) return i;
  return 0;
}

// Runs one search of the game position and answers with the final info
// line and bestmove. The game position is unchanged.
void runSearch(const GoRequest& request) {
  // 1. Limits: infinite searches as analysis mode does, until "stop".
  const bool white = position.whiteToMove;
  int32_t limit = timeLimitFor(request);
  analysisMode = request.infinite;
  searchNodeLimit = request.infinite ? 0 : request.nodes;
  searchDepthLimit = request.infinite ? 0 : static_cast<int32_t>(request.depth);
  if (request.infinite) limit = NO_TIME_LIMIT;
  // 2. What the reports need.
  searchWhite = white;
  std::memcpy(searchRootBoard, position.board, sizeof searchRootBoard);
  completedDepth = 0;
  searchStartMilliseconds = MonotonicMilliseconds();
  // 3. The search, with standard input as its keyboard.
  beginSearchInput(request.infinite);
  Move move{};
  int32_t score = 0;
  thinkMove(white ? WHITE_SIDE : BLACK_SIDE, move, score, limit);
  // An infinite search that ended by itself (a mate, the deepest
  // iteration) still gives its answer only after "stop".
  if (request.infinite && !stopArrived()) waitForStop();
  endSearchInput();
  analysisMode = false;
  searchNodeLimit = 0;
  searchDepthLimit = 0;
  // 4. The answer.
  if (moveCount[1] < 1) {
    say(moveCount[1] == COUNT_CHECKMATE ? "info depth 0 score mate 0" : "info depth 0 score cp 0");
    say("bestmove 0000");
    return;
  }
  const int32_t index = rootIndexOf(move);
  const Move reply = index > 0 ? expectedReply[index] : Move{};
  FixedText line;
  line.append("info depth ").appendInt(completedDepth > 0 ? completedDepth : 1).append(" score ");
  appendUciScore(line, score);
  appendSearchFigures(line, true);
  appendLine(line, move, reply);
  say(line);
  char text[UCI_MOVE_TEXT_SIZE];
  uciMoveText(move, searchRootBoard, text);
  FixedText best;
  best.append("bestmove ").append(text);
  if (!isNoMove(reply)) {
    uciMoveText(reply, searchRootBoard, text);
    best.append(" ponder ").append(text);
  }
  say(best);
}

void go(int32_t at) {
  GoRequest request;
  readGo(at, request);
  // A refused perft is a refused command: it starts no search either.
  if (request.perftRefused) return;
  if (request.perftDepth >= 0) {
    runPerft(static_cast<int32_t>(request.perftDepth));
    return;
  }
  runSearch(request);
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
  if (value == nullptr || at + 2 < wordCount || !parseInteger(value, number) || number < 0 || number > MAX_RANDOMNESS) {
    sayInfo("Randomness needs a value from 0 to 4");
    return;
  }
  rootRandomness = static_cast<int32_t>(number);
}

// ---- bench ----

// Openings, middle games and endings of both sides, a mate in one and a promotion.
const char* const BENCH_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1 b - - 0 10",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 40",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30",
    "8/P7/8/8/8/8/6k1/K7 w - - 0 60",
    "4r1k1/1pq2ppp/p1p5/2b5/4P3/2N2Q2/PPP3PP/R4R1K b - - 0 22",
};

}  // namespace

void runBench() {
  // 1. Keep the game and the settings.
  const Position game = position;
  static Move keptKillerFirst[MAX_LIST_PLY + 1], keptKillerSecond[MAX_LIST_PLY + 1];
  static Move keptReplies[MAX_MOVES_PER_PLY + 1];
  std::memcpy(keptKillerFirst, killerFirst, sizeof keptKillerFirst);
  std::memcpy(keptKillerSecond, killerSecond, sizeof keptKillerSecond);
  std::memcpy(keptReplies, expectedReply, sizeof keptReplies);
  const int32_t keptLastSearchPly = lastSearchPly;
  const int32_t keptRandomness = rootRandomness;
  // 2. Each position from a fresh engine, to the same number of generations.
  searchReportsOn = false;
  rootRandomness = 0;
  int64_t total = 0;
  const uint64_t start = MonotonicMilliseconds();
  int32_t number = 0;
  for (const char* fen : BENCH_POSITIONS) {
    ++number;
    forgetSearchMemory();
    FixedText error;
    if (!setPositionFromFen(fen, error)) {
      sayInfo(error.c_str());
      continue;
    }
    refreshKingSquares();
    searchNodeLimit = BENCH_NODES;
    std::memcpy(searchRootBoard, position.board, sizeof searchRootBoard);
    beginSearchInput(false);
    Move move{};
    int32_t score = 0;
    thinkMove(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, move, score, NO_TIME_LIMIT);
    endSearchInput();
    searchNodeLimit = 0;
    const int64_t nodes = searchNodes();
    total += nodes;
    char text[UCI_MOVE_TEXT_SIZE];
    uciMoveText(move, searchRootBoard, text);
    FixedText line;
    line.append("info string bench ").appendInt(number).append(": bestmove ").append(text).append(" score ");
    appendUciScore(line, score);
    line.append(" nodes ").appendInt(nodes);
    say(line);
  }
  const uint64_t elapsed = MonotonicMilliseconds() - start;
  // 3. The game as it was.
  position = game;
  std::memcpy(killerFirst, keptKillerFirst, sizeof keptKillerFirst);
  std::memcpy(killerSecond, keptKillerSecond, sizeof keptKillerSecond);
  std::memcpy(expectedReply, keptReplies, sizeof keptReplies);
  lastSearchPly = keptLastSearchPly;
  rootRandomness = keptRandomness;
  searchReportsOn = true;
  refreshKingSquares();
  // 4. The signature and the speed.
  FixedText line;
  line.append("Nodes searched: ").appendInt(total);
  say(line);
  line.clear();
  line.append("Nodes/second: ").appendInt(static_cast<int64_t>(total * MILLISECONDS_PER_SECOND / (elapsed > 0 ? elapsed : 1)));
  say(line);
}

// ---- shared with the reports ----

int64_t searchNodes() { return static_cast<int64_t>(nodeHundreds) * NODES_PER_HUNDRED + nodeUnits; }

void appendSearchFigures(FixedText& line, bool withSpeed) {
  const uint64_t elapsed = MonotonicMilliseconds() - searchStartMilliseconds;
  const int64_t nodes = searchNodes();
  line.append(" nodes ").appendInt(nodes).append(" time ").appendInt(static_cast<int64_t>(elapsed));
  if (withSpeed)
    line.append(" nps ").appendInt(nodes * MILLISECONDS_PER_SECOND / static_cast<int64_t>(elapsed > 0 ? elapsed : 1));
}

void appendLine(FixedText& line, const Move& move, const Move& reply) {
  char text[UCI_MOVE_TEXT_SIZE];
  uciMoveText(move, searchRootBoard, text);
  line.append(" pv ").append(text);
  if (!isNoMove(reply)) {
    uciMoveText(reply, searchRootBoard, text);
    line.append(' ').append(text);
  }
}

// ---- the command loop ----

void initFrontEnd() {
  Randomize();
  rootRandomness = DEFAULT_RANDOMNESS;
  showThinking = false;
  analysisMode = false;
  InitGraph(VGA, VGAHI, "");
  setInitialPosition();
  forgetSearchMemory();
}

void handleCommand(char* line) {
  splitWords(line);
  if (wordCount == 0) return;
  const char* command = words[0];
  if (same(command, "uci")) {
    answerUci();
  } else if (same(command, "isready")) {
    say("readyok");
  } else if (same(command, "ucinewgame")) {
    forgetSearchMemory();
    setInitialPosition();
  } else if (same(command, "position")) {
    setPosition(1);
  } else if (same(command, "go")) {
    go(1);
  } else if (same(command, "setoption")) {
    setOption(1);
  } else if (same(command, "quit")) {
    EndProcess(0);
  } else if (same(command, "bench")) {
    runBench();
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

void runCommandLoop() {
  static char line[INPUT_LINE_CAPACITY];
  while (nextCommandLine(line)) handleCommand(line);
}
