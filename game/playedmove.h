// Playing a move in the game: the one bookkeeping that the user's moves and
// the computer's share, and the user's move itself.
#pragma once
#include <cstdint>
#include "display/moveentry.h"
#include "engine/position.h"

// The classic edition only (its engine defines it): the code of the piece
// that made each colour's last played move, [WHITE_SIDE] and [BLACK_SIDE],
// 0 at a new game.
extern PieceCode lastPieceMoved[2];

// Plays the move (castling rook, en passant, promotion to promotionPiece,
// flags, ply counter, side to move), counts White's moves, redraws the
// changed squares and extends the move history while it is below 252
// characters; returns the capture mark 'x' or '-'.
char ApplyMove(const Move& move, int32_t promotionPiece);
// The user's move: the move entry opened by openingKey and, when it names a
// legal move, the snapshot (kalto only: the classic edition has no takeback),
// the promotion choice, the move played and logged. No flash, and the "Your"
// and "move" texts stay as they are.
void PlayHumanMove(int32_t openingKey = NO_OPENING_KEY);

// The computer's move, its steps that both editions share.
// "SPACE =" / "MOVE NOW!" while the computer searches, and their erasure.
void ShowMoveNowPrompt();
void EraseMoveNowPrompt();
// Plays the computer's move (a promotion makes a queen); returns the capture
// mark, movingPiece the piece that stood on the from-square.
char PlayComputerMove(const Move& move, PieceCode& movingPiece);
// Logs a played move as the game log writes it, on White's line or Black's.
void LogPlayedMove(const Move& move, PieceCode movingPiece, char captureMark);
