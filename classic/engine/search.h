// The classic edition's engine: a root search that scores every root move
// with positional terms and deepens iteration by iteration, an alpha-beta
// search below the root with a running score, a capture search at the
// leaves and a search for mates along forced lines. Scores are signed 16-bit
// and from White's point of view unless a function says otherwise.
#pragma once
#include <cstdint>
#include "classic/engine/treesearch.h"
#include "engine/fixedtext.h"
#include "engine/movegen_bitboard.h"
#include "engine/perthread.h"
#include "engine/position.h"
#include "engine/scorebounds.h"
#include "engine/thinking.h"

constexpr int16_t FULL_DEPTH_BOUND = 28;    // depthBound after a fresh start
constexpr int16_t MATE_ONLY_DEPTH_BOUND = 27;

// Set by the game control.
extern PieceCode lastPieceMoved[2];         // [WHITE_SIDE], [BLACK_SIDE]: code of the piece that made that
                                            // colour's last played move; 0 at a new game


// Engine state, set up anew by every rootSearch except depthBound.
// The running values of a line (evalScore, the node count, stopSearch) are
// each solver thread's own (engine/perthread.h); the rest is shared and
// only the main thread writes it while solver threads run.
extern KALTO_PER_THREAD int16_t evalScore;  // running score of the line being searched
extern int16_t whiteMaterial, blackMaterial;  // at search start: Q 900, R 500, B 300, N 300, P 100
extern int16_t rootBalance;                 // whiteMaterial - blackMaterial
extern int16_t whitePawnsOnFile[9];         // files 1..8, at search start
extern int16_t blackPawnsOnFile[9];
extern int16_t pieceCount;                  // queens, rooks, bishops and knights of both colours
extern int16_t rootScore[MAX_MOVES_PER_PLY + 1];  // per root move 1..n, kept across iterations
extern int16_t rootBest;                    // best root score of the current iteration
extern int16_t plyBest[MAX_TABLE_PLY + 1];  // per ply 2..29: best value so far in the current line
extern int32_t currentRootMove;             // the root move being searched: 1..n of the ply-1 list, 0 outside
extern int16_t forcingLimit;                // ply limit of the forcing stage: 3, 5 .. 21; 23 ends it
extern int16_t depthBound;                  // 28 (27 mate-only, 2N - 3 after announcing our own mate in N);
                                            // persists between searches, back to 28 when plyCounter < 2
extern int16_t margin;                      // root cut-off margin: 120, 180, or 500 below depth 3
extern int16_t captureLimit;                // last ply of the capture search: 24
extern int32_t nodeBudget;                  // generations allowed to the forcing stage: 20000, or
                                            // 1500 x seconds below 12 seconds

// Limits for front ends other than the game (the classic program leaves
// them at their defaults).
extern int32_t searchDepthLimit;  // 0 = none; else stop once the iteration of this depth is complete
extern bool rootRandomness;       // true (default): the root's Random(3) - 1; false: that term is 0

// Chooses a move for side (1 White) within seconds; the side must have a
// legal move. score is the chosen root score from the mover's side. Draws
// " Wait" and the thinking texts and ends with "Your" / "move". Leaves the
// board, king squares and castling flags as on entry.
void rootSearch(int32_t side, int32_t seconds, Move& move, int32_t& score);

// The searches below the root: each searches the moves already generated
// for ply, made by side, and returns a value.
int16_t mainSearch(int32_t side, int32_t ply);
int16_t captureSearch(int32_t side, int32_t ply);
int16_t forcedMateSearch(int32_t side, int32_t ply);

// Material, pawns per file, pieceCount and king squares of the board at
// search start (rootSearch does this first).
void scanRootBoard();
// The root move terms of a move of the side to move (white: White's) before
// it is made, from the board and the search-start counts: everything of
// evalScore but the balance, the random term and the mobility, in White's
// view.
int32_t rootMoveTerms(const Move& move, bool white);


// The mate-only search of one root move (white: White moves) with its
// root random term: the move's terms, the move made, the replies at ply 2
// and the minimax of mates below it; returns its new score (White's view),
// which the caller announces when it mates. The move is unmade on return.
int16_t solveRootMove(const Move& move, bool white, int32_t random);
// The root's random term of the next root move searched: Random(3) - 1, or
// 0 without rootRandomness.
int32_t rootRandomTerm();

