// Alpha-beta below the root and the one-ply capture search.
//
// Bounds travel through plyBest instead of arguments: a ply starts from the
// value its own side already has two plies up and cuts off as soon as its
// result makes the move above no better than what the side above holds.
// Results are fail-soft and always from White's view.
#include "engine/search.h"

#include "engine/evaluate.h"
#include "engine/movegen.h"

int32_t plyBest[MAX_TABLE_PLY + 1];         // plies 1..44: the best value the side to move there has so far (White's view)
Move killerFirst[MAX_LIST_PLY + 1];         // plies 2..41: the last cut-off move; kept between searches
Move killerSecond[MAX_LIST_PLY + 1];        // plies 2..41: the cut-off move before it
Move expectedReply[MAX_MOVES_PER_PLY + 1];  // root moves 1..200: best reply found at ply 2
int32_t iterationDepth;                     // nominal depth of the current iteration, 1..38
int32_t currentRootMove;                    // 1..200: ply-1 index of the root move being searched
bool stopSearch;                            // set by searchTick to abandon the search

namespace {

constexpr int32_t EXTENSION_PLY_LIMIT = 40;  // D + extensions + 2 stays below this
constexpr int32_t MAX_EXTENSIONS = 2;        // the few-quiet-moves extension stops here
constexpr int32_t DEEPEST_SEARCH_PLY = 37;   // searchPly recurses from at most this ply
constexpr int32_t PRESSURE_MARGIN = 200;
constexpr int32_t PRESSURE_BASE_COUNT = 1;
constexpr int32_t PRESSURE_MATE_COUNT = 2;
constexpr int8_t FRONT_CLASS = CLASS_WINNING_CAPTURE;  // a move moved to the front is searched in the first pass
constexpr int32_t LAST_PASS = CLASS_QUIET;
constexpr int32_t LAST_CAPTURE_PASS = CLASS_OTHER_CAPTURE;

inline int32_t startingBound(bool white, int32_t ply) { return ply == 2 ? worst(white) : plyBest[ply - 2]; }

inline void swapEntries(Move* list, int32_t a, int32_t b) {
  const Move held = list[a];
  list[a] = list[b];
  list[b] = held;
}

// Moves the entry matching `wanted` by its squares from first..n to place
// `to` and gives it the front class. A killer already in front of the
// searched range stays where it is.
inline void bringToFront(Move* list, int32_t first, int32_t n, const Move& wanted, int32_t to) {
  for (int32_t j = first; j <= n; ++j) {
    if (sameSquares(list[j], wanted)) {
      swapEntries(list, to, j);
      list[to].orderClass = FRONT_CLASS;
      return;
    }
  }
}

// Counts a reply at ply 2 toward the current root move's pressure.
inline void countPressure(bool rootWhite, int32_t value) {
  if (rootWhite) {
    if (value > rootBalance + PRESSURE_MARGIN) pressureCount += PRESSURE_BASE_COUNT;
    if (value > MATE_THRESHOLD) pressureCount += PRESSURE_MATE_COUNT;
  } else {
    if (value < rootBalance - PRESSURE_MARGIN) pressureCount += PRESSURE_BASE_COUNT;
    if (value < -MATE_THRESHOLD) pressureCount += PRESSURE_MATE_COUNT;
  }
}

// The first of the moves from..n of list with the class, or n + 1. The
// searches skip to their next move in this loop of its own, and look for a
// recapture in the one below: in the page, a skip within the loop over the
// moves saved and reloaded that loop's whole state at every move skipped,
// which cost the search a tenth of its speed there.
inline int32_t nextOfClass(const Move* list, int32_t from, int32_t n, int32_t moveClass) {
  int32_t j = from;
  while (j <= n && list[j].orderClass != moveClass) ++j;
  return j;
}

// True when one of the moves 1..n of list goes to the to-square of move.
inline bool hasMoveOnto(const Move* list, int32_t n, const Move& move) {
  int32_t j = 1;
  while (j <= n && (list[j].toFile != move.toFile || list[j].toRank != move.toRank)) ++j;
  return j <= n;
}

inline void rememberKiller(int32_t ply, const Move& move) {
  killerSecond[ply] = killerFirst[ply];
  killerFirst[ply] = move;
}

}  // namespace

