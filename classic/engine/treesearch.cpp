// The tree's moves, the line's running state and the thousandth-generation
// poll shared by the classic root search and the mate-problem solver.
#include "classic/engine/treesearch.h"

#if defined(KALTO_SOLVER_THREADS)
#include <atomic>
#endif

#include "engine/consistency.h"
#include "engine/movegen.h"
#include "engine/screenmap.h"
#include "engine/searchpress.h"
#include "engine/thinking.h"
#include "platform/console.h"

int16_t iterationDepth;                     // 0 static pass, 1 forcing stage, then 2 .. 20
KALTO_PER_THREAD int32_t nodeThousands;     // generations since the search started: thousands
KALTO_PER_THREAD int32_t nodeUnits;         // and units 0..999
int32_t timeLimitSeconds;                   // seconds per move, 30000 mate-only
KALTO_PER_THREAD bool stopSearch;           // time is up or the space bar was pressed
KALTO_PER_THREAD bool searchRunning;        // inside rootSearch
int64_t searchNodeLimit;                    // 0 = none
bool ignoreClock;                           // the clock never stops the search
#if defined(KALTO_SOLVER_THREADS)
KALTO_PER_THREAD bool solverThread;  // set by every solver thread at its start
#endif

namespace {

// Clock, keys, screen.
constexpr int32_t SECONDS_PER_HOUR = 3600;
constexpr int32_t SECONDS_PER_MINUTE = 60;
constexpr int32_t HOURS_PER_DAY = 24;
constexpr int SPACE_KEY = ' ';

uint16_t startClock[3];  // hours, minutes, seconds when the search started
#if defined(KALTO_SOLVER_THREADS)
std::atomic<bool> stopRequested{false};  // set by the main thread; read at every thousandth generation
#endif

// The thinking texts are drawn and erased through the screen map, so that
// an erase elsewhere never brings back a text the search has replaced.
// With the score display off the text is erased once and then left empty:
// the screen is the same, without a redraw every thousand generations.
void showNodeThousands() {
  if (!showThinking && nodesText.length == 0) return;
  eraseScreenText(NODES_TEXT, nodesText.c_str());
  if (!showThinking) {
    nodesText.clear();
    return;
  }
  nodesText.clear();
  nodesText.appendInt(nodeThousands).append("000 nodes");
  showScreenText(NODES_TEXT, nodesText.c_str());
}

// Whole seconds since the search started; the clock may have passed midnight.
int32_t elapsedSeconds() {
  uint16_t hours, minutes, seconds, hundredths;
  GetTimeOfDay(hours, minutes, seconds, hundredths);
  int32_t h = hours;
  if (h < startClock[0]) h += HOURS_PER_DAY;
  return (h - startClock[0]) * SECONDS_PER_HOUR + (minutes - startClock[1]) * SECONDS_PER_MINUTE + seconds -
         startClock[2];
}

}  // namespace

void startSearchClock() {
  uint16_t hundredths;
  GetTimeOfDay(startClock[0], startClock[1], startClock[2], hundredths);
}

#if defined(KALTO_SOLVER_THREADS)
bool solverStopRequested() { return stopRequested.load(std::memory_order_relaxed); }
void requestSolverStop(bool stop) { stopRequested.store(stop); }
#endif

#if defined(KALTO_SOLVER_THREADS) || defined(KALTO_SOLVER_MEMORY)
void addSearchNodes(int64_t generations) {
  const int64_t total = searchNodes() + generations;
  const int32_t thousandsBefore = nodeThousands;
  nodeThousands = static_cast<int32_t>(total / UNITS_PER_THOUSAND);
  nodeUnits = static_cast<int32_t>(total % UNITS_PER_THOUSAND);
  // The text of the last thousand passed is what the count's own ticks
  // would have left on the screen.
  if (searchRunning && nodeThousands != thousandsBefore) showNodeThousands();
}
#endif

namespace {


// The followed sets after the change (the rook's squares hold rookFrom and
// rookTo before a castling).
inline void followChange(FollowedSets& sets, const TreeChange& c, int32_t toRank, PieceCode rookFrom, PieceCode rookTo) {
  if (c.enPassant) followSquare(sets, c.passedSquare, c.passedPawn, EMPTY);
  followMove(sets, c.from, c.to, c.moving, c.captured, c.arriving);
  if (c.rookFromFile != 0) {
    followSquare(sets, squareIndex(c.rookToFile, toRank), rookTo, rookFrom);
    followSquare(sets, squareIndex(c.rookFromFile, toRank), rookFrom, EMPTY);
  }
}

}  // namespace

void makeTreeMove(const Move& move, int32_t nextPly, TreeUndo& undo) {
  const int32_t tf = move.toFile, tr = move.toRank;
  const TreeChange c = treeChange(move);
  const PieceCode piece = c.moving;
  undo.moving = piece;
  undo.captured = c.captured;
  undo.kingFile = piece > 0 ? position.whiteKingFile : position.blackKingFile;
  undo.kingRank = piece > 0 ? position.whiteKingRank : position.blackKingRank;
  undo.enPassant = c.enPassant;
  undo.passedPawn = c.passedPawn;
  undo.rookFromFile = static_cast<int8_t>(c.rookFromFile);
  undo.rookFromPiece = EMPTY;
  undo.rookToPiece = EMPTY;
  if (c.rookFromFile != 0) {
    undo.rookToFile = static_cast<int8_t>(c.rookToFile);
    undo.rookFromPiece = boardAt(c.rookFromFile, tr);
    undo.rookToPiece = boardAt(c.rookToFile, tr);
  }
  // While the generator follows the board (the solver), its sets change
  // with the bytes; unmaking puts the saved ones back.
  if (followingBoard) {
    undo.sets = followedSets;
    followChange(followedSets, c, tr, undo.rookFromPiece, undo.rookToPiece);
  }
  if (c.enPassant) position.board[c.passedSquare] = EMPTY;
  position.board[c.from] = EMPTY;
  position.board[c.to] = c.arriving;
  if (kindOf(piece) == KING) {
    (piece > 0 ? position.whiteKingFile : position.blackKingFile) = static_cast<int8_t>(tf);
    (piece > 0 ? position.whiteKingRank : position.blackKingRank) = static_cast<int8_t>(tr);
    if (c.rookFromFile != 0) {
      boardAt(c.rookToFile, tr) = undo.rookFromPiece;
      boardAt(c.rookFromFile, tr) = EMPTY;
    }
  }
  if (nextPly <= MAX_TABLE_PLY) position.enPassantFile[nextPly] = c.enPassantEntry;
}

