// The classic engine: root search with its positional terms, the main
// search, the capture search and the forced-mate search, the node count and
// the clock watch. All scores are signed 16-bit from White's point of view;
// they are computed in 32 bits and stored back, so nothing wraps in between.
#include "classic/engine/search.h"

#include "classic/engine/matesolver.h"
#include "classic/engine/searchhooks.h"
#include "engine/movegen.h"
#include "engine/rootmoves.h"
#include "engine/screenmap.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/random.h"

PieceCode lastPieceMoved[2];                // [side]: signed code of that colour's last moved piece, 0 at a new game

KALTO_PER_THREAD int16_t evalScore;         // running score of the line being searched
int16_t whiteMaterial, blackMaterial;       // at search start, kings 0
int16_t rootBalance;                        // whiteMaterial - blackMaterial
int16_t whitePawnsOnFile[9];                // files 1..8 at search start
int16_t blackPawnsOnFile[9];
int16_t pieceCount;                         // queens, rooks, bishops, knights of both colours at search start
int16_t rootScore[MAX_MOVES_PER_PLY + 1];   // root moves 1..n, kept and sorted with them across iterations
int16_t rootBest;                           // best root score of the current iteration, mover's sense
int16_t plyBest[MAX_TABLE_PLY + 1];         // plies 2..29: best value so far in the current line
int32_t currentRootMove = 0;                // the root move being searched: 1..n, 0 outside a search
int16_t forcingLimit;                       // 3, 5 .. 21; 23 ends the forcing stage
int16_t depthBound = FULL_DEPTH_BOUND;      // 28, 27 mate-only, 2N - 3 after our own mate in N
int16_t margin;                             // 120, 180, or 500 below depth 3
int16_t captureLimit;                       // 24
int32_t nodeBudget;                         // 20000, or 1500 x seconds below 12 seconds
int32_t searchDepthLimit;                   // 0 = none
bool rootRandomness = true;                 // the root's Random(3) - 1

namespace {

// Values and limits.
constexpr int32_t ROOT_VALUE[PAWN + 1] = {0, 0, 900, 500, 300, 300, 100};  // by kind; king 0
constexpr int32_t TREE_VALUE[PAWN + 1] = {0, 0, 890, 490, 290, 290, 90};
constexpr int32_t ROOT_PROMOTION = 800;
constexpr int32_t TREE_PROMOTION = 780;
constexpr int32_t EN_PASSANT_VALUE = 100;
constexpr int32_t TREE_CASTLING = 40;
constexpr int32_t TREE_PAWN_FILE = 30;
constexpr int32_t ROOT_SHIFT = 45;          // every root score moves against the mover per iteration
constexpr int32_t FIRST_FORCING_LIMIT = 3;
constexpr int32_t LAST_FORCING_LIMIT = 21;  // above this the forcing stage is over
constexpr int16_t FORCING_DONE = 23;
constexpr int32_t CAPTURE_LIMIT = 24;
constexpr int32_t WIDE_ROOT = 14;           // more root moves than this: the narrow margin
constexpr int16_t NARROW_MARGIN = 120;
constexpr int16_t WIDE_MARGIN = 180;
constexpr int16_t SHALLOW_MARGIN = 500;
constexpr int32_t SHALLOW_DEPTH = 3;        // the shallow margin below this depth
constexpr int32_t BUDGET_PER_SECOND = 1500;
constexpr int32_t FULL_BUDGET = 20000;
constexpr int32_t FULL_BUDGET_SECONDS = 12;
constexpr int32_t OPENING_PLIES = 32;       // the opening terms apply below this ply counter
constexpr int32_t FRESH_START_PLIES = 2;    // depthBound returns to 28 below this ply counter
constexpr int32_t CAPTURE_SORT_PLIES = 3;   // the capture search sorts up to iterationDepth + 2
constexpr int32_t FEW_PIECES = 3;           // below this pieceCount pawn captures join the capture search
constexpr int8_t VICTIM_KNIGHT_OR_BETTER = 6;  // classes below: captures of Q, R, B, N and promotions
constexpr int8_t VICTIM_ANY_CAPTURE = 7;       // classes below: every capture and promotion
constexpr int32_t LAST_LIST_PLY = MAX_LIST_PLY;  // no line generates beyond this ply
#if defined(KALTO_SOLVER_THREADS)
constexpr int32_t FIRST_PARALLEL_DEPTH = 5;      // mate-only iterations from this depth on use solver threads
#endif



inline int32_t distance(int32_t a, int32_t b) { return a < b ? b - a : a - b; }
inline bool better(bool white, int32_t value, int32_t than) { return white ? value > than : value < than; }
inline int16_t worst(bool white) { return white ? -SCORE_INFINITY : SCORE_INFINITY; }
inline bool isMate(int32_t value) { return value > MATE_THRESHOLD || value < -MATE_THRESHOLD; }
inline bool isCertainMateFor(bool white, int32_t value) { return white ? value > CERTAIN_MATE : value < -CERTAIN_MATE; }
inline int16_t score16(int32_t value) { return static_cast<int16_t>(value); }
inline void addScore(int32_t amount) { evalScore = score16(evalScore + amount); }
// The mate score of a move made at ply inside the search.
inline int16_t treeMateScore(bool whiteMoved, int32_t ply) {
  return score16(whiteMoved ? ROOT_MATE_SCORE + 1 - ply : ply - ROOT_MATE_SCORE - 1);
}

void appendMove(FixedText& text, const Move& move) {
  char chars[5];
  moveText(move, chars);
  text.append(chars);
}



// Exchanges the root moves i and j with their scores.
void swapRootMoves(int32_t i, int32_t j) {
  const Move move = moveList[1][i];
  moveList[1][i] = moveList[1][j];
  moveList[1][j] = move;
  const int16_t score = rootScore[i];
  rootScore[i] = rootScore[j];
  rootScore[j] = score;
}

// The root table best first for the mover, by exchanges (not stable).
void sortRootMoves(bool white, int32_t n) {
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i + 1; j <= n; ++j)
      if (better(white, rootScore[j], rootScore[i])) swapRootMoves(i, j);
}

