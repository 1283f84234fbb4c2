#include "classic/uci/frontend.h"

#include <cstring>

#include "classic/engine/matesolver.h"
#include "classic/engine/search.h"
#include "engine/fen.h"
#include "engine/movegen.h"
#include "engine/rootmoves.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "uci/commands.h"
#include "uci/console_backend.h"
#include "uci/input.h"
#include "uci/options.h"
#include "uci/ucitext.h"

bool classicSearchWhite = true;               // the searching side is White
uint64_t classicSearchStartMilliseconds = 0;  // MonotonicMilliseconds at "go"
int32_t classicCompletedDepth = 0;            // deepest complete iteration of the running search, 0..20
PieceCode classicRootBoard[64];               // the board the running search started from
int32_t classicAnnouncedKeys = 0;             // mating keys announced by the running search, 0..200
bool classicReportsOn = true;                 // info lines of the search (off for the reply guess)

// The options of kalto-classic-uci.
const uci::Option uci::UCI_OPTIONS[] = {
    {"Randomness", uci::OptionType::SPIN, 1, 0, 1, nullptr, &rootRandomness},
    {"Ponder", uci::OptionType::CHECK, uci::DEFAULT_PONDER, 0, 1, nullptr, &uci::ponderOn},
    {"Threads", uci::OptionType::SPIN, 1, 1, MAX_SOLVER_THREADS, &solverThreads, nullptr},
};
const int32_t uci::UCI_OPTION_COUNT = sizeof UCI_OPTIONS / sizeof UCI_OPTIONS[0];

namespace {

using namespace uci;

constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
constexpr int64_t MAX_MATE_MOVES = 10;         // the solver's schedule ends at depth 19
constexpr int32_t MAX_PLY_COUNTER = 1000000;   // far beyond any game; keeps the FEN's count sane
constexpr int32_t REPLY_GUESS_DEPTH = 2;        // the silent search for the ponder move: iterations,
constexpr int64_t REPLY_GUESS_NODES = 20000;    // and generations at most (a few milliseconds)

// What ucinewgame forgets: the depth bound and the last pieces moved.
void resetEngineMemory() {
  depthBound = FULL_DEPTH_BOUND;
  lastPieceMoved[WHITE_SIDE] = lastPieceMoved[BLACK_SIDE] = 0;
}

void answerUci() {
  say("id name KALTO 5 classic");
  say("id author the KALTO 5 developers");
  printOptions();
  say("uciok");
}

// ---- position ----

}  // namespace

// Plays a move in UCI text ("e2e4", "e7e8n") when it is legal in the game
// position, as the classic program plays a move: the last piece moved of the
// mover's colour becomes the moving piece, the ply counter counts it. False
// (position unchanged) else. A promotion without its letter becomes a queen.
bool uci::playUciMove(const char* text) {
  Move wanted{};
  if (!readUciSquares(text, wanted)) return false;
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
  int32_t kind = QUEEN;
  if (!promotionKindFor(text, wanted, kind)) return false;
  lastPieceMoved[position.whiteToMove ? WHITE_SIDE : BLACK_SIDE] = boardAt(wanted.fromFile, wanted.fromRank);
  applyPlayedMove(wanted, kind);
  refreshKingSquares();
  return true;
}

