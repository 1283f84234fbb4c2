// The engine's entry point: iterative deepening at the root under a time
// limit, with the thinking display; and the node counter and clock watch
// that every move generation ends with.
#include "engine/rootsearch.h"

#include "engine/consistency.h"
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/rootmoves.h"
#include "engine/screenmap.h"
#include "engine/searchpress.h"
#include "engine/search.h"
#include "engine/searchreport.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/quietpolls.h"

int32_t rootScore[MAX_MOVES_PER_PLY + 1];  // root moves 1..200: value, White's view, kept across iterations
int32_t nodeHundreds;                      // generations counted: nodeHundreds * 100 + nodeUnits
int32_t nodeUnits;                         // 0..99
int32_t elapsedHundredths;                 // thinking time accumulated in this search
int32_t timeLimit;                         // allowed thinking time in hundredths
int32_t lastSearchPly;                     // plyCounter at the start of the previous search (0 at start-up)
bool searchDone;                           // ends the iteration loop
bool analysisMode;                         // no time limit, any key stops (the game control sets it)
int32_t lastKey;                           // the last character read by searchTick
FixedText currentMoveText, rootCountText, replyText;
int32_t rootLines = 1;                     // 1..200: root moves valued exactly in each iteration
int64_t searchNodeLimit;                   // 0 = none
int32_t searchDepthLimit;                  // 0 = none