// The ply's moves by victim class, smallest first, in the order of the
// exchange sort "for j < k: exchange j and k when k's class is smaller"
// (not stable; the order of equal classes is that sort's). Pass j of that
// sort carries a running smallest move along j + 1 .. n: each strictly
// smaller move it meets takes the running one's place in the list. Once
// the running move has the smallest class left in j .. n nothing more is
// exchanged, so the pass stops there, a pass whose first move already has
// it is skipped, and once the moves left are all of one class the sort is
// done: with most moves quiet (class 7) the work is about one scan per
// capture instead of n * n / 2 comparisons.
// A class outside 0..7, which the generator never writes, gets the plain
// exchange sort.
void sortByVictim(int32_t ply) {
  constexpr int32_t CLASSES = VICTIM_NONE + 1;
  Move* list = moveList[ply];
  const int32_t n = moveCount[ply];
  if (n < 2) return;
  // 1. How many moves of each class are in j .. n (j = 1 here).
  int32_t left[CLASSES] = {};
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t victim = list[i].orderClass;
    if (victim < 0 || victim >= CLASSES) {
      for (int32_t j = 1; j < n; ++j)
        for (int32_t k = j + 1; k <= n; ++k)
          if (list[k].orderClass < list[j].orderClass) {
            const Move held = list[j];
            list[j] = list[k];
            list[k] = held;
          }
      return;
    }
    ++left[victim];
  }
  // 2. The passes, each until its running move has the smallest class left;
  //    none once the moves left are all of one class.
  int32_t smallest = 0;
  for (int32_t j = 1; j < n; ++j) {
    while (left[smallest] == 0) ++smallest;
    if (left[smallest] == n - j + 1) break;
    if (list[j].orderClass != smallest) {
      Move running = list[j];
      for (int32_t k = j + 1; k <= n; ++k) {
        if (list[k].orderClass >= running.orderClass) continue;
        const Move smaller = list[k];
        list[k] = running;
        running = smaller;
        if (running.orderClass == smallest) break;
      }
      list[j] = running;
    }
    --left[list[j].orderClass];
  }
}

