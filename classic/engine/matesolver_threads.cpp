// The mate-problem solver's root moves on several threads (the Linux
// builds; DOS and the browser run the one-thread loop of the root search).
//
// A root move's mate-only score and its generation count depend on the
// position, the move, its random term and the depth only, so the moves of
// an iteration can be searched in any order on any thread. The main thread
// draws the random terms in table order first, lets the solver threads take
// the moves one after another, and then takes their results in table order:
// the node count grows, the nodes text changes and the announcements come
// exactly as in the one-thread loop. Meanwhile it watches the clock and the
// keys as that loop's thousandth generations do; a stop ends every solver
// thread at its next thousandth generation.
#include "classic/engine/matesolver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "classic/engine/search.h"
#include "classic/engine/searchhooks.h"

namespace {

// How long the main thread waits for the next result before it looks at the
// clock and the keys again.
constexpr std::chrono::milliseconds POLL_INTERVAL{5};

// One root move's result, written by the solver thread that searched it.
struct RootResult {
  int16_t score;        // its new score, White's view
  int64_t generations;  // generations its search made
  bool interrupted;     // the stop came before its search was complete
  bool done;            // the fields above are written (under the lock)
};

// The work of the running parallel iteration. The main thread fills it
// before it starts the solver threads and reads it after they end; between,
// next hands out the moves and the lock guards the results.
struct ParallelIteration {
  const Position* root;                       // the main thread's position
  bool white;                                 // White to move at the root
  int32_t n;                                  // root moves 1..n
  Move moves[MAX_MOVES_PER_PLY + 1];          // the root table's moves
  int32_t random[MAX_MOVES_PER_PLY + 1];      // each searched move's random term, drawn in table order
  bool searched[MAX_MOVES_PER_PLY + 1];       // false for a known mate, which is not searched again
  RootResult results[MAX_MOVES_PER_PLY + 1];
  std::atomic<int32_t> next;                  // the next move to take, 1..n + 1
  std::mutex lock;
  std::condition_variable resultDone;
};

ParallelIteration work;               // the one parallel iteration, 0 or 1 running

bool matesFor(bool white, int32_t score) { return white ? score > MATE_THRESHOLD : score < -MATE_THRESHOLD; }

// A solver thread: its own copy of the root position, then one root move
// after another until none is left or the search is stopped.
void searchRootMoves() {
  solverThread = true;
  std::memcpy(&position, work.root, sizeof position);
  for (;;) {
    const int32_t i = work.next.fetch_add(1);
    if (i > work.n) break;
    if (!work.searched[i]) continue;
    nodeThousands = 0;
    nodeUnits = 0;
    stopSearch = solverStopRequested();
    const int16_t score = stopSearch ? 0 : solveRootMove(work.moves[i], work.white, work.random[i]);
    {
      const std::lock_guard<std::mutex> guard(work.lock);
      work.results[i] = RootResult{score, searchNodes(), stopSearch, true};
    }
    work.resultDone.notify_one();
    if (stopSearch) break;
  }
}

// Waits for root move i's result, watching the clock and the keys every
// poll interval; a stop seen there is passed to the solver threads.
RootResult resultOf(int32_t i) {
  std::unique_lock<std::mutex> guard(work.lock);
  while (!work.results[i].done) {
    if (!stopSearch) {
      guard.unlock();
      watchClockAndKeys();
      if (stopSearch) requestSolverStop(true);
      guard.lock();
    }
    if (!work.results[i].done) work.resultDone.wait_for(guard, POLL_INTERVAL);
  }
  return work.results[i];
}

}  // namespace

bool searchRootMovesInParallel(bool white, int32_t n) {
  // Steps: 1. the work, with the random terms in table order; 2. the solver
  // threads; 3. the results in table order, as the one-thread loop takes
  // them; 4. after a stop, the threads stopped too and their work counted.
  // 1.
  work.root = &position;
  work.white = white;
  work.n = n;
  for (int32_t i = 1; i <= n; ++i) {
    work.moves[i] = moveList[1][i];
    work.searched[i] = rootScore[i] >= -MATE_THRESHOLD && rootScore[i] <= MATE_THRESHOLD;
    work.random[i] = work.searched[i] ? rootRandomTerm() : 0;
    work.results[i] = RootResult{};
  }
  work.next.store(1);
  requestSolverStop(false);
  // 2.
  const int32_t threads = solverThreads < MAX_SOLVER_THREADS ? solverThreads : MAX_SOLVER_THREADS;
  std::thread solvers[MAX_SOLVER_THREADS];
  for (int32_t t = 0; t < threads && t < n; ++t) solvers[t] = std::thread(searchRootMoves);
  // 3.
  bool complete = true;
  for (int32_t i = 1; i <= n && complete; ++i) {
    currentRootMove = i;
    if (work.searched[i]) {
      const RootResult result = resultOf(i);
      addSearchNodes(result.generations);
      if (result.interrupted) stopSearch = true;
      // An interrupted minimax is no proof: the move keeps its old score.
      if (!stopSearch && matesFor(white, result.score)) announceMate(work.moves[i], (iterationDepth + 1) / 2);
      if (!stopSearch) rootScore[i] = result.score;
    }
    if (white ? rootScore[i] > rootBest : rootScore[i] < rootBest) rootBest = rootScore[i];
    if (stopSearch) complete = false;
  }
  // 4.
  if (!complete) requestSolverStop(true);
  for (int32_t t = 0; t < threads && t < n; ++t) solvers[t].join();
  requestSolverStop(false);
  return complete;
}
