// The running score and the terms by which each made move changes it.
//
// Every term is written once, for the mover, in the mover's own ranks (rank
// 1 is its back rank); a Black mover's term is subtracted. Captures are
// signed by the colour of the captured piece instead, and tradeBonus is
// added whoever captures, so that the side ahead in material likes trades.
#include "engine/evaluate.h"

#include "platform/random.h"

int32_t evalScore;                        // running score, White's view
int32_t whiteMaterial;                    // at the search start, kings 0
int32_t blackMaterial;
int32_t rootBalance;                      // whiteMaterial - blackMaterial
int32_t tradeBonus;                       // whiteMaterial / 25 - blackMaterial / 25
int8_t whitePawnsOnFile[9];               // files 1..8 at the search start (0..8 each)
int8_t blackPawnsOnFile[9];
bool openingPhase;                        // plyCounter below 41 at the search start
int32_t rootBonus[MAX_MOVES_PER_PLY + 1]; // root moves 1..200: random part plus iteration boosts
int32_t pressureCount;                    // replies counted for the current root move, 0..
int32_t rootRandomness = DEFAULT_ROOT_RANDOMNESS;  // R: root offsets Random(R + 1) - R / 2; 0 makes the search repeatable

namespace {

constexpr int32_t OPENING_PLIES = 41;  // plyCounter below this is the opening

// Material by kind (index 1..6: king, queen, rook, bishop, knight, pawn).
constexpr int32_t MATERIAL[7] = {0, 0, 900, 500, 305, 295, 100};
constexpr int32_t ROOT_CAPTURE[7] = {0, 0, 900, 500, 307, 299, 107};
constexpr int32_t TREE_CAPTURE[7] = {0, 0, 898, 498, 308, 298, 0};  // pawn: by ply
constexpr int32_t QUIESCENCE_CAPTURE[7] = {0, 0, 896, 496, 306, 296, 96};
constexpr int32_t RECAPTURE_LOSS[7] = {0, 0, 895, 495, 305, 295, 95};
constexpr int32_t TREE_PAWN_CAPTURE_BASE = 101;  // minus 5 per ply
constexpr int32_t TREE_PAWN_CAPTURE_PER_PLY = 5;

constexpr int32_t ROOT_PROMOTION = 800;
constexpr int32_t TREE_PROMOTION = 790;
constexpr int32_t QUIESCENCE_PROMOTION = 720;
constexpr int32_t PROMOTED_LOSS = 800;  // a new queen taken back at once
constexpr int32_t ROOT_EN_PASSANT = 100;
constexpr int32_t TREE_EN_PASSANT = 98;
constexpr int32_t QUIESCENCE_EN_PASSANT = 96;
constexpr int32_t TREE_CASTLING = 20;
constexpr int32_t TREE_DEVELOPMENT = 7;
constexpr int32_t TREE_DOUBLED_PAWN = 30;
constexpr int32_t LONE_KING_STEP = 20;
constexpr int32_t MATE_BASE = 10001;  // mate at ply D scores MATE_BASE - D

inline int32_t absolute(int32_t value) { return value < 0 ? -value : value; }
// A square's piece, empty off the board.
inline PieceCode pieceAt(int32_t file, int32_t rank) { return onBoard(file, rank) ? boardAt(file, rank) : EMPTY; }
inline bool inRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// The mover's view of the board: ranks counted from its own back rank.
struct MoverView {
  bool white;
  int32_t sign;  // +1 White, -1 Black
  int32_t rank(int32_t actual) const { return white ? actual : 9 - actual; }
  int32_t actualRank(int32_t own) const { return white ? own : 9 - own; }
  bool owns(int32_t file, int32_t ownRank, PieceCode kind) const {
    return pieceAt(file, actualRank(ownRank)) == static_cast<PieceCode>(sign * kind);
  }
};

// Plus step for each coordinate that comes closer to the target, minus
// step for each that goes farther.
int32_t approachTerm(int32_t fromFile, int32_t fromRank, int32_t toFile, int32_t toRank, int32_t targetFile,
                     int32_t targetRank, int32_t step) {
  int32_t term = 0;
  const int32_t fileBefore = absolute(fromFile - targetFile), fileAfter = absolute(toFile - targetFile);
  const int32_t rankBefore = absolute(fromRank - targetRank), rankAfter = absolute(toRank - targetRank);
  if (fileAfter < fileBefore) term += step;
  if (fileAfter > fileBefore) term -= step;
  if (rankAfter < rankBefore) term += step;
  if (rankAfter > rankBefore) term -= step;
  return term;
}

// A king near the end of the game leaves the edge: one coordinate's change.
int32_t kingEdgeTerm(int32_t from, int32_t to) {
  if ((from == 8 && to == 7) || (from == 1 && to == 2)) return 5;
  if ((from == 7 && to == 6) || (from == 2 && to == 3)) return 4;
  if ((from == 6 && to == 7) || (from == 3 && to == 2)) return -5;
  if ((from == 7 && to == 8) || (from == 2 && to == 1)) return -6;
  return 0;
}

// A king without material is drawn toward the centre, by quarter of the
// board; ranks are the mover's own.
int32_t loneKingTerm(int32_t kingFile, int32_t kingOwnRank, int32_t fileStep, int32_t ownRankStep) {
  const bool left = kingFile <= 4, lower = kingOwnRank <= 4;
  const int32_t files = LONE_KING_STEP * fileStep, ranks = LONE_KING_STEP * ownRankStep;
  return (left ? files : -files) + (lower ? ranks : -ranks);
}

inline bool isPromotion(PieceCode piece, int32_t toRank) {
  return (piece == PAWN && toRank == 8) || (piece == -PAWN && toRank == 1);
}
inline bool isEnPassant(PieceCode piece, PieceCode target, const Move& move) {
  return kindOf(piece) == PAWN && move.toFile != move.fromFile && target == EMPTY;
}
// Capture value signed by the captured piece's colour (a black piece taken is good for White).
inline int32_t signedCapture(PieceCode captured, CapturePlace place, int32_t ply) {
  const int32_t value = captureValue(captured, place, ply);
  return captured < 0 ? value : -value;
}

}  // namespace