// The tree's value terms of a move, from the board before it (captures,
// promotion, en passant and, when pawnFiles, the pawn-file terms), with the
// sign of the piece colours involved.
int32_t treeTerms(const Move& move, bool white, bool pawnFiles) {
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  const PieceCode piece = boardAt(ff, fr);
  const PieceCode victim = boardAt(tf, tr);
  const int32_t sign = white ? 1 : -1;
  int32_t terms = 0;
  if (isPieceCode(victim) && victim != EMPTY) terms += sign * TREE_VALUE[kindOf(victim)];
  if (kindOf(piece) != PAWN) return terms;
  if (tr == (white ? 8 : 1)) terms += sign * TREE_PROMOTION;
  if (tf != ff) {
    if (victim == EMPTY) terms += sign * EN_PASSANT_VALUE;
    if (pawnFiles) {
      const PieceCode ownPawn = white ? PAWN : -PAWN;
      if (boardAt(tf, fr) == ownPawn) terms -= sign * TREE_PAWN_FILE;
      if (boardAt(ff, fr + 1) == ownPawn) terms += sign * TREE_PAWN_FILE;
      if (boardAt(ff, fr - 1) == ownPawn) terms += sign * TREE_PAWN_FILE;
    }
  }
  return terms;
}

// Adds the replies' count at ply to the running score (mobility): plus when
// White replies, minus when Black does; no legal reply leaves it to the caller.
void addMobility(bool whiteReplies, int32_t ply) {
  const int32_t count = moveCount[ply];
  addScore(whiteReplies ? count : -count);
}

// After a move at ply: the replies at ply + 1 decide checkmate and stalemate.
void scoreTerminal(bool whiteMoved, int32_t ply) {
  if (moveCount[ply + 1] == COUNT_STALEMATE) evalScore = 0;
  if (moveCount[ply + 1] == COUNT_CHECKMATE) evalScore = treeMateScore(whiteMoved, ply);
}

// Cut-off test of mainSearch and captureSearch; otherwise best is kept in
// the ply's plyBest. True when the loop must end.
bool cutOff(bool white, int32_t ply, int16_t best) {
  if (white) {
    if (ply > 2 && best >= plyBest[ply - 1]) return true;
    if (ply == 2 && best > rootBest + margin) return true;
    if (best > MATE_THRESHOLD) return true;
  } else {
    if (ply > 2 && best <= plyBest[ply - 1]) return true;
    if (ply == 2 && best < rootBest - margin) return true;
    if (best < -MATE_THRESHOLD) return true;
  }
  if (better(white, best, plyBest[ply])) plyBest[ply] = best;
  return false;
}

// forcedMateSearch's leaf rule below the main search's depth: true when a
// move at ply whose replier has `replies` moves ends the line.
bool forcedLeaf(int32_t ply, int32_t replies) {
  const int32_t s = iterationDepth;
  const bool several = replies > 1;
  if (s <= 1) return ply == forcingLimit || (ply % 2 == 1 && several);
  if (s <= 3) return ply == s + 2;
  if (s == 4) return ply == s + 4 || (ply == s + 2 && several);
  return ply == s + 6 || ((ply == s + 4 || ply == s + 2) && several);
}

// The score text of a finished search: mates in words, else pawns.
void setFinalScoreText(int32_t score) {
  scoreText.clear();
  if (score == ROOT_MATE_SCORE)
    scoreText.append("MATE!");
  else if (score > CERTAIN_MATE)
    scoreText.append("Mate").appendInt((ROOT_MATE_SCORE + 2 - score) / 2);
  else if (score < -CERTAIN_MATE)
    scoreText.append("Oh, no!");
  else
    formatHundredths(scoreText, score);
}

// Step 2 of a complete iteration: the best line and score of the first root move.
void showIteration(bool white) {
  eraseScreenText(BEST_LINE_TEXT, bestLineText.c_str());
  eraseScreenText(SCORE_TEXT, scoreText.c_str());
  bestLineText.clear();
  appendMove(bestLineText, moveList[1][1]);
  bestLineText.append(' ').appendInt(iterationDepth);
  scoreText.clear();
  formatHundredths(scoreText, white ? rootScore[1] : -rootScore[1]);
  showScreenText(BEST_LINE_TEXT, bestLineText.c_str());
  showScreenText(SCORE_TEXT, scoreText.c_str());
}