namespace {

uint16_t clockPrevious[4];  // hours, minutes, seconds, hundredths of the last reading
int32_t savedRootScore;     // the current root move's value from the previous iteration
// True only inside thinkMove: generations made by the game control count
// nodes but must neither draw, nor look at the clock, nor eat keys.
bool searchRunning;

constexpr int32_t DEFAULT_LIMIT = 30;            // hundredths, for a limit of 0
constexpr int32_t UNITS_PER_HUNDRED = 100;
constexpr int32_t NODE_DISPLAY_HUNDREDS = 25;    // node text every 2500 generations
constexpr int32_t CLOCK_POLL_HUNDREDS = 5;       // clock and keys every 500 generations
constexpr int32_t SECONDS_PER_MINUTE = 60;
constexpr int32_t HUNDREDTHS_PER_SECOND = 100;
constexpr int32_t BEST_MARGIN_BASE = 700;        // ply-1 bound: best - 700 / D - 50
constexpr int32_t BEST_MARGIN_FIXED = 50;
constexpr int32_t BOOST[4] = {0, 6, 4, 2};       // root bonus for places 1..3 after an iteration
constexpr int32_t BOOSTED_PLACES = 3;
constexpr int32_t SHOWN_MATE_LIMIT = 9900;       // beyond this the score text counts moves to mate
constexpr int32_t KILLER_SHIFT_ONE_LAST = 39;    // realignment ranges of the killer tables
constexpr int32_t KILLER_SHIFT_TWO_LAST = 38;


inline int32_t magnitude(int32_t value) { return value < 0 ? -value : value; }

void show(const ScreenText& item, const FixedText& text) { showScreenText(item, text.c_str()); }
void erase(const ScreenText& item, const FixedText& text) { eraseScreenText(item, text.c_str()); }
void appendMove(FixedText& text, const Move& move) {
  char chars[5];
  moveText(move, chars);
  text.append(chars);
}
bool isNoMove(const Move& move) { return move.fromFile == 0; }

// Node display: "<hundreds>00 nodes".
void showNodes() {
  erase(NODES_TEXT, nodesText);
  nodesText.clear();
  nodesText.appendInt(nodeHundreds).append("00 nodes");
  if (showThinking) show(NODES_TEXT, nodesText);
}

// Current move: "3/20 e2e4".
void showCurrentMove(int32_t index) {
  erase(CURRENT_MOVE_TEXT, currentMoveText);
  if (showThinking) {
    currentMoveText.clear();
    currentMoveText.appendInt(index).append('/').append(rootCountText.c_str()).append(' ');
    appendMove(currentMoveText, moveList[1][index]);
    show(CURRENT_MOVE_TEXT, currentMoveText);
  }
}

// New best: "e2e4 5" and its value, the searching side's view.
void showNewBest(bool white, int32_t index) {
  erase(SCORE_TEXT, scoreText);
  erase(BEST_LINE_TEXT, bestLineText);
  bestLineText.clear();
  appendMove(bestLineText, moveList[1][index]);
  bestLineText.append(' ').appendInt(iterationDepth);
  scoreText.clear();
  formatHundredths(scoreText, white ? rootScore[index] : -rootScore[index]);
  show(BEST_LINE_TEXT, bestLineText);
  show(SCORE_TEXT, scoreText);
}

// The score text of the returned value: a mate in moves, or pawns with two decimals.
void setFinalScoreText(int32_t score) {
  scoreText.clear();
  if (score == ROOT_MATE_VALUE)
    scoreText.append("MATE!");
  else if (score > SHOWN_MATE_LIMIT)
    scoreText.append("Mate").appendInt((ROOT_MATE_VALUE + 2 - score) / 2);
  else if (score < -SHOWN_MATE_LIMIT)
    scoreText.append("-Mate").appendInt((score + ROOT_MATE_VALUE + 1) / 2);
  else
    formatHundredths(scoreText, score);
}

// Killers follow the game: after one or two played plies, the killers of
// ply p + 1 or p + 2 are those of the position that is now at ply p.
void realignKillers() {
  const int32_t played = position.plyCounter - lastSearchPly;
  if (played == 1) {
    for (int32_t ply = 2; ply <= KILLER_SHIFT_ONE_LAST; ++ply) {
      killerFirst[ply] = killerFirst[ply + 1];
      killerSecond[ply] = killerSecond[ply + 1];
    }
  } else if (played == 2) {
    for (int32_t ply = 2; ply <= KILLER_SHIFT_TWO_LAST; ++ply) {
      killerFirst[ply] = killerFirst[ply + 2];
      killerSecond[ply] = killerSecond[ply + 2];
    }
  }
  lastSearchPly = position.plyCounter;
}

// Sorts the root list best first; each move's value, bonus and expected
// reply travel with it.
void sortRootMoves(bool white, int32_t n) {
  for (int32_t p = 1; p < n; ++p) {
    for (int32_t q = p + 1; q <= n; ++q) {
      if (!better(white, rootScore[q], rootScore[p])) continue;
      const Move move = moveList[1][p];
      moveList[1][p] = moveList[1][q];
      moveList[1][q] = move;
      const int32_t score = rootScore[p];
      rootScore[p] = rootScore[q];
      rootScore[q] = score;
      const int32_t bonus = rootBonus[p];
      rootBonus[p] = rootBonus[q];
      rootBonus[q] = bonus;
      const Move reply = expectedReply[p];
      expectedReply[p] = expectedReply[q];
      expectedReply[q] = reply;
    }
  }
}

// The ply-1 bound for rootLines > 1 after root moves 1..index of the
// iteration: the rootLines-th best of their values with the margin, or the
// worst value while fewer are known.
int32_t linesBound(bool white, int32_t index, int32_t depth) {
  if (index < rootLines) return worst(white);
  // The K-th best value is the one with fewer than K better and at least K
  // no worse.
  for (int32_t i = 1; i <= index; ++i) {
    int32_t ahead = 0, notWorse = 0;
    for (int32_t j = 1; j <= index; ++j) {
      if (better(white, rootScore[j], rootScore[i])) ++ahead;
      if (!better(white, rootScore[i], rootScore[j])) ++notWorse;
    }
    if (ahead < rootLines && notWorse >= rootLines) {
      const int32_t margin = BEST_MARGIN_BASE / depth + BEST_MARGIN_FIXED;
      return white ? rootScore[i] - margin : rootScore[i] + margin;
    }
  }
  return worst(white);
}

// Step 7 of thinkMove: one root move of the current iteration; `best` is the
// running best of the iteration, which a better value replaces. Steps:
//   1. the running score starts from the root balance and the move's offset;
//   2. the move being searched is shown;
//   3. a move already known to mate, either way, is not searched again;
//   4. the root terms that see the board before the move;
//   5. the move made, and the terms that see the board after it;
//   6. the replies, with stalemate and checkmate valued at once;
//   7. the old value kept, and the extension for a reply count of 2;
//   8. the value: captures only in the first iteration, then the tree;
//   9. an interrupted move keeps its old value, a finished one gets the pressure;
//  10. a new best sets the ply-1 bound with a margin (for several lines, the
//      K-th best value so far does);
//  11. the move unmade;
//  12. a mating move ends the search (with several lines, the iteration).
void searchRootMove(int32_t side, int32_t index, int32_t& best) {
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  const int32_t depth = iterationDepth;
  const Move move = moveList[1][index];
  // 1.
  currentRootMove = index;
  pressureCount = 0;
  evalScore = rootBalance + rootBonus[index];
  // 2.
  if (depth > 2) showCurrentMove(index);
  reportCurrentRootMove();
  // 3.
  if (magnitude(rootScore[index]) >= MATE_THRESHOLD) return;
  // 4.
  evalScore += rootTermsBeforeMove(move);
  const int32_t quietMoves = move.orderClass == CLASS_QUIET ? 1 : 0;
  // 5.
  MoveUndo undo;
  makeSearchMove(move, 2, undo);
  evalScore += rootTermsAfterMove(move, undo.moving);
  // 6.
  generateMoves(other, 2);
  const int32_t replies = moveCount[2];
  if (replies == COUNT_STALEMATE) evalScore = 0;
  if (replies == COUNT_CHECKMATE) evalScore = white ? ROOT_MATE_VALUE : -ROOT_MATE_VALUE;
  // 7.
  savedRootScore = rootScore[index];
  const int32_t extensions = replies == 2 ? 1 : 0;
  // 8.
  if (depth == 1 || replies < 1)
    rootScore[index] = replies >= 1 ? quiescence(other, 2) : evalScore;
  else
    rootScore[index] = searchPly(other, 2, extensions, quietMoves);
  // 9.
  if (stopSearch)
    rootScore[index] = savedRootScore;
  else if (magnitude(rootScore[index]) < MATE_THRESHOLD)
    rootScore[index] += white ? pressureCount : -pressureCount;
  // 10.
  const int32_t value = rootScore[index];
  if (better(white, value, best)) {
    best = value;
    const int32_t margin = BEST_MARGIN_BASE / depth + BEST_MARGIN_FIXED;
    plyBest[1] = white ? best - margin : best + margin;
    reportNewBest();
    if (showThinking) showNewBest(white, index);
  }
  if (rootLines > 1) plyBest[1] = linesBound(white, index, depth);
  // 11.
  unmakeSearchMove(move, undo);
  // 12. (With several lines the iteration is completed first, so that the
  //     other lines have their values; its end stops the search at the mate.)
  if (rootLines == 1 && (white ? value > MATE_THRESHOLD : value < -MATE_THRESHOLD)) searchDone = true;
}

// Step 10 of thinkMove: the final display.
void showFinal(int32_t rootCount, int32_t chosenIndex, const Move& chosen, int32_t score) {
  erase(BEST_LINE_TEXT, bestLineText);
  erase(SCORE_TEXT, scoreText);
  bestLineText.clear();
  appendMove(bestLineText, chosen);
  erase(NODES_TEXT, nodesText);
  nodesText.clear();
  nodesText.appendInt(static_cast<int64_t>(nodeHundreds) * UNITS_PER_HUNDRED + nodeUnits).append(" nodes");
  // The chosen move's reply; a move whose replies were never searched has none.
  const Move reply = chosenIndex >= 1 ? expectedReply[chosenIndex] : Move{};
  replyText.clear();
  if (!isNoMove(reply)) appendMove(replyText, reply);
  if (showThinking) show(NODES_TEXT, nodesText);
  if (showThinking) {
    if (moveCount[2] >= 1 && !analysisMode && !isNoMove(reply)) {
      bestLineText.clear();
      bestLineText.append("..").append(replyText.c_str());
    }
    if (rootCount < 1) bestLineText.set(" ");
    show(BEST_LINE_TEXT, bestLineText);
  }
  // The final score.
  setFinalScoreText(score);
  if (showThinking) {
    if (rootCount < 1) scoreText.set(" ");
    show(SCORE_TEXT, scoreText);
  }
  // The end.
  erase(CURRENT_MOVE_TEXT, currentMoveText);
}

}  // namespace