int32_t captureValue(PieceCode captured, CapturePlace place, int32_t ply) {
  const int32_t kind = kindOf(captured);
  switch (place) {
    case CapturePlace::ROOT: return ROOT_CAPTURE[kind];
    case CapturePlace::TREE:
      return kind == PAWN ? TREE_PAWN_CAPTURE_BASE - TREE_PAWN_CAPTURE_PER_PLY * ply : TREE_CAPTURE[kind];
    case CapturePlace::QUIESCENCE: return QUIESCENCE_CAPTURE[kind];
  }
  return 0;
}

void computeSearchStart() {
  whiteMaterial = blackMaterial = 0;
  for (int32_t file = 0; file <= 8; ++file) whitePawnsOnFile[file] = blackPawnsOnFile[file] = 0;
  for (int32_t rank = 1; rank <= 8; ++rank) {
    for (int32_t file = 1; file <= 8; ++file) {
      const PieceCode piece = boardAt(file, rank);
      const int32_t kind = kindOf(piece);
      if (piece > 0) whiteMaterial += MATERIAL[kind];
      if (piece < 0) blackMaterial += MATERIAL[kind];
      if (piece == PAWN) ++whitePawnsOnFile[file];
      if (piece == -PAWN) ++blackPawnsOnFile[file];
    }
  }
  refreshKingSquares();
  rootBalance = whiteMaterial - blackMaterial;
  tradeBonus = whiteMaterial / 25 - blackMaterial / 25;
  openingPhase = position.plyCounter < OPENING_PLIES;
}

int32_t randomRootBonus() { return Random(rootRandomness + 1) - rootRandomness / 2; }

