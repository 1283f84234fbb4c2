// The bitboard path of the legal-move generator (engine/movegen.h): the
// literal generator's lists, entry for entry, without making every move.
#pragma once
#include <cstdint>

// The knights' candidate order of both paths: the lists name a knight's
// targets in this order.
inline constexpr int8_t KNIGHT_STEPS[8][2] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};

// Fills moveCount[ply] and moveList[ply] exactly as the literal generator
// would for side, and sets generatorContext.fastLegal; returns true. A
// position it does not take (an invalid code on the board, no king or
// several for the side, a king square the cache does not name) is left
// untouched and false returned, for the literal path to generate.
bool bitboardGenerateMoves(int32_t side, int32_t ply);
// Whether side has a legal move, as generateMoves(side, ply) would find
// (ply names the en-passant entry): verdict 1 when it has one, decided from
// the check, pin and attack sets without listing moves, else COUNT_CHECKMATE or
// COUNT_STALEMATE. Leaves the list and count of ply as they were. False,
// with nothing done, for a position the bitboard path does not take.
bool bitboardMoveVerdict(int32_t side, int32_t ply, int32_t& verdict);
// For perft's last ply: how many moves generateMoves(side, ply) would find
// before its cap (the list itself may hold fewer: MAX_MOVES_PER_PLY), and how
// many of them are promotions, without writing the list, the count or the
// generator's context. False, with nothing done, for a position the bitboard
// path does not take.
bool bitboardCountMoves(int32_t side, int32_t ply, int32_t& moves, int32_t& promotions);