void forgetSearchMemory() {
  for (int32_t ply = 0; ply <= MAX_LIST_PLY; ++ply) killerFirst[ply] = killerSecond[ply] = Move{};
  for (Move& reply : expectedReply) reply = Move{};
  lastSearchPly = 0;
}

void readClock(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  GetTimeOfDay(hours, minutes, seconds, hundredths);
}

namespace {

// The clock and the keys as a generation's poll reads them: with the
// platform's turn (searchTick) or without it (searchTickWithoutTurn).
template <bool TURN>
void pollClock(uint16_t (&clock)[4]) {
  if constexpr (TURN) readClock(clock[0], clock[1], clock[2], clock[3]);
  else GetTimeOfDayWithoutTurn(clock[0], clock[1], clock[2], clock[3]);
}
template <bool TURN>
bool pollKeyPressed() {
  if constexpr (TURN) return KeyPressed();
  return KeyPressedWithoutTurn();
}
template <bool TURN>
int pollKey() {
  if constexpr (TURN) return ReadKey();
  return ReadWaitingKey();
}

// Steps: 1. count the generation (outside a search nothing else happens);
// 2. the node display every 2500 generations; 3. every 500 generations the
// clock (3.1), the time and generation limits (3.2) and one key (3.3).
template <bool TURN>
void countGeneration() {
  // 1. A generation that may give the platform its turn gives any that an
  //    earlier poll without one found due.
  if constexpr (TURN) TakeDueTurn();
  if (++nodeUnits < UNITS_PER_HUNDRED) return;
  nodeUnits = 0;
  ++nodeHundreds;
  if (!searchRunning) return;
  // 2.
  if (nodeHundreds % NODE_DISPLAY_HUNDREDS == 0) showNodes();
  // 3.
  if (nodeHundreds % CLOCK_POLL_HUNDREDS != 0) return;
  // 3.1 Only seconds and hundredths count; a minute boundary adds 60 seconds.
  uint16_t now[4];
  pollClock<TURN>(now);
  int32_t nowSeconds = now[2];
  if (nowSeconds < clockPrevious[2]) nowSeconds += SECONDS_PER_MINUTE;
  elapsedHundredths += (nowSeconds * HUNDREDTHS_PER_SECOND + now[3]) -
                       (clockPrevious[2] * HUNDREDTHS_PER_SECOND + clockPrevious[3]);
  pollClock<TURN>(clockPrevious);
  // 3.2 Time, and the generation limit, stop the search from the second
  // iteration on; in analysis mode the clock never stops it (a key stop that
  // an earlier poll made stays in force).
  const int64_t nodes = static_cast<int64_t>(nodeHundreds) * UNITS_PER_HUNDRED + nodeUnits;
  if (iterationDepth > 1 && !analysisMode) {
    if (elapsedHundredths >= timeLimit) stopSearch = true;
    if (searchNodeLimit > 0 && nodes >= searchNodeLimit) stopSearch = true;
  }
  // 3.3 One character per poll: the space bar stops, in analysis mode any key
  // (a press counts as the space bar only on the "move now" prompt).
  if (pollKeyPressed<TURN>()) {
    lastKey = searchKeyOf(pollKey<TURN>());
    if (analysisMode || lastKey == KEY_SPACE) stopSearch = true;
  }
}

}  // namespace