// One root move: its terms, the move made and the replies generated at ply
// 2 with the mobility term; returns d and leaves the move made.
int16_t makeRootMove(const Move& move, bool white, TreeUndo& undo, int32_t random) {
  evalScore = score16(rootBalance + random + rootMoveTerms(move, white));
  makeTreeMove(move, 2, undo);
  generateMoves(white ? BLACK_SIDE : WHITE_SIDE, 2);
  addMobility(!white, 2);
  if (moveCount[2] == COUNT_STALEMATE) evalScore = 0;
  if (moveCount[2] == COUNT_CHECKMATE) evalScore = white ? ROOT_MATE_SCORE : -ROOT_MATE_SCORE;
  return evalScore;
}

// The new score of root move index in the current iteration: 1. its terms,
// the move made and the replies (d); 2. the search below it (mate-only: the
// minimax of mates, announced when it mates); 3. at depth 1 the forcing
// stage. The move is made and unmade here.
int16_t searchRootMove(int32_t index, bool white) {
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  const Move move = moveList[1][index];
  const int32_t random = rootRandomTerm();
  if (mateOnly) {
    // 1. and 2. Mate-only: a minimax that sees only mates and stalemates.
    const int16_t score = solveRootMove(move, white, random);
    // An interrupted minimax has not seen every defence: its mate is no proof
    // and is not announced (the move keeps its old score).
    if (!stopSearch && (white ? score > MATE_THRESHOLD : score < -MATE_THRESHOLD))
      announceMate(move, (iterationDepth + 1) / 2);
    return score;
  }
  // 1.
  TreeUndo undo;
  const int16_t d = makeRootMove(move, white, undo, random);
  const int32_t replies = moveCount[2];
  int16_t score = d;
  // 2.
  if (iterationDepth >= 2 && replies >= 1) score = mainSearch(other, 2);
  // 3. The forcing stage looks for mates along forced lines only.
  if (iterationDepth == 1 && replies >= 1) {
    if (replies == 1) {
      score = forcedMateSearch(other, 2);
      if (stopSearch) {
        score = 0;
        stopSearch = false;
      }
    }
    if (searchNodes() > nodeBudget && depthBound == FULL_DEPTH_BOUND) forcingLimit = FORCING_DONE;
    if (!isMate(score)) score = d;
  }
  unmakeTreeMove(move, undo);
  return score;
}

// Steps 3 and 4 of a complete iteration: false when the search ends here.
bool nextDepth(int32_t n) {
  if (isMate(rootScore[1]) || (n >= 2 && isMate(rootScore[2]))) return false;
  int32_t next = iterationDepth;
  if (iterationDepth == 0) {
    next = 1;
  } else if (iterationDepth == 1) {
    if (forcingLimit >= LAST_FORCING_LIMIT)
      next = mateOnly ? 3 : 2;
    else
      forcingLimit = score16(forcingLimit + 2);
  } else {
    next = iterationDepth + (depthBound < FULL_DEPTH_BOUND ? 2 : 1);
  }
  if (next > EDITION_MAX_ITERATION_DEPTH) return false;
  if (searchDepthLimit > 0 && next > searchDepthLimit) return false;
  iterationDepth = score16(next);
  return true;
}

}  // namespace

int16_t solveRootMove(const Move& move, bool white, int32_t random) {
  // The generator follows the board through the tree's moves instead of
  // reading its 64 bytes at every generation.
  bitboardFollowBoard();
  TreeUndo undo;
  const int16_t d = makeRootMove(move, white, undo, random);
  int16_t score = d;
  if (iterationDepth >= 2 && moveCount[2] >= 1) score = mateSearch(white ? BLACK_SIDE : WHITE_SIDE, 2, d);
  unmakeTreeMove(move, undo);
  bitboardStopFollowing();
  return score;
}

