// The legal-move generator. Its lists are defined by the literal method
// below (every candidate tried on the board and kept when the mover's king is
// then safe; fastLegal skips the test for non-king moves when no enemy slider
// shares a line with the king). A bitboard path produces the
// same lists, entry for entry, much faster (engine/movegen_bitboard.cpp);
// positions it does not take (an invalid code on the board, no king or
// several for the side, a stale king square) go the literal way.
#include "engine/movegen.h"

#include "engine/consistency.h"
#include "engine/movegen_bitboard.h"

KALTO_PER_THREAD GeneratorContext generatorContext;  // state of the running generateMoves call

namespace {

constexpr int8_t BISHOP_RAYS[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr int8_t ROOK_RAYS[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr int8_t KING_STEPS[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// King squares as they were before trialMake moved a king, so that trialUnmake
// restores the cache exactly even when it named another king of that colour.
KALTO_PER_THREAD int8_t savedKingFile;
KALTO_PER_THREAD int8_t savedKingRank;

inline int32_t sideSign() { return generatorContext.side == WHITE_SIDE ? 1 : -1; }
inline bool isEnemy(PieceCode piece) { return sideSign() > 0 ? piece < 0 : piece > 0; }
inline bool isOwn(PieceCode piece) { return sideSign() > 0 ? piece > 0 : piece < 0; }

// A step target for a non-slider: on the board and empty or enemy.
void tryStep(int32_t toFile, int32_t toRank) {
  if (!onBoard(toFile, toRank)) return;
  if (isOwn(boardAt(toFile, toRank))) return;
  addMove(toFile, toRank);
}

void addRay(int32_t fileStep, int32_t rankStep) {
  const GeneratorContext& ctx = generatorContext;
  int32_t file = ctx.fromFile + fileStep;
  int32_t rank = ctx.fromRank + rankStep;
  while (onBoard(file, rank)) {
    const PieceCode target = boardAt(file, rank);
    if (target != EMPTY) {
      if (isEnemy(target)) addMove(file, rank);
      return;
    }
    addMove(file, rank);
    file += fileStep;
    rank += rankStep;
  }
}

void knightMoves() {
  for (const auto& step : KNIGHT_STEPS) tryStep(generatorContext.fromFile + step[0], generatorContext.fromRank + step[1]);
}
void bishopMoves() {
  for (const auto& ray : BISHOP_RAYS) addRay(ray[0], ray[1]);
}
void rookMoves() {
  for (const auto& ray : ROOK_RAYS) addRay(ray[0], ray[1]);
}

// Castling towards fileStep (+1 short, -1 long) once the one-file king move
// in that direction was accepted.
void tryCastling(int32_t fileStep, bool oneStepAccepted, bool inCheck) {
  const GeneratorContext& ctx = generatorContext;
  const bool white = ctx.side == WHITE_SIDE;
  const int32_t homeRank = white ? 1 : 8;
  if (ctx.fromFile != 5 || ctx.fromRank != homeRank || !oneStepAccepted || inCheck) return;
  const uint8_t kingMoved = white ? position.whiteKingMoved : position.blackKingMoved;
  const PieceCode rook = white ? ROOK : -ROOK;
  if (fileStep > 0) {
    const uint8_t rookMoved = white ? position.whiteRookH1Moved : position.blackRookH8Moved;
    if (kingMoved != 0 || rookMoved != 0) return;
    if (boardAt(6, homeRank) != EMPTY || boardAt(8, homeRank) != rook || boardAt(7, homeRank) != EMPTY) return;
    addMove(7, homeRank);
  } else {
    const uint8_t rookMoved = white ? position.whiteRookA1Moved : position.blackRookA8Moved;
    if (kingMoved != 0 || rookMoved != 0) return;
    if (boardAt(4, homeRank) != EMPTY || boardAt(1, homeRank) != rook || boardAt(3, homeRank) != EMPTY ||
        boardAt(2, homeRank) != EMPTY)
      return;
    addMove(3, homeRank);
  }
}

void kingMoves(bool inCheck) {
  const GeneratorContext& ctx = generatorContext;
  const int32_t file = ctx.fromFile;
  const int32_t rank = ctx.fromRank;
  const int32_t ply = ctx.ply;
  tryStep(file + 1, rank + 1);
  tryStep(file + 1, rank - 1);
  tryStep(file - 1, rank + 1);
  tryStep(file - 1, rank - 1);
  int32_t before = moveCount[ply];
  tryStep(file + 1, rank);
  tryCastling(+1, moveCount[ply] > before, inCheck);
  tryStep(file, rank - 1);
  tryStep(file, rank + 1);
  before = moveCount[ply];
  tryStep(file - 1, rank);
  tryCastling(-1, moveCount[ply] > before, inCheck);
}

// The en-passant square must be empty with the enemy pawn beside the capturer:
// always so after a two-rank advance, and a set-up entry that does not fit is
// ignored rather than corrupting the board on unmake.
void tryEnPassant(int32_t fileStep, int32_t forward) {
  GeneratorContext& ctx = generatorContext;
  const int32_t toFile = ctx.fromFile + fileStep;
  const int32_t toRank = ctx.fromRank + forward;
  if (!onBoard(toFile, toRank)) return;
  if (position.enPassantFile[ctx.ply] != toFile) return;
  const PieceCode enemyPawn = forward > 0 ? -PAWN : PAWN;
  if (boardAt(toFile, toRank) != EMPTY || boardAt(toFile, ctx.fromRank) != enemyPawn) return;
  ctx.enPassant = 1;
  addMove(toFile, toRank);
  ctx.enPassant = 0;
}

void pawnMoves() {
  const GeneratorContext& ctx = generatorContext;
  const int32_t forward = ctx.side == WHITE_SIDE ? 1 : -1;
  const int32_t startRank = ctx.side == WHITE_SIDE ? 2 : 7;
  const int32_t enPassantRank = ctx.side == WHITE_SIDE ? 5 : 4;
  const int32_t file = ctx.fromFile;
  const int32_t rank = ctx.fromRank;
  const int32_t ahead = rank + forward;
  if (ahead < 1 || ahead > 8) return;  // a pawn set up on its last rank has no move
  if (onBoard(file + 1, ahead) && isEnemy(boardAt(file + 1, ahead))) addMove(file + 1, ahead);
  if (onBoard(file - 1, ahead) && isEnemy(boardAt(file - 1, ahead))) addMove(file - 1, ahead);
  if (boardAt(file, ahead) == EMPTY) addMove(file, ahead);
  if (rank == startRank && boardAt(file, ahead) == EMPTY && boardAt(file, ahead + forward) == EMPTY)
    addMove(file, ahead + forward);
  if (rank == enPassantRank) {
    tryEnPassant(+1, forward);
    tryEnPassant(-1, forward);
  }
}

// True when an enemy queen or the given slider stands anywhere on the line
// from the king in direction (fileStep, rankStep), pieces between ignored.
bool sliderOnLine(int32_t kingFile, int32_t kingRank, int32_t fileStep, int32_t rankStep, PieceCode slider) {
  const int32_t sign = sideSign();
  const PieceCode enemyQueen = static_cast<PieceCode>(-sign * QUEEN);
  const PieceCode enemySlider = static_cast<PieceCode>(-sign * slider);
  for (int32_t f = kingFile + fileStep, r = kingRank + rankStep; onBoard(f, r); f += fileStep, r += rankStep) {
    const PieceCode piece = boardAt(f, r);
    if (piece == enemyQueen || piece == enemySlider) return true;
  }
  return false;
}

bool computeFastLegal(bool inCheck) {
  if (inCheck) return false;
  const bool white = generatorContext.side == WHITE_SIDE;
  const int32_t kingFile = white ? position.whiteKingFile : position.blackKingFile;
  const int32_t kingRank = white ? position.whiteKingRank : position.blackKingRank;
  if (!onBoard(kingFile, kingRank)) return true;  // no king on the board: nothing to expose
  for (const auto& ray : ROOK_RAYS)
    if (sliderOnLine(kingFile, kingRank, ray[0], ray[1], ROOK)) return false;
  for (const auto& ray : BISHOP_RAYS)
    if (sliderOnLine(kingFile, kingRank, ray[0], ray[1], BISHOP)) return false;
  return true;
}

// The first occupied square from (file, rank) in the direction holds one of the two codes.
bool rayHits(int32_t file, int32_t rank, int32_t fileStep, int32_t rankStep, PieceCode a, PieceCode b) {
  for (int32_t f = file + fileStep, r = rank + rankStep; onBoard(f, r); f += fileStep, r += rankStep) {
    const PieceCode piece = boardAt(f, r);
    if (piece != EMPTY) return piece == a || piece == b;
  }
  return false;
}

inline bool holds(int32_t file, int32_t rank, PieceCode piece) {
  return onBoard(file, rank) && boardAt(file, rank) == piece;
}

}  // namespace

bool isKingAttacked(int32_t side) {
  const bool white = side == WHITE_SIDE;
  const int32_t file = white ? position.whiteKingFile : position.blackKingFile;
  const int32_t rank = white ? position.whiteKingRank : position.blackKingRank;
  if (!onBoard(file, rank)) return false;  // a colour without a king is never in check
  const int32_t enemy = white ? -1 : 1;
  for (const auto& step : KING_STEPS)
    if (holds(file + step[0], rank + step[1], static_cast<PieceCode>(enemy * KING))) return true;
  const int32_t pawnRank = white ? rank + 1 : rank - 1;
  const PieceCode enemyPawn = static_cast<PieceCode>(enemy * PAWN);
  if (holds(file - 1, pawnRank, enemyPawn) || holds(file + 1, pawnRank, enemyPawn)) return true;
  for (const auto& step : KNIGHT_STEPS)
    if (holds(file + step[0], rank + step[1], static_cast<PieceCode>(enemy * KNIGHT))) return true;
  const PieceCode queen = static_cast<PieceCode>(enemy * QUEEN);
  for (const auto& ray : ROOK_RAYS)
    if (rayHits(file, rank, ray[0], ray[1], queen, static_cast<PieceCode>(enemy * ROOK))) return true;
  for (const auto& ray : BISHOP_RAYS)
    if (rayHits(file, rank, ray[0], ray[1], queen, static_cast<PieceCode>(enemy * BISHOP))) return true;
  return false;
}

void trialMake(int32_t toFile, int32_t toRank) {
  GeneratorContext& ctx = generatorContext;
  ctx.moving = boardAt(ctx.fromFile, ctx.fromRank);
  ctx.captured = boardAt(toFile, toRank);
  boardAt(ctx.fromFile, ctx.fromRank) = EMPTY;
  PieceCode arriving = ctx.moving;
  if (arriving == PAWN && toRank == 8) arriving = QUEEN;
  if (arriving == -PAWN && toRank == 1) arriving = -QUEEN;
  boardAt(toFile, toRank) = arriving;
  if (ctx.enPassant != 0) boardAt(toFile, ctx.fromRank) = EMPTY;
  if (ctx.moving == KING || ctx.moving == -KING) {
    int8_t& kingFile = ctx.moving == KING ? position.whiteKingFile : position.blackKingFile;
    int8_t& kingRank = ctx.moving == KING ? position.whiteKingRank : position.blackKingRank;
    savedKingFile = kingFile;
    savedKingRank = kingRank;
    kingFile = static_cast<int8_t>(toFile);
    kingRank = static_cast<int8_t>(toRank);
    if (toFile - ctx.fromFile == 2) {
      boardAt(6, toRank) = boardAt(8, toRank);
      boardAt(8, toRank) = EMPTY;
    } else if (ctx.fromFile - toFile == 2) {
      boardAt(4, toRank) = boardAt(1, toRank);
      boardAt(1, toRank) = EMPTY;
    }
  }
}

void trialUnmake(int32_t toFile, int32_t toRank) {
  GeneratorContext& ctx = generatorContext;
  boardAt(ctx.fromFile, ctx.fromRank) = ctx.moving;
  boardAt(toFile, toRank) = ctx.captured;
  if (ctx.enPassant != 0) boardAt(toFile, ctx.fromRank) = ctx.moving > 0 ? -PAWN : PAWN;
  if (ctx.moving == KING || ctx.moving == -KING) {
    int8_t& kingFile = ctx.moving == KING ? position.whiteKingFile : position.blackKingFile;
    int8_t& kingRank = ctx.moving == KING ? position.whiteKingRank : position.blackKingRank;
    kingFile = savedKingFile;
    kingRank = savedKingRank;
    if (toFile - ctx.fromFile == 2) {
      boardAt(8, toRank) = boardAt(6, toRank);
      boardAt(6, toRank) = EMPTY;
    } else if (ctx.fromFile - toFile == 2) {
      boardAt(1, toRank) = boardAt(4, toRank);
      boardAt(4, toRank) = EMPTY;
    }
  }
}

void addMove(int32_t toFile, int32_t toRank) {
  GeneratorContext& ctx = generatorContext;
  // 1. Try the move on the board.
  trialMake(toFile, toRank);
  // 2. Legal without a test when no enemy slider shares a line with the king.
  const bool isKing = ctx.moving == KING || ctx.moving == -KING;
  const bool legal = (ctx.fastLegal != 0 && !isKing) || !isKingAttacked(ctx.side);
  // 3. Store it with its order class while there is room.
  if (legal && moveCount[ctx.ply] < MAX_MOVES_PER_PLY) {
    const int32_t movingKind = ctx.moving < 0 ? -ctx.moving : ctx.moving;
    const int32_t capturedKind = ctx.captured < 0 ? -ctx.captured : ctx.captured;
    int32_t orderClass = CLASS_QUIET;
    if constexpr (EDITION_VICTIM_CLASS_BYTE) {
      // The classic fifth byte is the victim class, later rules winning: the
      // captured kind, 7 for an empty square, a pawn for en passant, a
      // queen for every promotion.
      orderClass = ctx.captured != EMPTY ? capturedKind : VICTIM_NONE;
      if (ctx.enPassant != 0) orderClass = PAWN;
      if (movingKind == PAWN && (toRank == 8 || toRank == 1)) orderClass = QUEEN;
    } else {
      if (ctx.captured != EMPTY) orderClass = capturedKind < movingKind ? CLASS_WINNING_CAPTURE : CLASS_OTHER_CAPTURE;
      if (ctx.enPassant != 0) orderClass = CLASS_OTHER_CAPTURE;
      if (movingKind == PAWN && (toRank == 8 || toRank == 1)) orderClass = CLASS_WINNING_CAPTURE;
    }
    Move& move = moveList[ctx.ply][++moveCount[ctx.ply]];
    move.fromFile = ctx.fromFile;
    move.fromRank = ctx.fromRank;
    move.toFile = static_cast<int8_t>(toFile);
    move.toRank = static_cast<int8_t>(toRank);
    move.orderClass = static_cast<int8_t>(orderClass);
  }
  // 4. Put everything back.
  trialUnmake(toFile, toRank);
}

namespace {

// The generator as the rules state it: every candidate made, tested and
// unmade. Used for the positions the fast path does not take.
void literalGenerateMoves(int32_t side, int32_t ply) {
  GeneratorContext& ctx = generatorContext;
  ctx.side = static_cast<int8_t>(side == WHITE_SIDE ? WHITE_SIDE : BLACK_SIDE);
  ctx.ply = ply;
  // 1. Empty list; is the side in check?
  moveCount[ply] = 0;
  ctx.enPassant = 0;
  const bool inCheck = isKingAttacked(ctx.side);
  // 2. The shortcut holds when no enemy slider shares a line with the king;
  //    the classic edition tests every candidate.
  ctx.fastLegal = (!EDITION_EVERY_CANDIDATE_TESTED && computeFastLegal(inCheck)) ? 1 : 0;
  // 3. White from rank 8 down, Black from rank 1 up; files a to h.
  const bool white = ctx.side == WHITE_SIDE;
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t rank = white ? 8 - i : 1 + i;
    for (int32_t file = 1; file <= 8; ++file) {
      const PieceCode piece = boardAt(file, rank);
      if (!isOwn(piece)) continue;
      ctx.fromFile = static_cast<int8_t>(file);
      ctx.fromRank = static_cast<int8_t>(rank);
      switch (piece < 0 ? -piece : piece) {
        case KING: kingMoves(inCheck); break;
        case QUEEN: rookMoves(); bishopMoves(); break;
        case ROOK: rookMoves(); break;
        case BISHOP: bishopMoves(); break;
        case KNIGHT: knightMoves(); break;
        case PAWN: pawnMoves(); break;
        default: break;  // not a piece code: nothing moves
      }
    }
  }
  // 4. No move: checkmate or stalemate.
  if (moveCount[ply] == 0) moveCount[ply] = inCheck ? COUNT_CHECKMATE : COUNT_STALEMATE;
}

#if defined(KALTO_CHECKS)
// The bitboard path's result for ply, kept while the literal path makes its own.
KALTO_PER_THREAD Move bitboardList[MAX_MOVES_PER_PLY + 1];

// The literal generator gives the list the bitboard path just left in ply,
// entry for entry, with the same count and the same fastLegal flag. Leaves
// the literal list, which then is the same.
bool literalAgrees(int32_t side, int32_t ply) {
  const int32_t count = moveCount[ply];
  const uint8_t fastLegal = generatorContext.fastLegal;
  for (int32_t i = 1; i <= count; ++i) bitboardList[i] = moveList[ply][i];
  literalGenerateMoves(side, ply);
  if (moveCount[ply] != count || generatorContext.fastLegal != fastLegal) return false;
  for (int32_t i = 1; i <= count; ++i) {
    const Move& a = bitboardList[i];
    const Move& b = moveList[ply][i];
    if (a.fromFile != b.fromFile || a.fromRank != b.fromRank || a.toFile != b.toFile || a.toRank != b.toRank ||
        a.orderClass != b.orderClass)
      return false;
  }
  return true;
}

// The literal list of ply ends in the verdict: a positive count for 1.
bool literalVerdictAgrees(int32_t side, int32_t ply, int32_t verdict) {
  literalGenerateMoves(side, ply);
  return (moveCount[ply] > 0 ? 1 : moveCount[ply]) == verdict;
}
#endif

// The context of a generation for side (any value other than White's is
// Black) at ply, no en-passant capture being added; returns the side as 1 or 0.
int32_t beginGeneration(int32_t side, int32_t ply) {
  GeneratorContext& ctx = generatorContext;
  ctx.side = static_cast<int8_t>(side == WHITE_SIDE ? WHITE_SIDE : BLACK_SIDE);
  ctx.ply = ply;
  ctx.enPassant = 0;
  return ctx.side;
}

}  // namespace

void listMoves(int32_t side, int32_t ply) {
  KALTO_CHECK_ONLY(const PositionImage before = positionImage();)
  const int32_t mover = beginGeneration(side, ply);
  // The bitboard path where it takes the position, the literal one
  // everywhere else. The checks hold the bitboard path to the literal one's
  // list, count and flag at every generation.
  if (bitboardGenerateMoves(mover, ply, generatorContext.fastLegal)) {
    KALTO_CHECK(literalAgrees(mover, ply));
  } else {
    literalGenerateMoves(mover, ply);
  }
  KALTO_CHECK(sameImage(before, positionImage()));
}

void generateMoves(int32_t side, int32_t ply) {
  listMoves(side, ply);
  // Count the node and let the search watch the clock.
  searchTick();
}

int32_t legalMoveVerdict(int32_t side, int32_t ply) {
  KALTO_CHECK_ONLY(const PositionImage before = positionImage();)
  const int32_t mover = beginGeneration(side, ply);
  // 1. The bitboard path stops at the first piece that moves; elsewhere the
  //    literal list decides.
  int32_t verdict = 0;
  if (!bitboardMoveVerdict(mover, ply, verdict)) {
    literalGenerateMoves(mover, ply);
    verdict = moveCount[ply] > 0 ? 1 : moveCount[ply];
  }
  KALTO_CHECK(literalVerdictAgrees(mover, ply, verdict));
  // 2. Counted as the generation it stands for.
  KALTO_CHECK(sameImage(before, positionImage()));
  searchTick();
  return verdict;
}

// The literal generator for the one piece on the move's from-square: at most
// a queen's 27 moves, so the list of the ply never reaches its cap, whatever
// the other pieces could do.
bool findLegalMove(int32_t side, Move& move, int32_t ply) {
  beginGeneration(side, ply);
  GeneratorContext& ctx = generatorContext;
  moveCount[ply] = 0;
  if (!onBoard(move.fromFile, move.fromRank) || !onBoard(move.toFile, move.toRank)) return false;
  const PieceCode piece = boardAt(move.fromFile, move.fromRank);
  if (!isOwn(piece)) return false;
  const bool inCheck = isKingAttacked(ctx.side);
  ctx.fastLegal = (!EDITION_EVERY_CANDIDATE_TESTED && computeFastLegal(inCheck)) ? 1 : 0;
  ctx.fromFile = move.fromFile;
  ctx.fromRank = move.fromRank;
  switch (piece < 0 ? -piece : piece) {
    case KING: kingMoves(inCheck); break;
    case QUEEN: rookMoves(); bishopMoves(); break;
    case ROOK: rookMoves(); break;
    case BISHOP: bishopMoves(); break;
    case KNIGHT: knightMoves(); break;
    case PAWN: pawnMoves(); break;
    default: break;
  }
  for (int32_t i = 1; i <= moveCount[ply]; ++i) {
    if (moveList[ply][i].toFile == move.toFile && moveList[ply][i].toRank == move.toRank) {
      move = moveList[ply][i];
      return true;
    }
  }
  return false;
}