namespace {

// position startpos|fen <FEN> [moves <m1> ...]. A refused FEN leaves the
// previous position; the move list stops before the first illegal move.
// The ply counter follows the FEN's move number (from the game's first move
// without one); the last pieces moved are those of the moves played here.
void setPosition(int32_t at) {
  bool startpos = false;
  if (!readPositionStart(at, startpos)) return;
  if (startpos) position.plyCounter = 0;
  if (position.plyCounter > MAX_PLY_COUNTER || position.plyCounter < 0) position.plyCounter = MAX_PLY_COUNTER;
  lastPieceMoved[WHITE_SIDE] = lastPieceMoved[BLACK_SIDE] = 0;
  playMoveWords(at);
}

// ---- go ----

// The running search's go command, for ponderHit.
GoRequest runningRequest;

// Whole seconds for the search, and whether the clock may stop it: the
// smaller of movetime and the clock's share when either is given (at least
// 1, the search counts whole seconds; the front end's deadline ends it in
// time, see runSearch); otherwise the program's start-up value, which the
// node budget reads, and the clock stops the search only when nothing else
// limits it.
int32_t secondsFor(const GoRequest& request, bool& clockLimits) {
  const int64_t milliseconds = requestedMilliseconds(request);
  if (request.infinite || request.mate > 0) {
    clockLimits = false;
    return EDITION_START_SECONDS_PER_MOVE;
  }
  if (milliseconds < 0) {
    clockLimits = request.depth == 0 && request.nodes == 0;
    return EDITION_START_SECONDS_PER_MOVE;
  }
  clockLimits = true;
  const int64_t seconds = milliseconds / MILLISECONDS_PER_SECOND;
  if (seconds < 1) return 1;
  return seconds > EDITION_MAX_SECONDS_PER_MOVE ? EDITION_MAX_SECONDS_PER_MOVE : static_cast<int32_t>(seconds);
}

// The expected reply to `move`, for "bestmove <move> ponder <reply>": the
// classic engine keeps no line beyond the root move, so a short silent
// search of the position after it (REPLY_GUESS_DEPTH iterations, at most
// REPLY_GUESS_NODES generations) gives the GUI a move to ponder on. The game
// position and what the engine keeps from search to search (the depth
// bound, the last pieces moved) are as before. The reply's UCI text goes to
// `text`; false when the move leaves no legal reply.
bool guessReply(const Move& move, char text[UCI_MOVE_TEXT_SIZE]) {
  const Position game = position;
  const int16_t keptDepthBound = depthBound;
  const PieceCode keptLastPieces[2] = {lastPieceMoved[0], lastPieceMoved[1]};
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  const int32_t other = side == WHITE_SIDE ? BLACK_SIDE : WHITE_SIDE;
  lastPieceMoved[side] = boardAt(move.fromFile, move.fromRank);
  applyPlayedMove(move, QUEEN);
  refreshKingSquares();
  generateMoves(other, 1);
  const bool any = moveCount[1] >= 1;
  if (any) {
    classicReportsOn = false;
    ignoreClock = true;
    searchDepthLimit = REPLY_GUESS_DEPTH;
    searchNodeLimit = REPLY_GUESS_NODES;
    Move reply{};
    int32_t score = 0;
    rootSearch(other, 1, reply, score);
    uciMoveText(reply, position.board, text);
    classicReportsOn = true;
    ignoreClock = false;
    searchDepthLimit = 0;
    searchNodeLimit = 0;
  }
  position = game;
  depthBound = keptDepthBound;
  lastPieceMoved[0] = keptLastPieces[0];
  lastPieceMoved[1] = keptLastPieces[1];
  refreshKingSquares();
  return any;
}

// Runs one search of the game position and answers with the final info
// line and bestmove. The game position is unchanged.
void runSearch(const GoRequest& request) {
  const bool white = position.whiteToMove;
  const int32_t side = white ? WHITE_SIDE : BLACK_SIDE;
  // 1. No legal move: nothing to search; an infinite search still answers
  //    only after "stop".
  refreshKingSquares();
  generateMoves(side, 1);
  if (moveCount[1] < 1) {
    if (request.infinite || request.ponder) {
      SearchInput mode;
      mode.infinite = request.infinite;
      mode.pondering = request.ponder;
      beginSearchInput(mode);
      waitForStop();
      endSearchInput();
    }
    say(moveCount[1] == COUNT_CHECKMATE ? "info depth 0 score mate 0" : "info depth 0 score cp 0");
    say("bestmove 0000");
    return;
  }
  // 2. Limits. A mate search is the solver's schedule, cut at the depth of
  //    a mate in N; the depth bound of the game is kept for later searches.
  //    A ponder search is an infinite one until "ponderhit" (ponderHit
  //    then sets the limits) or "stop".
  runningRequest = request;
  bool clockLimits = false;
  const int32_t seconds = secondsFor(request, clockLimits);
  if (request.ponder) clockLimits = false;
  ignoreClock = !clockLimits;
  const bool unlimited = request.infinite || request.ponder;
  searchNodeLimit = unlimited ? 0 : request.nodes;
  searchDepthLimit = unlimited ? 0 : static_cast<int32_t>(request.depth);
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
  classicAnnouncedKeys = 0;
  classicSearchStartMilliseconds = MonotonicMilliseconds();
  // 4. The search, with standard input as its keyboard. The engine's clock
  //    counts whole seconds, so a given number of milliseconds is also the
  //    front end's deadline: there the poll stops the search as the space
  //    bar would. Below a second the whole-second clock cannot measure the
  //    limit at all (it stops at the next tick of the seconds, anywhere from
  //    0 to 1000 ms on), and the deadline alone ends the search.
  SearchInput mode;
  mode.infinite = request.infinite;
  mode.timed = clockLimits;
  const int64_t milliseconds = requestedMilliseconds(request);
  if (clockLimits && milliseconds >= 0) {
    mode.deadline = classicSearchStartMilliseconds + static_cast<uint64_t>(milliseconds);
    if (milliseconds < MILLISECONDS_PER_SECOND) ignoreClock = true;
  }
  mode.pondering = request.ponder;
  mode.progress = true;
  mode.start = classicSearchStartMilliseconds;
  beginSearchInput(mode);
  Move move{};
  int32_t score = 0;
  rootSearch(side, seconds, move, score);
  if (!stopArrived()) waitForStop();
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
  if (guessReply(move, text)) best.append(" ponder ").append(text);
  say(best);
}

}  // namespace

