// Alpha-beta below the root and the one-ply capture search.
#pragma once
#include <cstdint>
#include "engine/consistency.h"
#include "engine/position.h"

// Per ply, the best value the side to move there has found so far. Values,
// like all scores, are White's: White's plies raise it, Black's lower it.
extern int32_t plyBest[MAX_TABLE_PLY + 1];
extern Move killerFirst[MAX_LIST_PLY + 1];            // plies 2..41
extern Move killerSecond[MAX_LIST_PLY + 1];
extern Move expectedReply[MAX_MOVES_PER_PLY + 1];     // per root move 1..200
extern int32_t iterationDepth;                        // nominal depth 1..38
extern int32_t currentRootMove;                       // index in the ply-1 list
extern bool stopSearch;

int32_t searchPly(int32_t side, int32_t ply, int32_t extensions, int32_t quietMoves);
int32_t quiescence(int32_t side, int32_t ply);

// What making one search move changed, so that unmaking restores the board
// and the king squares byte for byte, whatever stood on the squares.
struct MoveUndo {
  PieceCode moving;        // piece on the from-square before the move
  PieceCode captured;      // piece on the to-square before the move
  bool enPassant;          // a pawn changed file onto an empty square
  PieceCode passedPawn;    // what stood on (toFile, fromRank) before an en-passant capture
  bool castling;           // a king moved two files
  int8_t rookFromFile;     // castling rook's files on the king's rank
  int8_t rookToFile;
  PieceCode rookFromPiece; // what stood on the rook's squares before the move
  PieceCode rookToPiece;
  bool promotion;          // a pawn reached its last rank and became a queen
  int8_t kingFile;         // the mover's cached king square before the move
  int8_t kingRank;
  KALTO_CHECK_ONLY(PositionImage before;)  // what unmaking must give back
};

// Makes a generated move on the board as the search does: the pawn taken en
// passant is removed, a castling rook moves along, a pawn on its last rank
// becomes a queen, a moving king updates its cached square, and the
// en-passant entry of nextPly is set (the from-file after a two-rank pawn
// advance, else NO_EN_PASSANT). Scores nothing.
void makeSearchMove(const Move& move, int32_t nextPly, MoveUndo& undo);
// Exactly undoes makeSearchMove (the en-passant entry is left as it is).
void unmakeSearchMove(const Move& move, const MoveUndo& undo);