int32_t rootRandomTerm() { return rootRandomness ? Random(3) - 1 : 0; }


void scanRootBoard() {
  int32_t white = 0, black = 0, pieces = 0;
  for (int32_t file = 0; file <= 8; ++file) whitePawnsOnFile[file] = blackPawnsOnFile[file] = 0;
  for (int32_t rank = 1; rank <= 8; ++rank) {
    for (int32_t file = 1; file <= 8; ++file) {
      const PieceCode piece = boardAt(file, rank);
      if (!isPieceCode(piece) || piece == EMPTY) continue;
      const int32_t kind = kindOf(piece);
      if (piece > 0) white += ROOT_VALUE[kind]; else black += ROOT_VALUE[kind];
      if (kind == PAWN) ++(piece > 0 ? whitePawnsOnFile : blackPawnsOnFile)[file];
      if (kind >= QUEEN && kind <= KNIGHT) ++pieces;
    }
  }
  refreshKingSquares();
  whiteMaterial = score16(white);
  blackMaterial = score16(black);
  rootBalance = score16(white - black);
  pieceCount = score16(pieces);
}

int32_t rootMoveTerms(const Move& move, bool white) {
  // Terms, in White's numbers (Black's are the same tests on mirrored ranks,
  // negated at the end): 1. the last piece moved again; 2. king walks;
  // 3. knights; 4. the opening; 5. pieces near the enemy king; 6. the king's
  // first move; 7. capture; 8. promotion; 9. en passant; 10. castling;
  // 11. pawn files; 12. passed pawns.
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  const PieceCode piece = boardAt(ff, fr);
  const int32_t kind = kindOf(piece);
  const int32_t side = white ? WHITE_SIDE : BLACK_SIDE;
  // Ranks as White sees them, so one set of tests serves both colours.
  const int32_t rf = white ? fr : 9 - fr;
  const int32_t rt = white ? tr : 9 - tr;
  const int32_t enemyKingFile = white ? position.blackKingFile : position.whiteKingFile;
  const int32_t enemyKingRank = white ? position.blackKingRank : position.whiteKingRank;
  const int32_t ownMaterial = white ? whiteMaterial : blackMaterial;
  const int32_t enemyMaterial = white ? blackMaterial : whiteMaterial;
  const int16_t* ownPawns = white ? whitePawnsOnFile : blackPawnsOnFile;
  const int16_t* enemyPawns = white ? blackPawnsOnFile : whitePawnsOnFile;
  int32_t terms = 0;
  // 1. The piece that made the colour's last move.
  if (piece == lastPieceMoved[side]) terms -= 20;
  // 2. King: walk toward a bare king, or to the centre in the ending.
  if (kind == KING) {
    if (enemyMaterial == 0) {
      if (distance(tf, enemyKingFile) < distance(ff, enemyKingFile)) terms += 5;
      if (distance(tr, enemyKingRank) < distance(fr, enemyKingRank)) terms += 5;
      if (distance(tf, enemyKingFile) > distance(ff, enemyKingFile)) terms -= 5;
      if (distance(tr, enemyKingRank) > distance(fr, enemyKingRank)) terms -= 5;
    } else if (ownMaterial < 400 || enemyMaterial < 1400) {
      // The same numbers for files and for ranks, not mirrored for Black.
      const int32_t from[2] = {ff, fr}, to[2] = {tf, tr};
      for (int32_t axis = 0; axis < 2; ++axis) {
        const int32_t a = from[axis], b = to[axis];
        if ((a == 8 && b == 7) || (a == 1 && b == 2)) terms += 5;
        if ((a == 7 && b == 6) || (a == 2 && b == 3)) terms += 4;
        if ((a == 6 && b == 7) || (a == 3 && b == 2)) terms -= 5;
        if ((a == 7 && b == 8) || (a == 2 && b == 1)) terms -= 6;
      }
    }
  }
  // 3. Knight: off the rim and the back rank.
  if (kind == KNIGHT) {
    if (ff == 1 || ff == 8 || rf == 1) terms += 11;
    if (tf == 1 || tf == 8 || rt < 3) terms -= 5;
  }
  // 4. The opening.
  if (position.plyCounter < OPENING_PLIES) {
    if (kind == BISHOP && rf == 1 && rt == 4) terms += 8;
    if (kind == QUEEN) terms -= 16;
    if (kind == ROOK) terms -= 15;
    if (kind == PAWN) {
      const int32_t backRank = white ? 1 : 8;
      const PieceCode ownBishop = white ? BISHOP : -BISHOP;
      if (rf == 2 && (ff == 4 || ff == 5)) terms += 12;
      if (tf == 5 && rt == 3 && boardAt(3, backRank) == ownBishop) terms -= 22;
      if (tf == 4 && rt == 3 && boardAt(6, backRank) == ownBishop) terms -= 22;
      if (tf == 1 || tf == 2 || tf == 7 || tf == 8) terms -= 6;
    }
  }
  // 5. Pieces near the enemy king.
  if (kind == QUEEN || kind == BISHOP || kind == KNIGHT)
    terms -= distance(tf, enemyKingFile) + distance(tr, enemyKingRank);
  // 6. The king leaving its castling rights behind.
  if (kind == KING && (white ? position.whiteKingMoved : position.blackKingMoved) == 0) terms -= 25;
  // 7. Capture.
  const PieceCode victim = boardAt(tf, tr);
  if (isPieceCode(victim) && victim != EMPTY) terms += ROOT_VALUE[kindOf(victim)];
  // 8. Promotion.
  if (kind == PAWN && rt == 8) terms += ROOT_PROMOTION;
  // 9. En passant.
  if (kind == PAWN && tf != ff && victim == EMPTY) terms += EN_PASSANT_VALUE;
  // 10. Castling, judged by the pawns in front of the king's new wing.
  if (kind == KING && tf - ff == 2) {
    terms += 70;
    if (ownPawns[7] == 0) terms -= 100;
    if (ownPawns[8] == 0) terms -= 70;
  } else if (kind == KING && ff - tf == 2) {
    terms += 70;
    if (ownPawns[3] == 0) terms -= 100;
    if (ownPawns[2] == 0) terms -= 70;
    if (ownPawns[1] == 0) terms -= 70;
  }
  // 11. A pawn changing file: doubling, or undoubling.
  if (kind == PAWN && tf != ff) {
    if (ownPawns[tf] != 0) terms -= 35;
    if (ownPawns[ff] >= 2) terms += 35;
  }
  // 12. Passed pawns (Black's is not the mirror of White's: 3 x rank - 32).
  if (kind == PAWN) {
    bool passed = enemyPawns[tf] == 0;
    if (tf > 1 && enemyPawns[tf - 1] != 0) passed = false;
    if (tf < 8 && enemyPawns[tf + 1] != 0) passed = false;
    if (passed) terms += white ? 3 * tr + 5 : 32 - 3 * tr;
  }
  return white ? terms : -terms;
}