// "info depth D nodes N nps X time T currmove M currmovenumber K": the
// search's progress, between its other lines, while a long iteration runs.
void reportSearchProgress() {
  sayProgress(iterationDepth, classicSearchStartMilliseconds, searchNodes(), currentRootMove, classicRootBoard);
}

// The ponder move was played: from the hit on, the go command's limits.
// The engine's whole-second clock counts from the search's start, so the
// time goes by the front end's deadline alone: the given milliseconds, or
// the program's start-up seconds when nothing else limits the search.
void ponderHit() {
  const uint64_t now = MonotonicMilliseconds();
  const GoRequest& request = runningRequest;
  if (request.infinite) return;
  searchNodeLimit = request.nodes;
  searchDepthLimit = static_cast<int32_t>(request.depth);
  int64_t milliseconds = requestedMilliseconds(request);
  if (milliseconds < 0 && request.depth == 0 && request.nodes == 0)
    milliseconds = EDITION_START_SECONDS_PER_MOVE * MILLISECONDS_PER_SECOND;
  if (milliseconds >= 0) timeSearchInput(now + static_cast<uint64_t>(milliseconds));
}

void appendClassicFigures(FixedText& line, bool withSpeed) {
  appendFigures(line, classicSearchStartMilliseconds, searchNodes(), withSpeed);
}

void initClassicFrontEnd() {
  Randomize();
  setDefaultOptions();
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
  } else if (same(command, "ucinewgame")) {
    resetEngineMemory();
    setInitialPosition();
    position.plyCounter = 0;
    positionLost = false;
  } else if (same(command, "position")) {
    setPosition(1);
  } else if (same(command, "go")) {
    if (!goAllowed()) return;
    GoRequest request;
    readGo(1, request);
    // A refused perft is a refused command: it starts no search either.
    if (request.perftDepth >= 0 && !request.perftRefused) runPerft(static_cast<int32_t>(request.perftDepth));
    else if (!request.perftRefused) runSearch(request);
    allowedRootMoveCount = 0;
  } else if (same(command, "setoption")) {
    readSetOption(1);
  } else if (answerCommonCommand(command)) {
    // Answered alike by both editions.
  } else {
    sayInfo("unknown command: ", command);
  }
}

void runClassicCommandLoop() {
  static char line[INPUT_LINE_CAPACITY];
  while (nextCommandLine(line)) {
    if (commandLineDropped()) noteDroppedLine(line);
    else handleClassicCommand(line);
  }
}