int32_t rootTermsBeforeMove(const Move& move) {
  const int32_t ff = move.fromFile, tf = move.toFile;
  const PieceCode piece = pieceAt(ff, move.fromRank);
  const PieceCode target = pieceAt(tf, move.toRank);
  const MoverView view{piece > 0, piece > 0 ? 1 : -1};
  const int32_t kind = kindOf(piece);
  const int32_t fr = view.rank(move.fromRank), tr = view.rank(move.toRank);  // own ranks
  const int32_t ownMaterial = view.white ? whiteMaterial : blackMaterial;
  const int32_t enemyMaterial = view.white ? blackMaterial : whiteMaterial;
  const int32_t ownKingFile = view.white ? position.whiteKingFile : position.blackKingFile;
  const int32_t ownKingRank = view.rank(view.white ? position.whiteKingRank : position.blackKingRank);
  const int32_t enemyKingFile = view.white ? position.blackKingFile : position.whiteKingFile;
  const int32_t enemyKingRank = view.rank(view.white ? position.blackKingRank : position.whiteKingRank);
  const int32_t approachStep = view.white ? 3 : 2;  // Black's approach terms are smaller
  const bool castling = kind == KING && absolute(tf - ff) == 2;
  int32_t term = 0;      // the mover's terms, added for White, subtracted for Black
  int32_t captures = 0;  // terms already signed by colour

  // 1. The same piece moved again and again.
  for (int32_t i = 1; i <= RECENT_PIECES; ++i)
    if (position.recentPieces[i] == piece) term -= 4;
  // 2. King moves: chase a bare king, or leave the edge late in the game.
  if (kind == KING) {
    if (enemyMaterial == 0) {
      term += approachTerm(ff, fr, tf, tr, enemyKingFile, enemyKingRank, approachStep);
    } else if (ownMaterial < 400 || enemyMaterial < 1400) {
      term += kingEdgeTerm(ff, tf) + kingEdgeTerm(fr, tr);
    }
  }
  // 3. Pawn storm against a king castled on the other wing.
  if (kind == PAWN) {
    const bool ownKingHome = inRange(ownKingRank, 1, 2), enemyKingHome = inRange(enemyKingRank, 7, 8);
    const bool kingSide = inRange(tf, 6, 8) && inRange(ownKingFile, 1, 4) && inRange(enemyKingFile, 6, 8);
    const bool queenSide = inRange(tf, 1, 3) && inRange(ownKingFile, 6, 8) && inRange(enemyKingFile, 1, 4);
    if (ownKingHome && enemyKingHome && (kingSide || queenSide)) {
      term += 12;
      if (tr - fr == 2) term += 5;
    }
  }
  // 4. A lone king heads for the centre.
  if (kind == KING && ownMaterial == 0) term += loneKingTerm(ff, fr, tf - ff, tr - fr);
  // 5. Minor pieces: forward, central, off the rim.
  if (kind == BISHOP || kind == KNIGHT) {
    if (fr > tr) term -= 10;
    term += absolute(fr - 5) + absolute(ff - 5) - absolute(tr - 5) - absolute(tf - 5);
    if (tf == 1 || tf == 8) term -= 8;
  }
  // 6. King along the back rank to the corner (castling short too).
  if (kind == KING && fr == 1 && tr == 1 && (tf == 7 || tf == 8)) term -= 21;
  // 7. Rook along the back rank, away from or onto the centre files.
  if (kind == ROOK && fr == 1 && tr == 1) {
    term -= 2;
    if (ff == 4) term -= 3;
    if (ff == 5) term -= 3;
    if (tf == 4) term += 4;
    if (tf == 5) term += 4;
  }
  // 8. Development.
  if ((kind == BISHOP || kind == KNIGHT) && fr == 1) term += 7;
  // 9. Rook on the seventh rank.
  if (kind == ROOK && tr == 7) term += 7;
  // 10. Opening principles.
  if (openingPhase) {
    if (castling) term += 30;
    if (kind == ROOK && (ff == 1 || ff == 8) && tf != ff) term -= 25;
    if (kind == PAWN && fr == 2 && tr == 4 && (ff <= 2 || ff >= 7)) term -= 16;
    if (kind == PAWN && fr == 2 && (ff == 4 || ff == 5)) {
      term += 20;
      if (tr == 3) {
        if (ff == 5 && (view.owns(3, 1, BISHOP) || view.owns(4, 2, BISHOP))) term -= 20;
        if (ff == 4 && (view.owns(6, 1, BISHOP) || view.owns(5, 2, BISHOP))) term -= 20;
      }
    }
    if (kind == KING) term -= 20;
    if (kind == QUEEN) term -= 4;
    if (kind == KNIGHT) term -= 4;
    if (kind == BISHOP && tr == 3 && (tf == 4 || tf == 5) && view.owns(tf, 2, PAWN)) term -= 50;
    if (kind == KNIGHT && (tf == 3 || tf == 6)) term += 15;
    if (kind == BISHOP && fr == 1 && tr == 4) term += 9;
    if (kind == PAWN && ff == 2 && tf == 2 && fr == 2 && tr == 3 && view.owns(3, 1, BISHOP)) term += 10;
    if (kind == PAWN && ff == 7 && tf == 7 && fr == 2 && tr == 3 && view.owns(6, 1, BISHOP)) term += 10;
    if (kind == BISHOP && tr == 2 && (tf == 2 || tf == 7)) term += 10;
  }
  // 11. Pieces approach the enemy king.
  if (kind == QUEEN || kind == BISHOP || kind == KNIGHT)
    term += approachTerm(ff, fr, tf, tr, enemyKingFile, enemyKingRank, approachStep);
  // 12. The king leaves home for the first time.
  if (kind == KING && (view.white ? position.whiteKingMoved : position.blackKingMoved) == 0) term -= 25;
  // 13. Capture.
  if (target != EMPTY) captures += signedCapture(target, CapturePlace::ROOT, 1) + tradeBonus;
  // 14. Promotion.
  if (isPromotion(piece, move.toRank)) term += ROOT_PROMOTION;
  // 15. En passant.
  if (isEnPassant(piece, target, move)) {
    term += ROOT_EN_PASSANT;
    captures += tradeBonus;
  }
  return view.sign * term + captures;
}

