#include "uci/frontend.h"

#include <cstring>

#include "engine/evaluate.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/rootmoves.h"
#include "engine/perft.h"
#include "engine/rootsearch.h"
#include "engine/search.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "uci/commands.h"
#include "uci/console_backend.h"
#include "uci/input.h"
#include "uci/options.h"
#include "uci/ucitext.h"

bool searchReportsOn = true;            // info lines during the search (off in bench)
bool searchWhite = true;                // the searching side is White
uint64_t searchStartMilliseconds = 0;   // MonotonicMilliseconds at "go"
int32_t completedDepth = 0;             // deepest complete iteration of the running search, 0..38
PieceCode searchRootBoard[64];          // the board the running search started from

namespace {
constexpr int32_t MAX_RANDOMNESS = 4;
}  // namespace

// The options of kalto-uci.
const uci::Option uci::UCI_OPTIONS[] = {
    {"Randomness", OptionType::SPIN, DEFAULT_ROOT_RANDOMNESS, 0, MAX_RANDOMNESS, &rootRandomness, nullptr},
    {"Ponder", OptionType::CHECK, DEFAULT_PONDER, 0, 1, nullptr, &ponderOn},
    {"MultiPV", OptionType::SPIN, 1, 1, MAX_MOVES_PER_PLY, &rootLines, nullptr},
};
const int32_t uci::UCI_OPTION_COUNT = sizeof UCI_OPTIONS / sizeof UCI_OPTIONS[0];

namespace {

using namespace uci;

constexpr int64_t DEFAULT_THINK_MS = 5000;       // "go" without any limit
constexpr int32_t NO_TIME_LIMIT = UCI_MAX_HUNDREDTHS;
constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
constexpr int64_t NODES_PER_HUNDRED = 100;         // nodeHundreds counts hundreds of generations
constexpr int64_t MATE_SEARCH_SPARE_PLIES = 1;     // go mate N: depth 2N + 1 at most

bool isNoMove(const Move& move) { return move.fromFile == 0; }

void answerUci() {
  say("id name KALTO 5");
  say("id author the KALTO 5 developers");
  printOptions();
  say("uciok");
}

// ---- position ----

}  // namespace

// Plays a move in UCI text ("e2e4", "e7e8n") when it is legal in the game
// position, as a played move of the game; false (position unchanged) else.
// A promotion without its letter becomes a queen.
bool uci::playUciMove(const char* text) {
  Move wanted{};
  if (!readUciSquares(text, wanted)) return false;
  // Not the ply-1 list: it keeps only the first 200 moves of a position,
  // and a GUI may send any legal move.
  refreshKingSquares();
  if (!findLegalMove(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, wanted, 1)) return false;
  int32_t kind = QUEEN;
  if (!promotionKindFor(text, wanted, kind)) return false;
  applyPlayedMove(wanted, kind);
  refreshKingSquares();
  return true;
}

namespace {

// position startpos|fen <FEN> [moves <m1> ...]. A refused FEN leaves the
// previous position; the move list stops before the first illegal move.
void setPosition(int32_t at) {
  bool startpos = false;
  if (readPositionStart(at, startpos)) playMoveWords(at);
}

// ---- go ----

// The allowed time in hundredths: the smaller of movetime and the clock's
// share when either is given; no time limit for depth or nodes alone; else
// the default five seconds.
int32_t timeLimitFor(const GoRequest& request) {
  const int64_t milliseconds = requestedMilliseconds(request);
  if (milliseconds >= 0) return millisecondsToHundredths(milliseconds);
  if (request.depth > 0 || request.nodes > 0 || request.mate > 0) return NO_TIME_LIMIT;
  return millisecondsToHundredths(DEFAULT_THINK_MS);
}

int32_t rootIndexOf(const Move& move) {
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], move)) return i;
  return 0;
}

// The running search's go command, for ponderHit.
GoRequest runningRequest;

// The engine's limits of a search under the request (also those a ponder
// search takes at ponderhit): infinite searches as analysis mode does, until
// "stop"; returns the time limit in hundredths.
int32_t applyLimits(const GoRequest& request) {
  analysisMode = request.infinite;
  searchNodeLimit = request.infinite ? 0 : request.nodes;
  searchDepthLimit = request.infinite ? 0 : static_cast<int32_t>(request.depth);
  // A mate in N shows by depth 2N - 1; the search ends at a proven mate in
  // any case, and two iterations more give the extensions their room.
  if (request.mate > 0 && !request.infinite) {
    const int64_t depth = 2 * request.mate + MATE_SEARCH_SPARE_PLIES;
    if (searchDepthLimit == 0 || depth < searchDepthLimit)
      searchDepthLimit = depth > EDITION_UCI_MAX_DEPTH ? EDITION_UCI_MAX_DEPTH : static_cast<int32_t>(depth);
  }
  return request.infinite ? NO_TIME_LIMIT : timeLimitFor(request);
}

// The score (the searching side's view) is a mate for the side to move in
// at most `moves` moves.
bool matesWithin(int32_t score, int64_t moves) {
  const int32_t mate = mateMovesOf(score);
  return mate > 0 && mate <= moves;
}