void makeSearchMove(const Move& move, int32_t nextPly, MoveUndo& undo) {
  KALTO_CHECK_ONLY(undo.before = positionImage();)
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  const PieceCode piece = boardAt(ff, fr);
  const int32_t kind = kindOf(piece);
  undo.moving = piece;
  undo.captured = boardAt(tf, tr);
  // 1. The pawn taken en passant leaves the board.
  undo.enPassant = kind == PAWN && tf != ff && undo.captured == EMPTY;
  if (undo.enPassant) {
    undo.passedPawn = boardAt(tf, fr);
    boardAt(tf, fr) = EMPTY;
  }
  // 2. The piece moves; a pawn on its last rank becomes a queen.
  undo.promotion = (piece == PAWN && tr == 8) || (piece == -PAWN && tr == 1);
  boardAt(ff, fr) = EMPTY;
  boardAt(tf, tr) = undo.promotion ? static_cast<PieceCode>(piece > 0 ? QUEEN : -QUEEN) : piece;
  // 3. A king moving two files takes its rook along.
  undo.castling = kind == KING && (tf - ff == 2 || ff - tf == 2);
  if (undo.castling) {
    undo.rookFromFile = tf > ff ? 8 : 1;
    undo.rookToFile = tf > ff ? 6 : 4;
    undo.rookFromPiece = boardAt(undo.rookFromFile, fr);
    undo.rookToPiece = boardAt(undo.rookToFile, fr);
    boardAt(undo.rookToFile, fr) = undo.rookFromPiece;
    boardAt(undo.rookFromFile, fr) = EMPTY;
  }
  // 4. The king-square cache follows a moving king.
  if (piece == KING) {
    undo.kingFile = position.whiteKingFile;
    undo.kingRank = position.whiteKingRank;
    position.whiteKingFile = static_cast<int8_t>(tf);
    position.whiteKingRank = static_cast<int8_t>(tr);
  } else if (piece == -KING) {
    undo.kingFile = position.blackKingFile;
    undo.kingRank = position.blackKingRank;
    position.blackKingFile = static_cast<int8_t>(tf);
    position.blackKingRank = static_cast<int8_t>(tr);
  }
  // 5. The en-passant entry of the next ply.
  const bool doubleStep = kind == PAWN && (tr - fr == 2 || fr - tr == 2);
  position.enPassantFile[nextPly] = doubleStep ? static_cast<uint8_t>(ff) : NO_EN_PASSANT;
  KALTO_CHECK(kingCacheAgrees());
}

void unmakeSearchMove(const Move& move, const MoveUndo& undo) {
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile, tr = move.toRank;
  // In reverse order of makeSearchMove, so overlapping squares come back right.
  if (undo.moving == KING) {
    position.whiteKingFile = undo.kingFile;
    position.whiteKingRank = undo.kingRank;
  } else if (undo.moving == -KING) {
    position.blackKingFile = undo.kingFile;
    position.blackKingRank = undo.kingRank;
  }
  if (undo.castling) {
    boardAt(undo.rookFromFile, fr) = undo.rookFromPiece;
    boardAt(undo.rookToFile, fr) = undo.rookToPiece;
  }
  boardAt(tf, tr) = undo.captured;
  boardAt(ff, fr) = undo.moving;
  if (undo.enPassant) boardAt(tf, fr) = undo.passedPawn;
  KALTO_CHECK(sameImage(undo.before, positionImage()));
}

namespace {

// searchPly, its polls with the platform's turn (TURN) or without it. A ply
// that will search no ply below it but by its own extensions, the horizon,
// and everything below it, polls without: only the plies above the horizon
// can suspend in the page, and the turn comes at most one horizon's subtree
// late.
// Steps: 1. the bound; 2. the extensions; 3. the ordering; 4. no result yet;
// 5. the moves in three passes by order class, each one valued below it
// (5.1 to 5.10) until a cut-off or a stop; then the result.
template <bool TURN>
int32_t searchPlyOf(int32_t side, int32_t ply, int32_t extensions, int32_t quietMoves) {
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  const int32_t n = moveCount[ply];
  const int32_t depth = iterationDepth;
  Move* list = moveList[ply];

  // 1. Bound: this side's guaranteed value from two plies up.
  plyBest[ply] = startingBound(white, ply);
  // 2. Extensions: a forced reply, or a line with few quiet moves at the horizon.
  if (n < 2 && depth + extensions + 2 < EXTENSION_PLY_LIMIT) ++extensions;
  if (ply >= depth && depth / 4 > quietMoves && extensions < MAX_EXTENSIONS) ++extensions;
  // 3. Ordering: the expected reply, then the killers, to the front.
  if (ply == 2 && depth > 2 && n > 2) bringToFront(list, 1, n, expectedReply[currentRootMove], 1);
  if ((ply == 2 && depth == 2 && n > 2) || (ply > 2 && n > 2)) bringToFront(list, 2, n, killerFirst[ply], 1);
  if (n > 3) bringToFront(list, 3, n, killerSecond[ply], 2);
  // 4. Nothing found yet.
  int32_t result = worst(white);
  // 5. Three passes by order class.
  bool cutOff = false;
  for (int32_t pass = 1; pass <= LAST_PASS; ++pass) {
    for (int32_t j = nextOfClass(list, 1, n, pass); j <= n; j = nextOfClass(list, j + 1, n, pass)) {
      const Move move = list[j];
      // 5.1 The running score before the move, and the tree terms.
      const int32_t savedScore = evalScore;
      const PieceCode captured = boardAt(move.toFile, move.toRank);
      evalScore += treeTermsBeforeMove(move, ply);
      // 5.2 Make the move.
      MoveUndo undo;
      makeSearchMove(move, ply + 1, undo);
      const bool quiet = captured == EMPTY && !undo.promotion && !undo.enPassant;
      const int32_t lineQuietMoves = quiet ? quietMoves + 1 : quietMoves;
      if (undo.castling) evalScore += treeCastlingTerm(side);
      // 5.3 The replies.
      if constexpr (TURN) {
        generateMoves(other, ply + 1);
      } else {
        listMoves(other, ply + 1);
        searchTickWithoutTurn();
      }
      const int32_t replies = moveCount[ply + 1];
      // 5.4 Mobility and the end of the game.
      evalScore += mobilityTerm(side, ply);
      if (replies < 1) evalScore = terminalValue(side, replies, ply);
      // 5.5 The move's value.
      int32_t value;
      const bool deeper = ply < depth + extensions && replies >= 1 && ply <= DEEPEST_SEARCH_PLY;
      if (deeper && TURN && ply + 1 < depth + extensions)
        value = searchPlyOf<true>(other, ply + 1, extensions, lineQuietMoves);
      else if (deeper)
        value = searchPlyOf<false>(other, ply + 1, extensions, lineQuietMoves);
      else if (replies >= 1)
        value = quiescence(other, ply + 1);
      else
        value = evalScore;
      // 5.6 Pressure on the root move.
      if (ply == 2) countPressure(!white, value);
      // 5.7 Unmake.
      unmakeSearchMove(move, undo);
      // 5.8 The best reply to the root move, and the result.
      if (ply == 2 && better(white, value, result)) expectedReply[currentRootMove] = move;
      if (better(white, value, result)) result = value;
      // 5.9 Cut-off, remembered as a killer.
      cutOff = white ? (result >= plyBest[ply - 1] || result > MATE_THRESHOLD)
                     : (result <= plyBest[ply - 1] || result < -MATE_THRESHOLD);
      if (cutOff) rememberKiller(ply, move);
      // 5.10 This side's bound for the plies below, and the score back.
      if (better(white, result, plyBest[ply])) plyBest[ply] = result;
      evalScore = savedScore;
      if (cutOff || stopSearch) break;
    }
    if (cutOff || stopSearch) break;
  }
  return result;
}

}  // namespace

