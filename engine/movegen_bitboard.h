// The bitboard path of the legal-move generator (engine/movegen.h): the
// literal generator's lists, entry for entry, without making every move.
#pragma once
#include <cstdint>
#include "engine/position.h"

// The knights' candidate order of both paths: the lists name a knight's
// targets in this order.
inline constexpr int8_t KNIGHT_STEPS[8][2] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};

// Fills moveCount[ply] and moveList[ply] exactly as the literal generator
// would for side, and sets fastLegal as the literal generator sets
// generatorContext.fastLegal; returns true. A
// position it does not take (an invalid code on the board, no king or
// several for the side, a king square the cache does not name) is left
// untouched and false returned, for the literal path to generate.
bool bitboardGenerateMoves(int32_t side, int32_t ply, uint8_t& fastLegal);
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

// Bitboards that follow a search's moves instead of being built from the 64
// board bytes at every generation. bitboardFollowBoard builds them from the
// board (false, and nothing followed, when a square holds no valid code);
// from then until bitboardStopFollowing every change of a board byte must
// be told with followMove or followSquare (or the sets put back as they
// were before the change), and the generator takes its sets from them.
// Each solver thread follows its own board.
constexpr int32_t FOLLOWED_SETS = 5;  // the colours [side], then bits 0 to 2 of the pieces' kinds
struct FollowedSets {
  uint64_t set[FOLLOWED_SETS];  // bit i for board index i
};
extern KALTO_PER_THREAD FollowedSets followedSets;
extern KALTO_PER_THREAD bool followingBoard;  // the sets stand for the board
bool bitboardFollowBoard();
void bitboardStopFollowing();

// Per code + PAWN, per set: all ones when a piece of that code is in it.
struct FollowedCodeMasks {
  uint64_t of[2 * PAWN + 1][FOLLOWED_SETS];
};
constexpr FollowedCodeMasks makeFollowedCodeMasks() {
  FollowedCodeMasks masks{};
  for (int32_t code = -PAWN; code <= PAWN; ++code) {
    if (code == 0) continue;
    const int32_t kind = code < 0 ? -code : code;
    uint64_t* of = masks.of[code + PAWN];
    of[code > 0 ? WHITE_SIDE : BLACK_SIDE] = ~uint64_t{0};
    for (int32_t k = 0; k < 3; ++k)
      if ((kind >> k) & 1) of[2 + k] = ~uint64_t{0};
  }
  return masks;
}
inline constexpr FollowedCodeMasks FOLLOWED_CODE_MASKS = makeFollowedCodeMasks();

// The board byte at index square changes from before to after (both valid
// codes), in sets. Harmless while the board is not followed
// (bitboardFollowBoard builds the sets afresh), but needless: callers test
// followingBoard.
inline void followSquare(FollowedSets& sets, int32_t square, PieceCode before, PieceCode after) {
  const uint64_t b = uint64_t{1} << square;
  const uint64_t* was = FOLLOWED_CODE_MASKS.of[before + PAWN];
  const uint64_t* is = FOLLOWED_CODE_MASKS.of[after + PAWN];
  for (int32_t s = 0; s < FOLLOWED_SETS; ++s) sets.set[s] ^= b & (was[s] ^ is[s]);
}
// A piece moves from one square to another, where captured stood and
// arriving stands after (a promoted pawn arrives as a queen), in sets.
inline void followMove(FollowedSets& sets, int32_t from, int32_t to, PieceCode moving, PieceCode captured,
                       PieceCode arriving) {
  const uint64_t fromBit = uint64_t{1} << from, toBit = uint64_t{1} << to;
  const uint64_t* leaving = FOLLOWED_CODE_MASKS.of[moving + PAWN];
  const uint64_t* taken = FOLLOWED_CODE_MASKS.of[captured + PAWN];
  const uint64_t* arrived = FOLLOWED_CODE_MASKS.of[arriving + PAWN];
  FollowedSets changed = sets;
  for (int32_t s = 0; s < FOLLOWED_SETS; ++s)
    changed.set[s] ^= (fromBit & leaving[s]) ^ (toBit & (taken[s] ^ arrived[s]));
  sets = changed;
}
inline void followSquare(int32_t square, PieceCode before, PieceCode after) {
  followSquare(followedSets, square, before, after);
}
inline void followMove(int32_t from, int32_t to, PieceCode moving, PieceCode captured, PieceCode arriving) {
  followMove(followedSets, from, to, moving, captured, arriving);
}

// What one bitboard generation knows about the board, as side sees it
// (sliders include queens).
struct BitboardView {
  uint64_t own, enemy, occupied;
  uint64_t enemyPawns, enemyKnights, enemyDiagonal, enemyOrthogonal, enemyKings;
  uint64_t ownKings;
  uint64_t ownPawns;
  int32_t side;
};
// The followed board as the side to reply sees it, taken once before a
// search tries each of the other side's moves at its last ply. With the
// replier out of check, most of those moves neither give check nor take the
// replier's last move, and the view's lines and spare moves say so without
// the check and pin sets: a move that uncovers no line to the king (the
// only piece that can then give check is the moved one) that does not
// arrive on a square from which its kind attacks the king, leaves the
// replier a legal move when it has two spare moves (of pieces off the
// king's lines, so never pinned, to an empty square one step or a knight's
// jump away, on disjoint squares, so that no one move takes both) or when it
// arrives on neither square of the one it has.
struct ReplierView {
  BitboardView board;
  int32_t kingSquare;         // side's king, board index
  // The shortcut's sets: a move from a square of undecidedFrom, or arriving
  // as kind on a square of undecidedTo[kind], is left to the check and pin
  // sets. undecidedFrom: the mover's pieces first on a line from the king
  // that may check by leaving it (with a slider of the line's kind behind,
  // or a pawn); all squares when the replier is in check. undecidedTo[kind]:
  // where a piece of that kind attacks the king, the king's square, and the
  // squares of the spare move when there is one; all squares when there is
  // none.
  uint64_t undecidedFrom;
  uint64_t undecidedTo[PAWN + 1];
  bool decides;  // false when the sets are left every move (in check, or no spare move)
};
// False, with the view undefined, when the board is not followed or the
// cached king square is not side's one king.
bool bitboardReplierView(int32_t side, ReplierView& view);
// The view's shortcut: true (the replier has a legal move) when the other
// side's move from -> to of a piece arriving there as arrivingKind takes
// nothing but what stands on to (takenSquare), uncovers no line to the
// king, does not check and leaves a spare move; false when the check and
// pin sets must decide.
inline bool bitboardQuietMoveLeavesAMove(const ReplierView& view, int32_t from, int32_t to, int32_t arrivingKind,
                                         int32_t takenSquare) {
  const uint64_t undecided = (view.undecidedFrom & (uint64_t{1} << from)) | (view.undecidedTo[arrivingKind] & (uint64_t{1} << to));
  return view.decides && takenSquare == to && undecided == 0;
}
// bitboardMoveVerdict of the view's side at ply after the other side's move
// from -> to of its piece moving, which stands there as arriving after (a
// pawn promoted to a queen) and takes what stood on takenSquare (the
// to-square, or the pawn taken en passant), without the move made: the
// board bytes are not read for the moved or taken pieces, the replier's
// pieces stand where they stood. A castling moves a rook too: not for this
// function. ply's en-passant entry must be the move's. False, with nothing
// done, when the move takes the replier's king. Not counted as a
// generation.
bool bitboardVerdictAfterMove(const ReplierView& view, int32_t from, int32_t to, PieceCode moving,
                              PieceCode arriving, int32_t takenSquare, int32_t ply, int32_t& verdict);