void treeMoveOutcome(const Move& move, TreeOutcome& outcome) {
  const TreeChange c = treeChange(move);
  const bool white = c.moving > 0;
  outcome.sets = followedSets;
  const PieceCode rookFrom = c.rookFromFile != 0 ? boardAt(c.rookFromFile, move.toRank) : EMPTY;
  const PieceCode rookTo = c.rookFromFile != 0 ? boardAt(c.rookToFile, move.toRank) : EMPTY;
  followChange(outcome.sets, c, move.toRank, rookFrom, rookTo);
  const bool king = kindOf(c.moving) == KING;
  outcome.kingFile = king ? move.toFile : white ? position.whiteKingFile : position.blackKingFile;
  outcome.kingRank = king ? move.toRank : white ? position.whiteKingRank : position.blackKingRank;
  outcome.enPassantEntry = c.enPassantEntry;
}

int32_t verdictAfterTreeMove(const ReplierView* view, const Move& move, int32_t side, int32_t nextPly) {
  // 1. With a view of the followed board, the move's change to it decides,
  //    with the bytes, the king squares and the followed sets left as they
  //    are (only the next ply's en-passant entry is written, as the move
  //    would). 2. Elsewhere (no view, a castling, the replier's king taken)
  //    the move is made and unmade around the generator's verdict. The
  //    checks make it always and hold the two to each other.
  // 1.
  if (quietVerdictAfterTreeMove(view, move, nextPly)) return 1;
  int32_t fromView = 0;
  bool decided = false;
  if (view != nullptr && nextPly <= MAX_TABLE_PLY) {
    const TreeChange c = treeChange(move);
    if (c.rookFromFile == 0) {
      position.enPassantFile[nextPly] = c.enPassantEntry;
      decided = bitboardVerdictAfterMove(*view, c.from, c.to, c.moving, c.arriving, c.passedSquare, nextPly, fromView);
#if !defined(KALTO_CHECKS)
      if (decided) {
        searchTick();
        return fromView;
      }
#endif
    }
  }
  // 2.
  TreeUndo undo;
  makeTreeMove(move, nextPly, undo);
  const int32_t verdict = legalMoveVerdict(side, nextPly);
  unmakeTreeMove(move, undo);
  KALTO_CHECK(!decided || fromView == verdict);
  return verdict;
}

void unmakeTreeMove(const Move& move, const TreeUndo& undo) {
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  if (undo.rookFromFile != 0) {
    boardAt(undo.rookFromFile, tr) = undo.rookFromPiece;
    boardAt(undo.rookToFile, tr) = undo.rookToPiece;
  }
  boardAt(tf, tr) = undo.captured;
  boardAt(ff, fr) = undo.moving;
  if (undo.enPassant) boardAt(tf, fr) = undo.passedPawn;
  (undo.moving > 0 ? position.whiteKingFile : position.blackKingFile) = undo.kingFile;
  (undo.moving > 0 ? position.whiteKingRank : position.blackKingRank) = undo.kingRank;
  if (followingBoard) followedSets = undo.sets;
}

void searchTick() { countGeneration(); }

#if defined(KALTO_SOLVER_THREADS) || defined(KALTO_SOLVER_MEMORY)
void countGenerations(int64_t generations) {
  const int32_t thousandsBefore = nodeThousands;
  const int64_t total = searchNodes() + generations;
  nodeThousands = static_cast<int32_t>(total / UNITS_PER_THOUSAND);
  nodeUnits = static_cast<int32_t>(total % UNITS_PER_THOUSAND);
  if (nodeThousands != thousandsBefore) thousandthGeneration();
}
#endif

void thousandthGeneration() {
#if defined(KALTO_SOLVER_THREADS)
  // A solver thread only learns whether the main thread has stopped the search.
  if (solverThread) {
    if (solverStopRequested()) stopSearch = true;
    return;
  }
#endif
  if (!searchRunning) return;
  // 2. The nodes text.
  showNodeThousands();
  // 3. and 4.
  watchClockAndKeys();
}

void watchClockAndKeys() {
  // 3. The clock, from depth 2 on; a front end's node limit alike.
  if (iterationDepth > 1) {
    if (!ignoreClock && elapsedSeconds() >= timeLimitSeconds) stopSearch = true;
    if (searchNodeLimit > 0 && searchNodes() >= searchNodeLimit) stopSearch = true;
  }
  // 4. One waiting character: the space bar stops, anything else is dropped
  // (a press is the space bar only on the "move now" prompt).
  if (KeyPressed() && searchKeyOf(ReadKey()) == SPACE_KEY) stopSearch = true;
}