int32_t rootTermsAfterMove(const Move& move, PieceCode moving) {
  const MoverView view{moving > 0, moving > 0 ? 1 : -1};
  const int32_t kind = kindOf(moving);
  const int32_t ff = move.fromFile, tf = move.toFile;
  const int32_t tr = view.rank(move.toRank);
  const int8_t* ownPawns = view.white ? whitePawnsOnFile : blackPawnsOnFile;
  const PieceCode enemyPawn = static_cast<PieceCode>(-view.sign * PAWN);
  int32_t term = 0;

  // 17. Castling, worth less where the pawns in front of the king are gone.
  if (kind == KING && tf - ff == 2) {
    term += 70;
    if (ownPawns[7] == 0) term -= 100;
    if (ownPawns[8] == 0) term -= 70;
  }
  if (kind == KING && ff - tf == 2) {
    term += 70;
    if (ownPawns[3] == 0) term -= 100;
    if (ownPawns[2] == 0) term -= 70;
    if (ownPawns[1] == 0) term -= 70;
  }
  // 18. A pawn capture doubles or undoubles pawns.
  if (kind == PAWN && tf != ff) {
    if (ownPawns[tf] > 0) term -= 35;
    if (ownPawns[ff] >= 2) term += 35;
  }
  // 19. Passed pawn: no enemy pawn ahead on its own or a neighbouring file.
  if (kind == PAWN) {
    bool passed = true;
    for (int32_t file = tf - 1; file <= tf + 1; ++file)
      for (int32_t rank = tr + 1; rank <= 7; ++rank)
        if (pieceAt(file, view.actualRank(rank)) == enemyPawn) passed = false;
    if (passed) term += 5 + 3 * tr;
  }
  return view.sign * term;
}

