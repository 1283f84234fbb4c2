// The tree's moves, the line's running state and the thousandth-generation
// poll shared by the classic root search and the mate-problem solver.
#include "classic/engine/treesearch.h"

#if defined(KALTO_SOLVER_THREADS)
#include <atomic>
#endif

#include "engine/movegen.h"
#include "engine/screenmap.h"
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
constexpr int32_t UNITS_PER_THOUSAND = 1000;
constexpr int32_t SECONDS_PER_HOUR = 3600;
constexpr int32_t SECONDS_PER_MINUTE = 60;
constexpr int32_t HOURS_PER_DAY = 24;
constexpr int SPACE_KEY = ' ';

uint16_t startClock[3];  // hours, minutes, seconds when the search started
#if defined(KALTO_SOLVER_THREADS)
std::atomic<bool> stopRequested{false};  // set by the main thread; read at every thousandth generation
#endif

inline int32_t distance(int32_t a, int32_t b) { return a < b ? b - a : a - b; }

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

void makeTreeMove(const Move& move, int32_t nextPly, TreeUndo& undo) {
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  const PieceCode piece = boardAt(ff, fr);
  const int32_t kind = kindOf(piece);
  undo.moving = piece;
  undo.captured = boardAt(tf, tr);
  undo.kingFile = piece > 0 ? position.whiteKingFile : position.blackKingFile;
  undo.kingRank = piece > 0 ? position.whiteKingRank : position.blackKingRank;
  undo.enPassant = kind == PAWN && tf != ff && undo.captured == EMPTY;
  undo.passedPawn = undo.enPassant ? boardAt(tf, fr) : EMPTY;
  undo.rookFromFile = 0;
  // While the generator follows the board (the solver), its sets change
  // with the bytes; unmaking puts the saved ones back.
  const bool following = followingBoard;
  if (following) undo.sets = followedSets;
  if (undo.enPassant) {
    if (following) followSquare(squareIndex(tf, fr), undo.passedPawn, EMPTY);
    boardAt(tf, fr) = EMPTY;
  }
  const PieceCode arriving =
      (kind == PAWN && (tr == 8 || tr == 1)) ? static_cast<PieceCode>(piece > 0 ? QUEEN : -QUEEN) : piece;
  if (following) followMove(squareIndex(ff, fr), squareIndex(tf, tr), piece, undo.captured, arriving);
  boardAt(ff, fr) = EMPTY;
  boardAt(tf, tr) = arriving;
  if (kind == KING) {
    (piece > 0 ? position.whiteKingFile : position.blackKingFile) = static_cast<int8_t>(tf);
    (piece > 0 ? position.whiteKingRank : position.blackKingRank) = static_cast<int8_t>(tr);
    if (distance(tf, ff) == 2) {
      undo.rookFromFile = static_cast<int8_t>(tf > ff ? 8 : 1);
      undo.rookToFile = static_cast<int8_t>(tf > ff ? 6 : 4);
      undo.rookFromPiece = boardAt(undo.rookFromFile, tr);
      undo.rookToPiece = boardAt(undo.rookToFile, tr);
      if (following) {
        followSquare(squareIndex(undo.rookToFile, tr), undo.rookToPiece, undo.rookFromPiece);
        followSquare(squareIndex(undo.rookFromFile, tr), undo.rookFromPiece, EMPTY);
      }
      boardAt(undo.rookToFile, tr) = undo.rookFromPiece;
      boardAt(undo.rookFromFile, tr) = EMPTY;
    }
  }
  if (nextPly <= MAX_TABLE_PLY)
    position.enPassantFile[nextPly] =
        (kind == PAWN && distance(tr, fr) == 2) ? static_cast<uint8_t>(ff) : NO_EN_PASSANT;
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

void searchTick() {
  // 1. Count the generation; the rest happens once per thousand.
  if (++nodeUnits < UNITS_PER_THOUSAND) return;
  nodeUnits = 0;
  ++nodeThousands;
  thousandthGeneration();
}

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
  // 4. One waiting character: the space bar stops, anything else is dropped.
  if (KeyPressed() && ReadKey() == SPACE_KEY) stopSearch = true;
}