int16_t mainSearch(int32_t side, int32_t ply) {
  // 1. The mover starts from its worst; 2. moves by victim class; 3. each
  // move's tree terms, the move made, the replies counted; 4. its value:
  // deeper, or at the last ply the forced lines and the captures; 5. unmade;
  // 6. the cut-offs against the parent's bound and rootBest.
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  // 1.
  int16_t best = worst(white);
  plyBest[ply] = best;
  // 2.
  sortByVictim(ply);
  const int32_t n = moveCount[ply];
  for (int32_t i = 1; i <= n; ++i) {
    const Move move = moveList[ply][i];
    // 3. The move's terms, the move made, the replies and their count.
    const int16_t saved = evalScore;
    addScore(treeTerms(move, white, true));
    TreeUndo undo;
    makeTreeMove(move, ply + 1, undo);
    if (undo.rookFromFile != 0) addScore(white ? TREE_CASTLING : -TREE_CASTLING);
    generateMoves(other, ply + 1);
    const int32_t replies = moveCount[ply + 1];
    addMobility(!white, ply + 1);
    scoreTerminal(white, ply);
    // 4. Deeper, or a leaf extended along forced lines and captures.
    int16_t value = evalScore;
    if (ply != iterationDepth && replies >= 1) value = mainSearch(other, ply + 1);
    if (ply == iterationDepth && replies >= 1 && ply < depthBound) {
      const int16_t remembered = value;
      if (replies == 1) value = forcedMateSearch(other, ply + 1);
      if (!isMate(value)) {
        value = remembered;
        if (depthBound == FULL_DEPTH_BOUND) value = captureSearch(other, ply + 1);
      }
    }
    // 5.
    unmakeTreeMove(move, undo);
    evalScore = saved;
    if (better(white, value, best)) best = value;
    // 6.
    if (cutOff(white, ply, best) || stopSearch) break;
  }
  return best;
}