int32_t treeTermsBeforeMove(const Move& move, int32_t ply) {
  const int32_t ff = move.fromFile, fr = move.fromRank, tf = move.toFile;
  const PieceCode piece = pieceAt(ff, fr);
  const PieceCode target = pieceAt(tf, move.toRank);
  const MoverView view{piece > 0, piece > 0 ? 1 : -1};
  const int32_t kind = kindOf(piece);
  const PieceCode ownPawn = static_cast<PieceCode>(view.sign * PAWN);
  int32_t term = 0;
  int32_t captures = 0;

  // 1. Capture.
  if (target != EMPTY) captures += signedCapture(target, CapturePlace::TREE, ply) + tradeBonus;
  // 2. Promotion.
  if (isPromotion(piece, move.toRank)) term += TREE_PROMOTION;
  // 3. En passant.
  if (isEnPassant(piece, target, move)) {
    term += TREE_EN_PASSANT;
    captures += tradeBonus;
  }
  // 4. Development near the root.
  if ((ply == 2 || ply == 3) && (kind == BISHOP || kind == KNIGHT) && view.rank(fr) == 1) term += TREE_DEVELOPMENT;
  // 5. Doubled pawns made or undone by a pawn capture; "ahead" is the mover's forward direction.
  if (kind == PAWN && tf != ff) {
    if (pieceAt(tf, fr) == ownPawn) term -= TREE_DOUBLED_PAWN;
    if (pieceAt(ff, fr + view.sign) == ownPawn) term += TREE_DOUBLED_PAWN;
    if (pieceAt(ff, fr - view.sign) == ownPawn) term += TREE_DOUBLED_PAWN;
  }
  // 6. A lone king heads for the centre.
  if (kind == KING && (view.white ? whiteMaterial : blackMaterial) == 0)
    term += loneKingTerm(ff, view.rank(fr), tf - ff, view.rank(move.toRank) - view.rank(fr));
  return view.sign * term + captures;
}

int32_t treeCastlingTerm(int32_t side) { return side == WHITE_SIDE ? TREE_CASTLING : -TREE_CASTLING; }

int32_t mobilityTerm(int32_t side, int32_t ply) {
  if (ply != 2 && ply != 4) return 0;
  const int32_t term = moveCount[ply] / ply - moveCount[ply + 1] / ply;
  return side == WHITE_SIDE ? term : -term;
}

int32_t quiescenceTermsBeforeMove(const Move& move) {
  const PieceCode piece = pieceAt(move.fromFile, move.fromRank);
  const PieceCode target = pieceAt(move.toFile, move.toRank);
  const int32_t sign = piece > 0 ? 1 : -1;
  int32_t score = 0;
  // 1. Capture, without tradeBonus.
  if (target != EMPTY) score += signedCapture(target, CapturePlace::QUIESCENCE, 0);
  // 2. Promotion.
  if (isPromotion(piece, move.toRank)) score += sign * QUIESCENCE_PROMOTION;
  // 3. En passant.
  if (isEnPassant(piece, target, move)) score += sign * QUIESCENCE_EN_PASSANT;
  return score;
}

int32_t recaptureLoss(PieceCode moving, bool promotion) {
  const int32_t loss = promotion ? PROMOTED_LOSS : RECAPTURE_LOSS[kindOf(moving)];
  return moving > 0 ? -loss : loss;
}

int32_t terminalValue(int32_t moverSide, int32_t replyCount, int32_t ply) {
  if (replyCount == COUNT_CHECKMATE) return moverSide == WHITE_SIDE ? MATE_BASE - ply : ply - MATE_BASE;
  return 0;
}
