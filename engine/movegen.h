// The single legal-move generator of the program.
#pragma once
#include <cstdint>
#include "engine/position.h"

// Working state of one generateMoves call, shared by the per-piece routines.
struct GeneratorContext {
  int8_t side;        // 1 White, 0 Black
  int32_t ply;        // list and count being filled
  int8_t fromFile;    // square of the piece whose moves are produced
  int8_t fromRank;
  PieceCode moving;   // saved by trialMake
  PieceCode captured; // saved by trialMake
  uint8_t enPassant;  // 1 only while an en-passant capture is added
  uint8_t fastLegal;  // 1 when non-king moves need no attack test
};
extern KALTO_PER_THREAD GeneratorContext generatorContext;

// Fills moveCount[ply] and moveList[ply][1..n] with the legal moves of side,
// or sets the count to COUNT_CHECKMATE / COUNT_STALEMATE; ends with
// searchTick. Leaves board and king squares exactly as on entry.
void generateMoves(int32_t side, int32_t ply);
// generateMoves without its searchTick, for a search that counts the
// generation itself.
void listMoves(int32_t side, int32_t ply);
// What generateMoves(side, ply) would leave in moveCount[ply], as far as a
// search that does not look at the moves needs it: 1 when side has a legal
// move, else COUNT_CHECKMATE or COUNT_STALEMATE. Stops at the first legal
// move where it can; the list and count of ply are left undefined. Counted
// as one generation: ends with searchTick.
int32_t legalMoveVerdict(int32_t side, int32_t ply);
// Finds the legal move of side with the squares of move, as
// generateMoves(side, ply) would list it (the en-passant entry of ply
// counts), also where that list would hold more than MAX_MOVES_PER_PLY moves
// and drop it: only the moves of the piece on the from-square are generated,
// into the list of ply (overwritten). On success move gets the generator's
// order class. Needs the king squares refreshed.
bool findLegalMove(int32_t side, Move& move, int32_t ply);
// True when the king of side, on its cached square, is attacked.
bool isKingAttacked(int32_t side);
void addMove(int32_t toFile, int32_t toRank);
void trialMake(int32_t toFile, int32_t toRank);
void trialUnmake(int32_t toFile, int32_t toRank);

// Called at the end of every generateMoves: the search's node count, clock
// and keyboard poll. Each engine (kalto's root search, the classic one)
// defines it; a program links exactly one.
void searchTick();
// searchTick for the generations of kalto's search at and below its horizon:
// the same count and the same polls at the same generations, read without
// the platform's turn (platform/quietpolls.h); the next searchTick gives the
// turn that was due. Kalto's root search defines it.
void searchTickWithoutTurn();