int16_t captureSearch(int32_t side, int32_t ply) {
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  plyBest[ply] = worst(white);
  int16_t best = evalScore;  // the mover may decline to capture
  if (ply < iterationDepth + CAPTURE_SORT_PLIES) sortByVictim(ply);
  const int8_t classLimit = pieceCount < FEW_PIECES ? VICTIM_ANY_CAPTURE : VICTIM_KNIGHT_OR_BETTER;
  const int32_t n = moveCount[ply];
  for (int32_t i = 1; i <= n; ++i) {
    const Move move = moveList[ply][i];
    if (move.orderClass >= classLimit) continue;
    const int16_t saved = evalScore;
    addScore(treeTerms(move, white, false));
    TreeUndo undo;
    makeTreeMove(move, ply + 1, undo);
    generateMoves(other, ply + 1);
    const int32_t replies = moveCount[ply + 1];
    addMobility(!white, ply + 1);  // a mate or stalemate counts as -1 or -2 here
    int16_t value = evalScore;
    if (replies >= 1 && ply != captureLimit && ply + 1 < LAST_LIST_PLY) value = captureSearch(other, ply + 1);
    unmakeTreeMove(move, undo);
    evalScore = saved;
    if (better(white, value, best)) best = value;
    if (cutOff(white, ply, best) || stopSearch) break;
  }
  return best;
}

int16_t forcedMateSearch(int32_t side, int32_t ply) {
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  int16_t best = worst(white);
  const int32_t n = moveCount[ply];
  for (int32_t i = 1; i <= n; ++i) {
    const Move move = moveList[ply][i];
    const int16_t saved = evalScore;
    TreeUndo undo;
    makeTreeMove(move, ply + 1, undo);
    generateMoves(other, ply + 1);
    const int32_t replies = moveCount[ply + 1];
    scoreTerminal(white, ply);
    // A line never generates beyond the last list ply, whatever the bounds.
    const bool leaf = replies < 1 || ply == depthBound || forcedLeaf(ply, replies) || ply + 1 >= LAST_LIST_PLY;
    const int16_t value = leaf ? evalScore : forcedMateSearch(other, ply + 1);
    unmakeTreeMove(move, undo);
    evalScore = saved;
    if (better(white, value, best)) best = value;
    if (isCertainMateFor(white, best) || stopSearch) break;
  }
  return best;
}

