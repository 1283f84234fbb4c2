// The running score and the terms by which each made move changes it.
#pragma once
#include <cstdint>
#include "engine/position.h"
#include "engine/scorebounds.h"

// For the side to move (white: White): whether value beats than (ties do
// not), and the bound every value beats.
inline bool better(bool white, int32_t value, int32_t than) { return white ? value > than : value < than; }
inline int32_t worst(bool white) { return white ? -SCORE_INFINITY : SCORE_INFINITY; }

extern int32_t evalScore;                 // running score, White's view
extern int32_t whiteMaterial;             // at the search start: Q 900, R 500, B 305, N 295, P 100
extern int32_t blackMaterial;
extern int32_t rootBalance;               // whiteMaterial - blackMaterial
extern int32_t tradeBonus;                // whiteMaterial / 25 - blackMaterial / 25
extern int8_t whitePawnsOnFile[9];        // files 1..8 at the search start
extern int8_t blackPawnsOnFile[9];
extern bool openingPhase;                 // plyCounter below 41 at the search start
extern int32_t rootBonus[MAX_MOVES_PER_PLY + 1];  // start offset of each root move
extern int32_t pressureCount;             // reply counter of the current root move
extern int32_t rootRandomness;            // range R of the random root bonus, 0..4; set by the game control
constexpr int32_t DEFAULT_ROOT_RANDOMNESS = 4;  // R at start-up, in the game and kalto-uci alike

// Where a capture is scored: each place has its own table of values, so
// that winning material sooner scores higher.
enum class CapturePlace { ROOT, TREE, QUIESCENCE };

// Value of capturing the piece `captured` (any sign) at the given place; for
// a pawn in the tree it depends on the ply (101 - 5 x ply). A king, an empty
// square or a byte outside the piece codes is worth 0.
int32_t captureValue(PieceCode captured, CapturePlace place, int32_t ply);

// Computes the search-start values from the game position: material, pawns
// per file, both king squares (refreshKingSquares), rootBalance, tradeBonus
// and openingPhase. Reads only the board and plyCounter.
void computeSearchStart();

// A fresh random root offset: Random(R + 1) - R / 2 for R = rootRandomness.
int32_t randomRootBonus();

// The root-move terms that see the board before the move (groups 1 to 15,
// the pawn taken en passant included), White's view. Pure: reads the board,
// the king squares, the castling flags, recentPieces and the search-start
// values; changes nothing.
int32_t rootTermsBeforeMove(const Move& move);

// The root-move terms that see the board after the move (castling, pawn
// files, passed pawn), for the piece `moving` as it stood before the move.
int32_t rootTermsAfterMove(const Move& move, PieceCode moving);

// Tree terms 1 to 6 of a move at `ply` (capture, promotion, en passant,
// development at plies 2 and 3, doubled pawns, lone king), on the board
// before the move. Pure.
int32_t treeTermsBeforeMove(const Move& move, int32_t ply);

// Bonus for a castling move made inside the tree, for the mover's side.
int32_t treeCastlingTerm(int32_t side);

// Mobility at plies 2 and 4 (0 elsewhere): the move counts of `ply` and
// ply + 1, each divided by the ply, seen from `side`, the mover at `ply`.
int32_t mobilityTerm(int32_t side, int32_t ply);

// Quiescence terms 1 to 3 of a capture (no tradeBonus). Pure.
int32_t quiescenceTermsBeforeMove(const Move& move);

// What the capturer `moving` stands to lose when the opponent can take back
// on its square, White's view (negative for a White capturer).
int32_t recaptureLoss(PieceCode moving, bool promotion);

// The running score when the opponent of the mover has no legal move after
// a move at `ply` (count COUNT_CHECKMATE or COUNT_STALEMATE): 0 for
// stalemate, 10001 - ply for a White mate, ply - 10001 for a Black mate.
int32_t terminalValue(int32_t moverSide, int32_t replyCount, int32_t ply);
constexpr int32_t ROOT_MATE_VALUE = 10000;  // a mate delivered by the root move itself