void searchTick() { countGeneration<true>(); }
void searchTickWithoutTurn() { countGeneration<false>(); }

// Steps:
//   1. the node counters and the clock start;
//   2. the last score and best line are erased;
//   3. the search-start values (material, king squares, balance);
//   4. the root moves (those the front end allows);
//   5. fresh values, random offsets and no expected replies;
//   6. the search flags and the last key cleared, the killers realigned to
//      the game;
//   7. iterative deepening: each root move in turn (searchRootMove), until
//      the time, a key, a limit, a mate or the last depth ends it;
//   8. after the last root move of an iteration: the list sorted, the
//      leaders boosted, the next depth;
//   9. the move to play: the first in list order with the best value;
//  10. the final display (showFinal).
void thinkMove(int32_t side, Move& move, int32_t& score, int32_t limit) {
  KALTO_CHECK_ONLY(const PositionImage onEntry = positionImage();)
  const bool white = side == WHITE_SIDE;
  // 1.
  nodeHundreds = 0;
  nodeUnits = 0;
  readClock(clockPrevious[0], clockPrevious[1], clockPrevious[2], clockPrevious[3]);
  elapsedHundredths = 0;
  timeLimit = limit == 0 ? DEFAULT_LIMIT : limit;
  searchRunning = true;
  // 2.
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  erase(SCORE_TEXT, scoreText);
  erase(BEST_LINE_TEXT, bestLineText);
  // 3.
  computeSearchStart();
  KALTO_CHECK_ONLY(noteSearchStart();)
  // 4.
  generateMoves(side, 1);
  limitRootMoves();
  const int32_t n = moveCount[1];
  rootCountText.clear();
  rootCountText.appendInt(n);
  // 5.
  for (int32_t i = 1; i <= n; ++i) {
    rootScore[i] = 0;
    rootBonus[i] = randomRootBonus();
    expectedReply[i] = Move{};
  }
  // 6.
  searchDone = false;
  stopSearch = false;
  // A search that ends without reading a key must not leave the caller the
  // key of an earlier search (the analysis reads a press again from it).
  lastKey = NO_SEARCH_KEY;
  realignKillers();  // openingPhase is a search-start value (step 3)
  // 7.
  if (n >= 1) {
    iterationDepth = 1;
    int32_t index = 1;
    int32_t best = worst(white);
    plyBest[1] = best;
    while (!searchDone) {
      searchRootMove(side, index, best);
      ++index;
      if (index > n) {
        // 8. Boosting the leaders lets a move that stays on top keep gaining.
        sortRootMoves(white, n);
        if (n > 2)
          for (int32_t place = 1; place <= BOOSTED_PLACES; ++place) rootBonus[place] += white ? BOOST[place] : -BOOST[place];
        reportIterationEnd();
        if (searchDepthLimit > 0 && iterationDepth >= searchDepthLimit) searchDone = true;
        ++iterationDepth;
        best = worst(white);
        plyBest[1] = best;
        if (iterationDepth > EDITION_MAX_ITERATION_DEPTH || magnitude(rootScore[1]) > MATE_THRESHOLD) searchDone = true;
        index = 1;
      }
      if (stopSearch) searchDone = true;
      if (n == 1 && iterationDepth > 2 && !analysisMode) searchDone = true;
    }
  }
  // 9.
  int32_t chosenIndex = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (chosenIndex == 0 || better(white, rootScore[i], rootScore[chosenIndex])) chosenIndex = i;
  move = chosenIndex > 0 ? moveList[1][chosenIndex] : Move{};
  score = chosenIndex > 0 ? (white ? rootScore[chosenIndex] : -rootScore[chosenIndex]) : 0;
  // 10.
  showFinal(n, chosenIndex, move, score);
  searchRunning = false;
  KALTO_CHECK_ONLY(forgetSearchStart();)
  KALTO_CHECK(sameImage(onEntry, positionImage()));
  reportSearchEnd();
}