// Runs one search of the game position and answers with the final info
// line and bestmove. The game position is unchanged. A ponder search runs
// as an infinite one until "ponderhit" (then ponderHit applies the limits)
// or "stop".
void runSearch(const GoRequest& request) {
  // 1. Limits.
  const bool white = position.whiteToMove;
  runningRequest = request;
  int32_t limit = applyLimits(request);
  if (request.ponder) {
    analysisMode = true;
    searchNodeLimit = 0;
    searchDepthLimit = 0;
    limit = NO_TIME_LIMIT;
  }
  // 2. What the reports need.
  searchWhite = white;
  std::memcpy(searchRootBoard, position.board, sizeof searchRootBoard);
  completedDepth = 0;
  searchStartMilliseconds = MonotonicMilliseconds();
  // 3. The search, with standard input as its keyboard.
  SearchInput mode;
  mode.infinite = request.infinite;
  mode.timed = !request.infinite && !request.ponder && limit != NO_TIME_LIMIT;
  mode.pondering = request.ponder;
  mode.progress = true;
  mode.start = searchStartMilliseconds;
  beginSearchInput(mode);
  Move move{};
  int32_t score = 0;
  thinkMove(white ? WHITE_SIDE : BLACK_SIDE, move, score, limit);
  // An infinite or ponder search that ended by itself (a mate, the deepest
  // iteration) still gives its answer only after "stop" (or "ponderhit").
  if (!stopArrived()) waitForStop();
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
  if (request.mate > 0 && !matesWithin(score, request.mate)) {
    FixedText text;
    text.append("info string no mate in ").appendInt(request.mate).append(" found; the best move by the scores");
    say(text);
  }
  if (rootLines > 1) {
    sayLines(completedDepth, true);
  } else {
    FixedText line;
    line.append("info depth ").appendInt(completedDepth > 0 ? completedDepth : 1).append(" score ");
    appendUciScore(line, score);
    appendSearchFigures(line, true);
    appendLine(line, move, reply);
    say(line);
  }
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
  if (!goAllowed()) return;
  GoRequest request;
  readGo(at, request);
  // A refused perft is a refused command: it starts no search either.
  if (request.perftRefused) {
    allowedRootMoveCount = 0;
    return;
  }
  if (request.perftDepth >= 0) runPerft(static_cast<int32_t>(request.perftDepth));
  else runSearch(request);
  allowedRootMoveCount = 0;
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
  const int32_t keptLines = rootLines;
  rootLines = 1;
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
    beginSearchInput(SearchInput{});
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
  rootLines = keptLines;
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

// The ponder move was played: the search goes on under its go command's
// limits, its time counted from the hit (the engine's clock has counted
// elapsedHundredths so far).
void ponderHit() {
  const int32_t limit = applyLimits(runningRequest);
  timeLimit = limit == NO_TIME_LIMIT ? NO_TIME_LIMIT : elapsedHundredths + limit;
  if (!runningRequest.infinite && limit != NO_TIME_LIMIT) timeSearchInput(0);
}

// "info depth D nodes N nps X time T currmove M currmovenumber K": the
// search's progress, between its other lines, while a long iteration runs.
void reportSearchProgress() {
  if (!searchReportsOn) return;
  sayProgress(iterationDepth, searchStartMilliseconds, searchNodes(), currentRootMove, searchRootBoard);
}

int64_t searchNodes() { return static_cast<int64_t>(nodeHundreds) * NODES_PER_HUNDRED + nodeUnits; }

void appendSearchFigures(FixedText& line, bool withSpeed) {
  appendFigures(line, searchStartMilliseconds, searchNodes(), withSpeed);
}

void sayLines(int32_t depth, bool withSpeed) {
  const bool white = searchWhite;
  const int32_t n = moveCount[1];
  bool shown[MAX_MOVES_PER_PLY + 1] = {};
  for (int32_t k = 1; k <= rootLines && k <= n; ++k) {
    int32_t pick = 0;
    for (int32_t i = 1; i <= n; ++i)
      if (!shown[i] && (pick == 0 || better(white, rootScore[i], rootScore[pick]))) pick = i;
    shown[pick] = true;
    FixedText line;
    line.append("info depth ").appendInt(depth > 0 ? depth : 1).append(" multipv ").appendInt(k).append(" score ");
    appendUciScore(line, white ? rootScore[pick] : -rootScore[pick]);
    appendSearchFigures(line, withSpeed);
    appendLine(line, moveList[1][pick], expectedReply[pick]);
    say(line);
  }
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
  setDefaultOptions();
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
  } else if (same(command, "ucinewgame")) {
    forgetSearchMemory();
    setInitialPosition();
    positionLost = false;
  } else if (same(command, "position")) {
    setPosition(1);
  } else if (same(command, "go")) {
    go(1);
  } else if (same(command, "setoption")) {
    readSetOption(1);
  } else if (same(command, "bench")) {
    runBench();
  } else if (answerCommonCommand(command)) {
    // Answered alike by both editions.
  } else {
    sayInfo("unknown command: ", command);
  }
}

void runCommandLoop() {
  static char line[INPUT_LINE_CAPACITY];
  while (nextCommandLine(line)) {
    if (commandLineDropped()) noteDroppedLine(line);
    else handleCommand(line);
  }
}