int32_t searchPly(int32_t side, int32_t ply, int32_t extensions, int32_t quietMoves) {
  return searchPlyOf<true>(side, ply, extensions, quietMoves);
}

// Steps: 1. stand-pat; 2. the bound; 3. the captures, promotions and
// en-passant captures by class, each one valued below it (3.1 to 3.6) until
// a cut-off or a stop; then the result.
int32_t quiescence(int32_t side, int32_t ply) {
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  const int32_t n = moveCount[ply];
  const Move* list = moveList[ply];

  // 1. Stand-pat only for a side that has a quiet move to fall back on; the
  //    first one found answers.
  bool hasQuietMove = false;
  for (int32_t j = 1; j <= n && !hasQuietMove; ++j) hasQuietMove = list[j].orderClass == LAST_PASS;
  int32_t result = hasQuietMove ? evalScore : worst(white);
  // 2. Bound.
  plyBest[ply] = startingBound(white, ply);
  // 3. Captures, promotions and en-passant captures, by class.
  for (int32_t pass = 1; pass <= LAST_CAPTURE_PASS; ++pass) {
    for (int32_t j = nextOfClass(list, 1, n, pass); j <= n; j = nextOfClass(list, j + 1, n, pass)) {
      const Move move = list[j];
      // 3.1 Material.
      const int32_t savedScore = evalScore;
      evalScore += quiescenceTermsBeforeMove(move);
      // 3.2 Make.
      MoveUndo undo;
      makeSearchMove(move, ply + 1, undo);
      // 3.3 The replies: an estimate of the recapture, and the end of the
      //     game. Generated and counted as by generateMoves, but polled
      //     without the platform's turn, as everywhere below the horizon
      //     (searchPlyOf).
      listMoves(other, ply + 1);
      searchTickWithoutTurn();
      const int32_t replies = moveCount[ply + 1];
      const Move* answers = moveList[ply + 1];
      if (hasMoveOnto(answers, replies, move)) evalScore += recaptureLoss(undo.moving, undo.promotion);
      if (replies < 1) evalScore = terminalValue(side, replies, ply);
      const int32_t value = evalScore;
      // 3.4 Unmake.
      unmakeSearchMove(move, undo);
      // 3.5 Result, cut-off, bound, score back.
      if (better(white, value, result)) result = value;
      const bool cutOff = white ? result >= plyBest[ply - 1] : result <= plyBest[ply - 1];
      if (better(white, result, plyBest[ply])) plyBest[ply] = result;
      evalScore = savedScore;
      // 3.6 A cut-off is remembered as a killer and ends the search here.
      if (cutOff) {
        rememberKiller(ply, move);
        return result;
      }
      if (stopSearch) return result;
    }
  }
  return result;
}