void rootSearch(int32_t side, int32_t seconds, Move& move, int32_t& score) {
  const bool white = side == WHITE_SIDE;
  // Steps:
  //  1. counters, depth bound, node budget, clock and time limit;
  //  2. " Wait" in place of "Your" / "move";
  //  3. the board scan; 4. the root moves;
  //  5. the iterations, each visiting the root moves in table order;
  //  6. the choice and the final texts.
  // 1.
  nodeThousands = 0;
  nodeUnits = 0;
  ++solverSearchNumber;
  if (position.plyCounter < FRESH_START_PLIES) depthBound = FULL_DEPTH_BOUND;
  nodeBudget = seconds < FULL_BUDGET_SECONDS ? BUDGET_PER_SECOND * seconds : FULL_BUDGET;
  startSearchClock();
  timeLimitSeconds = seconds;
  if (mateOnly) {
    depthBound = MATE_ONLY_DEPTH_BOUND;
    timeLimitSeconds = MATE_ONLY_SECONDS;
  }
  searchRunning = true;
  // 2.
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  eraseScreenText(SCORE_TEXT, scoreText.c_str());
  drawYourMoveText(BLACK);
  showScreenText(WAIT_TEXT);
  // 3.
  scanRootBoard();
  // 4.
  generateMoves(side, 1);
  limitRootMoves();
  const int32_t n = moveCount[1];
  for (int32_t i = 0; i <= MAX_MOVES_PER_PLY; ++i) rootScore[i] = 0;
  stopSearch = false;
  iterationDepth = mateOnly ? 1 : 0;
  forcingLimit = mateOnly ? LAST_FORCING_LIMIT : FIRST_FORCING_LIMIT;
  captureLimit = CAPTURE_LIMIT;
  // 5.
  bool searching = n >= 1;
  while (searching) {
    // 5.1 Every score moves against the mover; a fresh best.
    for (int32_t i = 1; i <= n; ++i) rootScore[i] = score16(rootScore[i] + (white ? -ROOT_SHIFT : ROOT_SHIFT));
    rootBest = worst(white);
    if (mateOnly) sizeSolverMemory(searchNodes());
    bool complete = true;
#if defined(KALTO_SOLVER_THREADS)
    // Mate-only iterations below the root on several threads; their results
    // are taken in table order, as this loop would make them. The shallow
    // ones take less time than starting the threads.
    if (mateOnly && solverThreads > 1 && iterationDepth >= FIRST_PARALLEL_DEPTH && n > 1 && searchNodeLimit == 0) {
      if (!searchRootMovesInParallel(white, n)) break;
    } else
#endif
    for (int32_t i = 1; i <= n; ++i) {
      // 5.2 One root move; known mates either way are not searched again.
      captureLimit = CAPTURE_LIMIT;
      margin = n > WIDE_ROOT ? NARROW_MARGIN : WIDE_MARGIN;
      if (iterationDepth < SHALLOW_DEPTH) margin = SHALLOW_MARGIN;
      currentRootMove = i;
      if (!isMate(rootScore[i])) {
        const int16_t remembered = rootScore[i];
        const int16_t newScore = searchRootMove(i, white);
        rootScore[i] = stopSearch ? remembered : newScore;
      }
      if (better(white, rootScore[i], rootBest)) rootBest = rootScore[i];
      // 5.3 The space bar or the clock end the search at once.
      if (stopSearch) {
        complete = false;
        searching = false;
        break;
      }
      // 5.4 The node budget ends the forcing stage's iteration at once.
      if (forcingLimit == FORCING_DONE && iterationDepth == 1) break;
    }
    if (!complete) break;
    // 5.5 A complete iteration: sort, show, stop on a mate, step the depth.
    sortRootMoves(white, n);
    if (showThinking && forcingLimit >= LAST_FORCING_LIMIT) showIteration(white);
    reportClassicIteration();
    // A single root move is searched no deeper than 2.
    searching = nextDepth(n) && !stopSearch && !(n == 1 && iterationDepth > 2);
  }
  // 6. The best score, the first in table order on equal scores.
  int32_t chosen = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (chosen == 0 || better(white, rootScore[i], rootScore[chosen])) chosen = i;
  move = chosen > 0 ? moveList[1][chosen] : Move{};
  score = chosen > 0 ? (white ? rootScore[chosen] : -rootScore[chosen]) : 0;
  searchRunning = false;
  currentRootMove = 0;
  eraseScreenText(BEST_LINE_TEXT, bestLineText.c_str());
  eraseScreenText(WAIT_TEXT);
  eraseScreenText(SCORE_TEXT, scoreText.c_str());
  drawYourMoveText(YOUR_TEXT.colour);
  eraseScreenText(NODES_TEXT, nodesText.c_str());
  nodesText.clear();
  nodesText.appendInt(searchNodes()).append(" nodes");
  if (showThinking) showScreenText(NODES_TEXT, nodesText.c_str());
  setFinalScoreText(score);
  if (score != ROOT_MATE_SCORE && score > CERTAIN_MATE) depthBound = score16(ROOT_MATE_SCORE - 1 - score);
  if (showThinking) showScreenText(SCORE_TEXT, scoreText.c_str());
}
