// Positions written as FEN text: a convenience of the tools, the tests and
// the UCI front end. The game itself never reads or writes FEN.
#pragma once
#include "engine/fixedtext.h"

// Replaces the game position with the one the FEN text describes, or leaves
// it untouched and returns false with a one-line reason in error.
//
// Accepted: piece placement (rank 8 first, each rank exactly eight squares),
// side "w" or "b", castling "-" or letters from "KQkq" in that order, en
// passant "-" or a square on rank 6 (White to move) or 3 (Black to move),
// then optionally the halfmove clock and the fullmove number; fields are
// separated by spaces, nothing else may follow. Pawns on the first or last
// rank and any number of kings are accepted, as in the position editor.
//
// Castling rights map to the six flags: both rights of a colour present ->
// all its flags 0; neither -> its king flag 1; only the short (K/k) -> its
// a-file rook flag 1; only the long (Q/q) -> its h-file rook flag 1.
// The king squares are located afresh (a colour without a king gets the
// off-board square 0,0, which is never attacked), en-passant entries 1..41
// are cleared and entry 1 takes the FEN's file, recentPieces are cleared and
// plyCounter is 2 * (fullmove - 1) plus 1 with Black to move, or 30 (as
// after a position set up by hand) when the fullmove number is missing.
bool setPositionFromFen(const char* fen, FixedText& error);

// Writes the game position as FEN (halfmove clock 0; the fullmove number
// from plyCounter). A castling letter appears when the king flag and that
// wing's rook flag are 0 and both pieces stand on their home squares; the
// en-passant square when entry 1 names a file whose pawn stands as a
// two-rank advance left it.
void positionToFen(FixedText& out);
