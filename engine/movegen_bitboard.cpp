// The bitboard path of the legal-move generator. It produces exactly the
// lists of the literal generator (engine/movegen.cpp), in the same order with
// the same classes, but decides legality from check and pin information
// instead of making every move: a bitboard view of the board is built afresh
// at every call (other code writes the board directly), the checking pieces
// and the pinned pieces are found once, and only en-passant captures, king
// moves and castling look at attacks square by square.
// Bit i of a bitboard is board index i: 8 * (file - 1) + (rank - 1).
// It runs when every square holds a valid code and the side has exactly one
// king, on the square the cache names; other positions take the literal path.
//
// Moves are staged as packed 64-bit words holding the five bytes of a Move
// in memory order, and most candidates are written unconditionally with the
// count advanced only when the candidate is legal: few data-dependent
// branches, and stores that cannot alias the board.
// Both editions take it: the fifth byte of a move is the edition's (kalto's
// order class, the classic victim class), and the move cap is the edition's.
// It builds on x86-64, i386 and the freestanding DOS target alike: no C++
// library, 64-bit bit scans written on 32-bit halves where the target has no
// 64-bit registers, and a plain board scan where SSE2 is missing.
#include "engine/movegen_bitboard.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/consistency.h"

KALTO_PER_THREAD FollowedSets followedSets;  // the board's sets while a search follows them
KALTO_PER_THREAD bool followingBoard;        // followedSets stand for the board

namespace {

using Bitboard = uint64_t;

// The fifth byte of a move by what the move is. kalto: class 3 quiet, 1 for
// a promotion, 2 for en passant (captures by the table below). Classic: the
// victim class, 7 quiet, a queen's 2 for a promotion, a pawn's 6 for en
// passant (captures: the captured kind).
constexpr uint64_t QUIET_BYTE = CLASSIC_EDITION ? VICTIM_NONE : CLASS_QUIET;
constexpr uint64_t PROMOTION_BYTE = CLASSIC_EDITION ? QUEEN : CLASS_WINNING_CAPTURE;
constexpr uint64_t EN_PASSANT_BYTE = CLASSIC_EDITION ? PAWN : CLASS_OTHER_CAPTURE;

// Ray directions as (file change, rank change).
enum Direction : int32_t { NORTH, SOUTH, EAST, WEST, NORTH_EAST, SOUTH_EAST, NORTH_WEST, SOUTH_WEST, DIRECTIONS };
constexpr int8_t DIRECTION_STEPS[DIRECTIONS][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// Directions whose index step is positive: the nearest square is the lowest bit.
constexpr bool ASCENDING[DIRECTIONS] = {true, false, true, false, true, true, false, false};
constexpr Direction ROOK_ORDER[4] = {NORTH, SOUTH, EAST, WEST};
constexpr Direction BISHOP_ORDER[4] = {NORTH_EAST, SOUTH_EAST, NORTH_WEST, SOUTH_WEST};

// 64-bit targets shift; a target with 32-bit registers, where a shift by a
// variable count of a 64-bit word is a branch and several instructions,
// looks the bit up and tests a bit in the half that holds it. WebAssembly
// has 64-bit registers whatever the width of its addresses: its i64 shifts,
// bit scans and population count are single instructions.
#if defined(__x86_64__) || defined(__aarch64__) || defined(__wasm__)
#define KALTO_WIDE_REGISTERS 1
constexpr bool WIDE_REGISTERS = true;
#else
constexpr bool WIDE_REGISTERS = false;
#endif
struct SquareBits {
  Bitboard of[64];
};
constexpr SquareBits makeSquareBits() {
  SquareBits bits{};
  for (int32_t square = 0; square < 64; ++square) bits.of[square] = Bitboard{1} << square;
  return bits;
}
constexpr SquareBits SQUARE_BITS = makeSquareBits();
constexpr Bitboard bit(int32_t square) {
  if (WIDE_REGISTERS || __builtin_is_constant_evaluated()) return Bitboard{1} << square;
  return SQUARE_BITS.of[square];
}
// Bit square of b as 0 or 1.
inline uint64_t bitAt(Bitboard b, int32_t square) {
  if constexpr (WIDE_REGISTERS) return (b >> square) & 1;
  const uint32_t half = square < 32 ? static_cast<uint32_t>(b) : static_cast<uint32_t>(b >> 32);
  return (half >> (square & 31)) & 1;
}
constexpr int32_t indexOf(int32_t file, int32_t rank) { return 8 * (file - 1) + (rank - 1); }
constexpr int32_t fileOf(int32_t square) { return (square >> 3) + 1; }
constexpr int32_t rankOf(int32_t square) { return (square & 7) + 1; }
constexpr bool inside(int32_t file, int32_t rank) { return file >= 1 && file <= 8 && rank >= 1 && rank <= 8; }

// Candidate squares of the non-sliders in their order; a candidate off the
// board is given as the from-square itself, which holds an own piece and so
// is never a target.
struct PawnTargets {
  uint8_t captureRight, captureLeft, push, jump;  // jump only from the start rank
};

struct Tables {
  Bitboard ray[DIRECTIONS][64];      // squares beyond the square in the direction
  uint8_t rayEnd[DIRECTIONS][64];    // the ray's last square, or the square itself when the ray is empty
  Bitboard orthogonalLines[64];      // the four rook rays together
  Bitboard diagonalLines[64];        // the four bishop rays together
  Bitboard knightAttacks[64];
  Bitboard kingAttacks[64];
  Bitboard pawnAttacks[2][64];       // [side]: squares a pawn of that side on the square attacks
  uint8_t knightTargets[64][8];      // (+1,+2), (+1,-2), (-1,+2), (-1,-2), (+2,+1), (+2,-1), (-2,+1), (-2,-1)
  uint8_t kingTargets[64][8];        // (+1,+1), (+1,-1), (-1,+1), (-1,-1), (+1,0), (0,-1), (0,+1), (-1,0)
  PawnTargets pawnTargets[2][64];    // [side]
  uint8_t captureClass[PAWN + 1][2 * PAWN + 1];  // [moving kind][code + 6]: fifth byte of a move onto that code
  uint64_t fromBytes[64];            // file and rank of the square as bytes 0 and 1 of a packed move
  uint64_t toBytes[64];              // the same as bytes 2 and 3
  uint64_t knightWords[64][8];       // packed knight moves to knightTargets, class not yet set
  uint64_t pawnWords[2][64][4];      // packed pawn moves to the pawnTargets, class not yet set
  Bitboard rookSteps[64];            // the squares one rook step away
  Bitboard bishopSteps[64];          // the squares one bishop step away
};

constexpr Tables buildTables() {
  Tables t{};
  constexpr int8_t KING_ORDER[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {0, -1}, {0, 1}, {-1, 0}};
  for (int32_t square = 0; square < 64; ++square) {
    const int32_t file = fileOf(square), rank = rankOf(square);
    for (int32_t d = 0; d < DIRECTIONS; ++d) {
      Bitboard ray = 0;
      int32_t last = square;
      for (int32_t f = file + DIRECTION_STEPS[d][0], r = rank + DIRECTION_STEPS[d][1]; inside(f, r);
           f += DIRECTION_STEPS[d][0], r += DIRECTION_STEPS[d][1]) {
        ray |= bit(indexOf(f, r));
        last = indexOf(f, r);
      }
      t.ray[d][square] = ray;
      t.rayEnd[d][square] = static_cast<uint8_t>(last);
    }
    t.fromBytes[square] = static_cast<uint64_t>(file | (rank << 8));
    t.toBytes[square] = t.fromBytes[square] << 16;
    for (int32_t d = 0; d < DIRECTIONS; ++d) {
      const int32_t f = file + DIRECTION_STEPS[d][0], r = rank + DIRECTION_STEPS[d][1];
      if (!inside(f, r)) continue;
      if (d < NORTH_EAST) t.rookSteps[square] |= bit(indexOf(f, r));
      else t.bishopSteps[square] |= bit(indexOf(f, r));
    }
    t.orthogonalLines[square] = t.ray[NORTH][square] | t.ray[SOUTH][square] | t.ray[EAST][square] | t.ray[WEST][square];
    t.diagonalLines[square] =
        t.ray[NORTH_EAST][square] | t.ray[SOUTH_EAST][square] | t.ray[NORTH_WEST][square] | t.ray[SOUTH_WEST][square];
    for (int32_t i = 0; i < 8; ++i) {
      const int32_t nf = file + KNIGHT_STEPS[i][0], nr = rank + KNIGHT_STEPS[i][1];
      t.knightTargets[square][i] = static_cast<uint8_t>(inside(nf, nr) ? indexOf(nf, nr) : square);
      if (inside(nf, nr)) t.knightAttacks[square] |= bit(indexOf(nf, nr));
      const int32_t kf = file + KING_ORDER[i][0], kr = rank + KING_ORDER[i][1];
      t.kingTargets[square][i] = static_cast<uint8_t>(inside(kf, kr) ? indexOf(kf, kr) : square);
      if (inside(kf, kr)) t.kingAttacks[square] |= bit(indexOf(kf, kr));
    }
    for (int32_t side = 0; side < 2; ++side) {
      const int32_t forward = side == WHITE_SIDE ? 1 : -1;
      const int32_t ahead = rank + forward;
      PawnTargets& p = t.pawnTargets[side][square];
      p.captureRight = p.captureLeft = p.push = p.jump = static_cast<uint8_t>(square);
      if (ahead < 1 || ahead > 8) continue;
      if (file < 8) p.captureRight = static_cast<uint8_t>(indexOf(file + 1, ahead));
      if (file > 1) p.captureLeft = static_cast<uint8_t>(indexOf(file - 1, ahead));
      p.push = static_cast<uint8_t>(indexOf(file, ahead));
      if (rank == (side == WHITE_SIDE ? 2 : 7)) p.jump = static_cast<uint8_t>(indexOf(file, ahead + forward));
      for (int32_t df = -1; df <= 1; df += 2)
        if (inside(file + df, ahead)) t.pawnAttacks[side][square] |= bit(indexOf(file + df, ahead));
    }
  }
  for (int32_t square = 0; square < 64; ++square) {
    for (int32_t i = 0; i < 8; ++i) t.knightWords[square][i] = t.fromBytes[square] | t.toBytes[t.knightTargets[square][i]];
    for (int32_t side = 0; side < 2; ++side) {
      const PawnTargets& p = t.pawnTargets[side][square];
      const uint8_t targets[4] = {p.captureRight, p.captureLeft, p.push, p.jump};
      for (int32_t i = 0; i < 4; ++i) t.pawnWords[side][square][i] = t.fromBytes[square] | t.toBytes[targets[i]];
    }
  }
  for (int32_t kind = 0; kind <= PAWN; ++kind) {
    for (int32_t code = -PAWN; code <= PAWN; ++code) {
      const int32_t capturedKind = code < 0 ? -code : code;
      uint64_t fifthByte = capturedKind < kind ? CLASS_WINNING_CAPTURE : CLASS_OTHER_CAPTURE;
      if constexpr (CLASSIC_EDITION) fifthByte = static_cast<uint64_t>(capturedKind);
      t.captureClass[kind][code + PAWN] = static_cast<uint8_t>(code == 0 ? QUIET_BYTE : fifthByte);
    }
  }
  return t;
}

constexpr Tables TABLES = buildTables();

// Bit scans of a non-empty board, and the byte reversal. A target with
// 32-bit registers scans the two halves: the compiler's 64-bit forms would
// ask for library routines the freestanding build does not have.
#if defined(KALTO_WIDE_REGISTERS)
inline int32_t lowest(Bitboard b) { return __builtin_ctzll(b); }
inline int32_t highest(Bitboard b) { return 63 - __builtin_clzll(b); }
inline Bitboard reverseBytes(Bitboard b) { return __builtin_bswap64(b); }
#else
inline int32_t lowest(Bitboard b) {
  const uint32_t low = static_cast<uint32_t>(b);
  return low != 0 ? __builtin_ctz(low) : 32 + __builtin_ctz(static_cast<uint32_t>(b >> 32));
}
inline int32_t highest(Bitboard b) {
  const uint32_t high = static_cast<uint32_t>(b >> 32);
  return high != 0 ? 63 - __builtin_clz(high) : 31 - __builtin_clz(static_cast<uint32_t>(b));
}
inline uint32_t reverseBytes32(uint32_t x) {
  x = ((x & 0x00FF00FFu) << 8) | ((x >> 8) & 0x00FF00FFu);
  return (x << 16) | (x >> 16);
}
inline Bitboard reverseBytes(Bitboard b) {
  return (static_cast<Bitboard>(reverseBytes32(static_cast<uint32_t>(b))) << 32) |
         reverseBytes32(static_cast<uint32_t>(b >> 32));
}
#endif
inline int32_t nearest(int32_t direction, Bitboard b) { return ASCENDING[direction] ? lowest(b) : highest(b); }

// Swaps file and rank of every bit: the board's file-major bits become
// rank-major, so that the square order of the scan is plain bit order.
inline Bitboard transpose(Bitboard x) {
  constexpr Bitboard K1 = 0x5500550055005500ULL;
  constexpr Bitboard K2 = 0x3333000033330000ULL;
  constexpr Bitboard K4 = 0x0f0f0f0f00000000ULL;
  Bitboard t = K4 & (x ^ (x << 28));
  x ^= t ^ (t >> 28);
  t = K2 & (x ^ (x << 14));
  x ^= t ^ (t >> 14);
  t = K1 & (x ^ (x << 7));
  x ^= t ^ (t >> 7);
  return x;
}

// What one fast generation knows about the board.
using FastBoard = BitboardView;

// The sets of one generation from the colours and the kinds' three bit
// planes (king 001, queen 010, rook 011, bishop 100, knight 101, pawn 110).
inline void setsFromPlanes(int32_t side, Bitboard white, Bitboard black, Bitboard plane0, Bitboard plane1,
                           Bitboard plane2, FastBoard& fb) {
  fb.side = side;
  const Bitboard own = side == WHITE_SIDE ? white : black;
  const Bitboard enemy = side == WHITE_SIDE ? black : white;
  const Bitboard kings = ~plane2 & ~plane1 & plane0;
  const Bitboard pawns = plane2 & plane1 & ~plane0;
  fb.enemyPawns = pawns & enemy;
  fb.enemyKnights = plane2 & ~plane1 & plane0 & enemy;
  fb.enemyDiagonal = (plane2 ^ plane1) & ~plane0 & enemy;  // bishops and queens
  fb.enemyOrthogonal = ~plane2 & plane1 & enemy;           // rooks and queens
  fb.enemyKings = kings & enemy;
  fb.ownKings = kings & own;
  fb.ownPawns = pawns & own;
  fb.own = own;
  fb.enemy = enemy;
  fb.occupied = white | black;
}

// Builds the bitboards; false when a square holds no valid piece code.
inline bool buildFastBoard(int32_t side, FastBoard& fb) {
  fb.side = side;
#if defined(__SSE2__)
  __m128i rows[4];
  for (int32_t i = 0; i < 4; ++i) rows[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position.board + 16 * i));
  auto mask = [](__m128i bytes) { return static_cast<Bitboard>(static_cast<uint32_t>(_mm_movemask_epi8(bytes))); };
  // The kinds 1..6 as three bit planes: a 16-bit shift left by k brings bit
  // 7 - k of every byte to the byte's top, where the byte mask reads it.
  Bitboard white = 0, black = 0, invalid = 0, plane0 = 0, plane1 = 0, plane2 = 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i highestCode = _mm_set1_epi8(PAWN);
  const __m128i lowestCode = _mm_set1_epi8(-PAWN);
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t shift = 16 * i;
    const __m128i negative = _mm_cmpgt_epi8(zero, rows[i]);
    const __m128i kind = _mm_sub_epi8(_mm_xor_si128(rows[i], negative), negative);
    white |= mask(_mm_cmpgt_epi8(rows[i], zero)) << shift;
    black |= mask(negative) << shift;
    invalid |= mask(_mm_or_si128(_mm_cmpgt_epi8(rows[i], highestCode), _mm_cmpgt_epi8(lowestCode, rows[i]))) << shift;
    plane0 |= mask(_mm_slli_epi16(kind, 7)) << shift;
    plane1 |= mask(_mm_slli_epi16(kind, 6)) << shift;
    plane2 |= mask(_mm_slli_epi16(kind, 5)) << shift;
  }
  if (invalid != 0) return false;
  setsFromPlanes(side, white, black, plane0, plane1, plane2, fb);
  return true;
#else
  // Without SSE2 (i386, DOS): 32-bit masks per half of the board, four
  // squares read at once so that empty stretches cost one test.
  const int32_t enemySign = side == WHITE_SIDE ? -1 : 1;
  constexpr int32_t HALF = 32;
  constexpr int32_t WORD = 4;
  uint32_t byCode[2][2 * PAWN + 1] = {};  // [half][code + 6]: bit i for square 32 * half + i
  for (int32_t half = 0; half < 2; ++half) {
    const PieceCode* squares = position.board + HALF * half;
    for (int32_t i = 0; i < HALF; i += WORD) {
      uint32_t four;
      __builtin_memcpy(&four, squares + i, WORD);
      if (four == 0) continue;
      for (int32_t j = i; j < i + WORD; ++j) {
        const int32_t code = squares[j];
        if (code == EMPTY) continue;
        if (static_cast<uint32_t>(code + PAWN) > static_cast<uint32_t>(2 * PAWN)) return false;
        byCode[half][code + PAWN] |= uint32_t{1} << j;
      }
    }
  }
  auto equalTo = [&byCode](int32_t code) {
    return static_cast<Bitboard>(byCode[0][code + PAWN]) | (static_cast<Bitboard>(byCode[1][code + PAWN]) << HALF);
  };
  uint32_t whiteHalves[2] = {}, blackHalves[2] = {};
  for (int32_t half = 0; half < 2; ++half)
    for (int32_t kind = KING; kind <= PAWN; ++kind) {
      whiteHalves[half] |= byCode[half][PAWN + kind];
      blackHalves[half] |= byCode[half][PAWN - kind];
    }
  const Bitboard white = static_cast<Bitboard>(whiteHalves[0]) | (static_cast<Bitboard>(whiteHalves[1]) << HALF);
  const Bitboard black = static_cast<Bitboard>(blackHalves[0]) | (static_cast<Bitboard>(blackHalves[1]) << HALF);
  fb.enemyPawns = equalTo(enemySign * PAWN);
  fb.enemyKnights = equalTo(enemySign * KNIGHT);
  fb.enemyDiagonal = equalTo(enemySign * BISHOP) | equalTo(enemySign * QUEEN);
  fb.enemyOrthogonal = equalTo(enemySign * ROOK) | equalTo(enemySign * QUEEN);
  fb.enemyKings = equalTo(enemySign * KING);
  fb.ownKings = equalTo(-enemySign * KING);
  fb.ownPawns = equalTo(-enemySign * PAWN);
  fb.own = side == WHITE_SIDE ? white : black;
  fb.enemy = side == WHITE_SIDE ? black : white;
  fb.occupied = white | black;
  return true;
#endif
}

// True when an enemy piece attacks the square on a board with the given
// occupancy and enemy pawns (the other enemy pieces as on the board).
inline bool attacked(const FastBoard& fb, int32_t square, Bitboard occupied, Bitboard enemyPawns) {
  if (((TABLES.knightAttacks[square] & fb.enemyKnights) | (TABLES.pawnAttacks[fb.side][square] & enemyPawns) |
       (TABLES.kingAttacks[square] & fb.enemyKings)) != 0)
    return true;
  if ((TABLES.orthogonalLines[square] & fb.enemyOrthogonal) != 0) {
    for (Direction d : ROOK_ORDER) {
      const Bitboard blockers = TABLES.ray[d][square] & occupied;
      if (blockers != 0 && (bit(nearest(d, blockers)) & fb.enemyOrthogonal) != 0) return true;
    }
  }
  if ((TABLES.diagonalLines[square] & fb.enemyDiagonal) != 0) {
    for (Direction d : BISHOP_ORDER) {
      const Bitboard blockers = TABLES.ray[d][square] & occupied;
      if (blockers != 0 && (bit(nearest(d, blockers)) & fb.enemyDiagonal) != 0) return true;
    }
  }
  return false;
}

constexpr int32_t CLASS_SHIFT = 32;
constexpr uint64_t CLASS_MASK = uint64_t{0xFF} << CLASS_SHIFT;

// The five bytes of a Move as the low bytes of a word, in memory order.
inline uint64_t packedMove(int32_t from, int32_t to, uint64_t orderClass) {
  return TABLES.fromBytes[from] | TABLES.toBytes[to] | (orderClass << CLASS_SHIFT);
}

// Staging stops before a piece once the list is full; a piece started below
// the cap adds at most a queen's 27 moves, and the unconditional writes reach
// at most 8 entries past the count.
constexpr int32_t MOST_MOVES_OF_ONE_PIECE = 27;
constexpr int32_t STAGE_SCRATCH = 8;
constexpr int32_t STAGE_CAPACITY = MAX_MOVES_PER_PLY + MOST_MOVES_OF_ONE_PIECE + STAGE_SCRATCH;

struct MoveWriter {
  uint64_t staged[STAGE_CAPACITY];
  int32_t count;

  inline void add(int32_t from, int32_t to, uint64_t orderClass) {
    staged[count++] = packedMove(from, to, orderClass);
  }
  // Writes the candidate and keeps it when legal is 1.
  inline void addIf(uint64_t packed, uint64_t legal) {
    staged[count] = packed;
    count += static_cast<int32_t>(legal);
  }
  bool full() const { return count >= MAX_MOVES_PER_PLY; }
  // Copies the first MAX_MOVES_PER_PLY staged moves into the list of the ply;
  // returns their number.
  int32_t copyOut(int32_t ply) const {
    const int32_t stored = count < MAX_MOVES_PER_PLY ? count : MAX_MOVES_PER_PLY;
    Move* list = &moveList[ply][1];
    if constexpr (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) {
      // Eight bytes at a time, each store overlapping the next entry, which
      // the next store rewrites; the last entry is written exactly.
      unsigned char* bytes = reinterpret_cast<unsigned char*>(list);
      int32_t i = 0;
      for (; i + 4 < stored; i += 4) {
        __builtin_memcpy(bytes + sizeof(Move) * i, &staged[i], sizeof(uint64_t));
        __builtin_memcpy(bytes + sizeof(Move) * (i + 1), &staged[i + 1], sizeof(uint64_t));
        __builtin_memcpy(bytes + sizeof(Move) * (i + 2), &staged[i + 2], sizeof(uint64_t));
        __builtin_memcpy(bytes + sizeof(Move) * (i + 3), &staged[i + 3], sizeof(uint64_t));
      }
      for (; i + 1 < stored; ++i) __builtin_memcpy(bytes + sizeof(Move) * i, &staged[i], sizeof(uint64_t));
      if (stored > 0) __builtin_memcpy(bytes + sizeof(Move) * (stored - 1), &staged[stored - 1], sizeof(Move));
      return stored;
    }
    for (int32_t i = 0; i < stored; ++i) {
      const uint64_t packed = staged[i];
      list[i].fromFile = static_cast<int8_t>(packed & 0xFF);
      list[i].fromRank = static_cast<int8_t>((packed >> 8) & 0xFF);
      list[i].toFile = static_cast<int8_t>((packed >> 16) & 0xFF);
      list[i].toRank = static_cast<int8_t>((packed >> 24) & 0xFF);
      list[i].orderClass = static_cast<int8_t>((packed >> CLASS_SHIFT) & 0xFF);
    }
    return stored;
  }
};
static_assert(sizeof(Move) == 5, "a Move is five bytes");

inline uint64_t captureClassOf(int32_t movingKind, int32_t to) {
  return TABLES.captureClass[movingKind][position.board[to] + PAWN];
}

// Steps from the square to a square on its ray in direction D.
template <int32_t D>
inline int32_t stepsAlong(int32_t from, int32_t to) {
  if constexpr (D == NORTH) return to - from;
  if constexpr (D == SOUTH) return from - to;
  if constexpr (D == EAST || D == NORTH_EAST || D == SOUTH_EAST) return (to >> 3) - (from >> 3);
  return (from >> 3) - (to >> 3);
}

// One ray of an unpinned slider, not in check: its targets are the empty
// squares up to the first occupied one, and that one when it is an enemy.
// All seven squares are written; the count takes only the reached ones, and
// the last entry gets its capture class.
template <int32_t D>
inline void slideFree(MoveWriter& out, const FastBoard& fb, int32_t from, int32_t kind) {
  constexpr int64_t FILE_STEP = DIRECTION_STEPS[D][0];
  constexpr int64_t RANK_STEP = DIRECTION_STEPS[D][1];
  constexpr uint64_t STEP = static_cast<uint64_t>((FILE_STEP + 256 * RANK_STEP) * 65536);
  const Bitboard ray = TABLES.ray[D][from];
  const Bitboard stops = (ray & fb.occupied) | bit(TABLES.rayEnd[D][from]);
  const int32_t stop = ASCENDING[D] ? lowest(stops) : highest(stops);
  const int32_t reached = stepsAlong<D>(from, stop) - static_cast<int32_t>(bitAt(fb.own & ray, stop));
  if (reached == 0) return;
  const uint64_t base = packedMove(from, from, QUIET_BYTE);
  uint64_t* slot = &out.staged[out.count];
  for (int32_t k = 1; k <= 7; ++k) slot[k - 1] = base + static_cast<uint64_t>(k) * STEP;
  const int32_t last = reached > 0 ? reached : 1;
  const uint64_t lastClass = bitAt(fb.enemy, stop) != 0 ? captureClassOf(kind, stop) : QUIET_BYTE;
  slot[last - 1] = ((base + static_cast<uint64_t>(last) * STEP) & ~CLASS_MASK) | (lastClass << CLASS_SHIFT);
  out.count += reached;
}

// One ray of a pinned slider or of any slider in check: the allowed squares
// among the reached ones, nearest first.
inline void slideMasked(MoveWriter& out, const FastBoard& fb, int32_t from, int32_t d, Bitboard allowed, int32_t kind) {
  Bitboard ray = TABLES.ray[d][from];
  const Bitboard blockers = ray & fb.occupied;
  if (blockers != 0) ray ^= TABLES.ray[d][nearest(d, blockers)];
  Bitboard targets = ray & allowed;
  while (targets != 0) {
    const int32_t to = ASCENDING[d] ? lowest(targets) : highest(targets);
    targets ^= bit(to);
    out.add(from, to, captureClassOf(kind, to));
  }
}

[[gnu::always_inline]] inline void rookRays(MoveWriter& out, const FastBoard& fb, int32_t from, int32_t kind, bool free, Bitboard allowed) {
  if ((TABLES.rookSteps[from] & ~fb.own) == 0) return;  // boxed in by own pieces
  if (free) {
    slideFree<NORTH>(out, fb, from, kind);
    slideFree<SOUTH>(out, fb, from, kind);
    slideFree<EAST>(out, fb, from, kind);
    slideFree<WEST>(out, fb, from, kind);
  } else if ((TABLES.orthogonalLines[from] & allowed) != 0) {
    for (Direction d : ROOK_ORDER) slideMasked(out, fb, from, d, allowed, kind);
  }
}

[[gnu::always_inline]] inline void bishopRays(MoveWriter& out, const FastBoard& fb, int32_t from, int32_t kind, bool free, Bitboard allowed) {
  if ((TABLES.bishopSteps[from] & ~fb.own) == 0) return;  // boxed in by own pieces
  if (free) {
    slideFree<NORTH_EAST>(out, fb, from, kind);
    slideFree<SOUTH_EAST>(out, fb, from, kind);
    slideFree<NORTH_WEST>(out, fb, from, kind);
    slideFree<SOUTH_WEST>(out, fb, from, kind);
  } else if ((TABLES.diagonalLines[from] & allowed) != 0) {
    for (Direction d : BISHOP_ORDER) slideMasked(out, fb, from, d, allowed, kind);
  }
}

inline void knightMovesFast(MoveWriter& out, int32_t from, Bitboard allowed) {
  const uint8_t* targets = TABLES.knightTargets[from];
  const uint64_t* words = TABLES.knightWords[from];
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t to = targets[i];
    out.addIf(words[i] | (captureClassOf(KNIGHT, to) << CLASS_SHIFT), bitAt(allowed, to));
  }
}

// What the king's position allows this call: the checking pieces, the
// pinned pieces with the segment each may move along, and the targets left
// to non-king moves.
struct KingSafety {
  Bitboard checkers;
  Bitboard blockSquares;   // between the king and a checking slider, the slider included
  Bitboard pinned;
  Bitboard pinSegment[64]; // for a pinned piece: from the king to its pinner, the pinner included
  bool sliderOnLine;       // an enemy slider shares a line with the king, pieces between ignored
  bool inCheck;
  Bitboard evasion;        // targets of non-king moves
};

// Step 1 of fastGenerateMoves: checkers and pins. A pinned piece may move
// only along the segment from the king to its pinner; in check only the
// checker or a square between it and the king is a target, in double check
// none.
[[gnu::always_inline]] inline void findCheckersAndPins(const FastBoard& fb, int32_t kingSquare, KingSafety& k) {
  const int32_t side = fb.side;
  k.checkers = (TABLES.knightAttacks[kingSquare] & fb.enemyKnights) |
               (TABLES.pawnAttacks[side][kingSquare] & fb.enemyPawns) |
               (TABLES.kingAttacks[kingSquare] & fb.enemyKings);
  k.blockSquares = 0;
  k.pinned = 0;
  k.sliderOnLine = (TABLES.orthogonalLines[kingSquare] & fb.enemyOrthogonal) != 0 ||
                   (TABLES.diagonalLines[kingSquare] & fb.enemyDiagonal) != 0;
  if (k.sliderOnLine) {
    for (int32_t d = 0; d < DIRECTIONS; ++d) {
      const Bitboard sliders = d < NORTH_EAST ? fb.enemyOrthogonal : fb.enemyDiagonal;
      const Bitboard ray = TABLES.ray[d][kingSquare];
      if ((ray & sliders) == 0) continue;
      Bitboard blockers = ray & fb.occupied;
      const int32_t first = nearest(d, blockers);
      if ((bit(first) & sliders) != 0) {
        k.checkers |= bit(first);
        k.blockSquares |= ray ^ TABLES.ray[d][first];
        continue;
      }
      if ((bit(first) & fb.own) == 0) continue;
      blockers ^= bit(first);
      if (blockers == 0) continue;
      const int32_t second = nearest(d, blockers);
      if ((bit(second) & sliders) != 0) {
        k.pinned |= bit(first);
        k.pinSegment[first] = ray ^ TABLES.ray[d][second];
      }
    }
  }
  k.inCheck = k.checkers != 0;
  k.evasion = ~fb.own;
  if (k.inCheck) k.evasion = (k.checkers & (k.checkers - 1)) != 0 ? 0 : (k.checkers | k.blockSquares);
}

// The first rank's squares, one bit in each file's byte (the board is file-major).
constexpr Bitboard RANK_1 = 0x0101010101010101ULL;

// The pawns' candidates all at once, each bit on the pawn's own square:
// captures to the right and left (with the captures that take a piece other
// than a pawn, class 1), the step and the double step, for pawns that are
// not pinned. Pawns on their last rank have no move; targets off the board
// shift out.
struct PawnCandidates {
  Bitboard captureRight, captureRightBelow, captureLeft, captureLeftBelow, step, jump;
};

// Step 2 of fastGenerateMoves: the pawns' candidates.
[[gnu::always_inline]] inline void findPawnCandidates(const FastBoard& fb, Bitboard evasion, PawnCandidates& p) {
  const Bitboard empty = ~fb.occupied;
  const Bitboard capturable = fb.enemy & evasion;
  const Bitboard capturableBelowPawn = capturable & ~fb.enemyPawns;
  const Bitboard stepTargets = empty & evasion;
  if (fb.side == WHITE_SIDE) {
    const Bitboard movable = ~(RANK_1 << 7);
    p.captureRight = (capturable >> 9) & movable;
    p.captureRightBelow = capturableBelowPawn >> 9;
    p.captureLeft = (capturable << 7) & movable;
    p.captureLeftBelow = capturableBelowPawn << 7;
    p.step = (stepTargets >> 1) & movable;
    p.jump = (stepTargets >> 2) & (empty >> 1) & (RANK_1 << 1);
  } else {
    const Bitboard movable = ~RANK_1;
    p.captureRight = (capturable >> 7) & movable;
    p.captureRightBelow = capturableBelowPawn >> 7;
    p.captureLeft = (capturable << 9) & movable;
    p.captureLeftBelow = capturableBelowPawn << 9;
    p.step = (stepTargets << 1) & movable;
    p.jump = (stepTargets << 2) & (empty << 1) & (RANK_1 << 6);
  }
}

// A pawn's en-passant capture onto the ply's en-passant file, to the right
// or (never both) to the left: tried on the bitboards, since taking the pawn
// may uncover the king along the rank or resolve a check.
template <typename Writer>
[[gnu::always_inline]] inline void enPassantFast(Writer& out, const FastBoard& fb, int32_t enPassantFile,
                                                 int32_t kingSquare, int32_t from, int32_t fileIndex,
                                                 int32_t rankIndex) {
  const bool white = fb.side == WHITE_SIDE;
  const int32_t enPassantRank = white ? 5 : 4;
  if (rankIndex + 1 == enPassantRank && enPassantFile >= 1 && enPassantFile <= 8 &&
      (enPassantFile == fileIndex + 2 || enPassantFile == fileIndex)) {
    const int32_t rank = rankIndex + 1;
    const int32_t epTo = indexOf(enPassantFile, rank + (white ? 1 : -1));
    const int32_t taken = indexOf(enPassantFile, rank);
    // From the sets, not the bytes: a search may ask before it writes the
    // bytes of the two-rank advance (bitboardVerdictAfterMove).
    if ((fb.occupied & bit(epTo)) == 0 && (fb.enemyPawns & bit(taken)) != 0) {
      const Bitboard occupiedAfter = (fb.occupied ^ bit(from) ^ bit(taken)) | bit(epTo);
      if (!attacked(fb, kingSquare, occupiedAfter, fb.enemyPawns ^ bit(taken))) out.add(from, epTo, EN_PASSANT_BYTE);
    }
  }
}

// One pawn's moves: captures right and left, the step, the double step
// (each written, kept when its square fits), then en passant onto the ply's
// en-passant file.
template <typename Writer>
[[gnu::always_inline]] inline void pawnMovesFast(Writer& out, const FastBoard& fb, const PawnCandidates p,
                                                 int32_t enPassantFile, int32_t kingSquare, int32_t from,
                                                 int32_t fileIndex, int32_t rankIndex, bool isPinned,
                                                 Bitboard allowed) {
  const int32_t side = fb.side;
  const bool white = side == WHITE_SIDE;
  const int32_t rankIndexBeforeLast = white ? 6 : 1;  // where a step promotes
  const Bitboard empty = ~fb.occupied;
  const bool promotion = rankIndex == rankIndexBeforeLast;
  const uint64_t stepClass = promotion ? PROMOTION_BYTE : QUIET_BYTE;
  const uint64_t* words = TABLES.pawnWords[side][from];
  if (!isPinned) {
    uint64_t rightClass, leftClass;
    if constexpr (CLASSIC_EDITION) {
      // The captured kind; a target off the board is the pawn's own square
      // and is never kept.
      const PawnTargets& targets = TABLES.pawnTargets[side][from];
      rightClass = promotion ? PROMOTION_BYTE : captureClassOf(PAWN, targets.captureRight);
      leftClass = promotion ? PROMOTION_BYTE : captureClassOf(PAWN, targets.captureLeft);
    } else {
      rightClass = promotion ? PROMOTION_BYTE : CLASS_OTHER_CAPTURE - bitAt(p.captureRightBelow, from);
      leftClass = promotion ? PROMOTION_BYTE : CLASS_OTHER_CAPTURE - bitAt(p.captureLeftBelow, from);
    }
    out.addIf(words[0] | (rightClass << CLASS_SHIFT), bitAt(p.captureRight, from));
    out.addIf(words[1] | (leftClass << CLASS_SHIFT), bitAt(p.captureLeft, from));
    out.addIf(words[2] | (stepClass << CLASS_SHIFT), bitAt(p.step, from));
    out.addIf(words[3] | (QUIET_BYTE << CLASS_SHIFT), bitAt(p.jump, from));
  } else {
    const PawnTargets& targets = TABLES.pawnTargets[side][from];
    const Bitboard enemyAllowed = fb.enemy & allowed;
    const Bitboard emptyAllowed = empty & allowed;
    int32_t to = targets.captureRight;
    out.addIf(words[0] | ((promotion ? PROMOTION_BYTE : captureClassOf(PAWN, to)) << CLASS_SHIFT),
              bitAt(enemyAllowed, to));
    to = targets.captureLeft;
    out.addIf(words[1] | ((promotion ? PROMOTION_BYTE : captureClassOf(PAWN, to)) << CLASS_SHIFT),
              bitAt(enemyAllowed, to));
    out.addIf(words[2] | (stepClass << CLASS_SHIFT), bitAt(emptyAllowed, targets.push));
    out.addIf(words[3] | (QUIET_BYTE << CLASS_SHIFT),
              bitAt(emptyAllowed, targets.jump) & bitAt(empty, targets.push));
  }
  enPassantFast(out, fb, enPassantFile, kingSquare, from, fileIndex, rankIndex);
}

// The king's moves in list order, each tested with the king lifted off its
// square, and castling right after the step towards its rook.
template <typename Writer>
[[gnu::always_inline]] inline void kingMovesFast(Writer& out, const FastBoard& fb, int32_t from, bool inCheck) {
  const bool white = fb.side == WHITE_SIDE;
  const Bitboard kingBit = bit(from);
  const Bitboard occupiedWithoutKing = fb.occupied ^ kingBit;
  const uint8_t* targets = TABLES.kingTargets[from];
  auto tryKing = [&](int32_t i) {
    const int32_t to = targets[i];
    if ((fb.own & bit(to)) != 0) return false;  // also the from-square of a step off the board
    if (attacked(fb, to, occupiedWithoutKing, fb.enemyPawns)) return false;
    out.add(from, to, captureClassOf(KING, to));
    return true;
  };
  const int32_t homeRank = white ? 1 : 8;
  const bool atHome = from == indexOf(5, homeRank);
  const uint8_t kingMoved = white ? position.whiteKingMoved : position.blackKingMoved;
  const PieceCode rook = white ? ROOK : -ROOK;
  tryKing(0);
  tryKing(1);
  tryKing(2);
  tryKing(3);
  const bool shortStep = tryKing(4);
  // Short castling right after the step towards the h-file.
  if (shortStep && atHome && !inCheck && kingMoved == 0 &&
      (white ? position.whiteRookH1Moved : position.blackRookH8Moved) == 0 &&
      position.board[indexOf(6, homeRank)] == EMPTY && position.board[indexOf(8, homeRank)] == rook &&
      position.board[indexOf(7, homeRank)] == EMPTY) {
    const int32_t to = indexOf(7, homeRank);
    const Bitboard after = (fb.occupied ^ kingBit ^ bit(indexOf(8, homeRank))) | bit(indexOf(6, homeRank)) | bit(to);
    if (!attacked(fb, to, after, fb.enemyPawns)) out.add(from, to, QUIET_BYTE);
  }
  tryKing(5);
  tryKing(6);
  const bool longStep = tryKing(7);
  // Long castling right after the step towards the a-file.
  if (longStep && atHome && !inCheck && kingMoved == 0 &&
      (white ? position.whiteRookA1Moved : position.blackRookA8Moved) == 0 &&
      position.board[indexOf(4, homeRank)] == EMPTY && position.board[indexOf(1, homeRank)] == rook &&
      position.board[indexOf(3, homeRank)] == EMPTY && position.board[indexOf(2, homeRank)] == EMPTY) {
    const int32_t to = indexOf(3, homeRank);
    const Bitboard after = (fb.occupied ^ kingBit ^ bit(indexOf(1, homeRank))) | bit(indexOf(4, homeRank)) | bit(to);
    if (!attacked(fb, to, after, fb.enemyPawns)) out.add(from, to, QUIET_BYTE);
  }
}

// Step 3 of fastGenerateMoves: the side's pieces in square order, each by
// its kind. White from rank 8 down, Black from rank 1 up, files a to h within
// a rank. UNHAMPERED: the side is not in check and has no pinned piece, so
// every piece moves freely onto any square its own pieces leave; the loop
// then carries neither the pins nor the check, which in the page keeps its
// state in registers instead of on the stack.
template <bool UNHAMPERED>
[[gnu::always_inline]] inline void pieceMovesFast(MoveWriter& out, const FastBoard& fb, const KingSafety& k,
                                                  const PawnCandidates pawns, int32_t enPassantFile,
                                                  int32_t kingSquare) {
  const bool white = fb.side == WHITE_SIDE;
  const bool inCheck = UNHAMPERED ? false : k.inCheck;
  const Bitboard pinned = UNHAMPERED ? 0 : k.pinned;
  const Bitboard evasion = k.evasion;
  // Transposed, the pieces are in rank-major bit order, Black's scan order;
  // for White the ranks are reversed by swapping the bytes.
  Bitboard order = transpose(fb.own);
  if (white) order = reverseBytes(order);
  const int32_t rankFlip = white ? 7 : 0;  // rank index 7 - r is r ^ 7
  while (order != 0 && !out.full()) {
    const int32_t bitIndex = lowest(order);
    order &= order - 1;
    const int32_t fileIndex = bitIndex & 7;
    const int32_t rankIndex = (bitIndex >> 3) ^ rankFlip;
    const int32_t from = 8 * fileIndex + rankIndex;
    const int32_t piece = position.board[from];
    const bool isPinned = !UNHAMPERED && (pinned & bit(from)) != 0;
    Bitboard allowed = evasion;
    if (isPinned) allowed &= k.pinSegment[from];
    const bool free = !inCheck && !isPinned;

    // Only the side's own codes occur here.
    switch (piece) {
      case PAWN:
      case -PAWN: pawnMovesFast(out, fb, pawns, enPassantFile, kingSquare, from, fileIndex, rankIndex, isPinned, allowed);
        break;
      case KNIGHT:
      case -KNIGHT: knightMovesFast(out, from, allowed); break;
      case BISHOP:
      case -BISHOP: bishopRays(out, fb, from, BISHOP, free, allowed); break;
      case ROOK:
      case -ROOK: rookRays(out, fb, from, ROOK, free, allowed); break;
      case QUEEN:
      case -QUEEN:
        rookRays(out, fb, from, QUEEN, free, allowed);
        bishopRays(out, fb, from, QUEEN, free, allowed);
        break;
      case KING:
      case -KING: kingMovesFast(out, fb, from, inCheck); break;
      default: break;
    }
  }
}

// Steps: 1. checkers and pins (findCheckersAndPins); 2. the pawns'
// candidates (findPawnCandidates); 3. the side's pieces (pieceMovesFast);
// 4. no move: checkmate or stalemate.
// The list is filled and the count returned.
int32_t fastGenerateMoves(const FastBoard& fb, int32_t ply, int32_t kingSquare, uint8_t& fastLegal) {
  MoveWriter out;
  out.count = 0;

  // 1. Copied into locals, which the writer's stores cannot alias.
  KingSafety k;
  findCheckersAndPins(fb, kingSquare, k);
  const bool inCheck = k.inCheck;
  // The flag the literal path would leave: the classic edition never skips the test.
  fastLegal = (!CLASSIC_EDITION && !inCheck && !k.sliderOnLine) ? 1 : 0;
  // 2.
  PawnCandidates pawnsFound;
  findPawnCandidates(fb, k.evasion, pawnsFound);
  const PawnCandidates pawns = pawnsFound;
  const int32_t enPassantFile = position.enPassantFile[ply];

  // 3.
  if (!inCheck && k.pinned == 0)
    pieceMovesFast<true>(out, fb, k, pawns, enPassantFile, kingSquare);
  else
    pieceMovesFast<false>(out, fb, k, pawns, enPassantFile, kingSquare);

  // 4.
  const int32_t noMove = inCheck ? COUNT_CHECKMATE : COUNT_STALEMATE;
  const int32_t count = out.copyOut(ply);
  moveCount[ply] = count != 0 ? count : noMove;
  return moveCount[ply];
}

// The number of set bits. HARDWARE: the target's population-count
// instruction, only where the running processor was found to have one
// (bitboardCountMoves). Otherwise, as on x86-64's generic level, i386 and
// DOS, it is summed in parallel within the word, on the 32-bit halves where
// registers are 32 bits wide, so that no library routine is needed.
template <bool HARDWARE>
[[gnu::always_inline]] inline int32_t population(Bitboard b) {
  if constexpr (HARDWARE) return __builtin_popcountll(b);
  if constexpr (WIDE_REGISTERS) {
    b -= (b >> 1) & 0x5555555555555555ULL;
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int32_t>((b * 0x0101010101010101ULL) >> 56);
  }
  uint32_t low = static_cast<uint32_t>(b), high = static_cast<uint32_t>(b >> 32);
  low -= (low >> 1) & 0x55555555u;
  high -= (high >> 1) & 0x55555555u;
  low = (low & 0x33333333u) + ((low >> 2) & 0x33333333u);
  high = (high & 0x33333333u) + ((high >> 2) & 0x33333333u);
  const uint32_t both = ((low + (low >> 4)) & 0x0F0F0F0Fu) + ((high + (high >> 4)) & 0x0F0F0F0Fu);
  return static_cast<int32_t>((both * 0x01010101u) >> 24);
}

// The pawns the counting paths try one by one: the pinned ones, and on a
// ply with an en-passant file the side's pawns beside it on the rank from
// which they would take en passant (the others have no move of that kind).
inline Bitboard pawnsTriedOneByOne(const FastBoard& fb, Bitboard pinned, int32_t enPassantFile, bool white) {
  Bitboard oneByOne = fb.ownPawns & pinned;
  if (enPassantFile >= 1 && enPassantFile <= 8) {
    constexpr Bitboard FILE_A = 0xFF;
    const Bitboard file = FILE_A << 8 * (enPassantFile - 1);
    const Bitboard besideFile = (file << 8) | (file >> 8);
    oneByOne |= fb.ownPawns & besideFile & (RANK_1 << (white ? 4 : 3));
  }
  return oneByOne;
}

// A writer that only counts: for the moves of a piece that the counting
// path takes one by one.
struct MoveCounter {
  int32_t count;
  inline void add(int32_t, int32_t, uint64_t) { ++count; }
  inline void addIf(uint64_t, uint64_t legal) { count += static_cast<int32_t>(legal); }
};

// The squares a slider on from reaches along direction D: up to and with
// the first occupied square. The ray's last square stands in for a blocker
// so that no test is needed; beyond it the ray is empty.
template <int32_t D>
inline Bitboard reachAlong(const FastBoard& fb, int32_t from) {
  const Bitboard ray = TABLES.ray[D][from];
  const Bitboard stops = (ray & fb.occupied) | bit(TABLES.rayEnd[D][from]);
  return ray ^ TABLES.ray[D][ASCENDING[D] ? lowest(stops) : highest(stops)];
}
inline Bitboard orthogonalReach(const FastBoard& fb, int32_t from) {
  return reachAlong<NORTH>(fb, from) | reachAlong<SOUTH>(fb, from) | reachAlong<EAST>(fb, from) |
         reachAlong<WEST>(fb, from);
}
inline Bitboard diagonalReach(const FastBoard& fb, int32_t from) {
  return reachAlong<NORTH_EAST>(fb, from) | reachAlong<SOUTH_EAST>(fb, from) | reachAlong<NORTH_WEST>(fb, from) |
         reachAlong<SOUTH_WEST>(fb, from);
}

// The number of moves fastGenerateMoves would list, found from the same
// check, pin and candidate sets without writing any, and how many of them
// are promotions. Steps: 1. checkers and pins; 2. the king (with castling);
// 3. the pawns that are not pinned, all at once; 4. the pinned pawns one by
// one, and every pawn that can take en passant; 5. the other pieces, each
// by its reach within its allowed targets.
template <bool HARDWARE_COUNT>
[[gnu::always_inline]] inline void fastCountMoves(const FastBoard& fb, int32_t ply, int32_t kingSquare, int32_t& moves,
                                                 int32_t& promotions) {
  const bool white = fb.side == WHITE_SIDE;
  // 1.
  KingSafety k;
  findCheckersAndPins(fb, kingSquare, k);
  const Bitboard evasion = k.evasion;
  // 2.
  MoveCounter counter{0};
  kingMovesFast(counter, fb, kingSquare, k.inCheck);
  // 3. The candidate sets hold a bit on each pawn's own square; a pawn one
  //    rank before its last promotes with each of its moves.
  PawnCandidates p;
  findPawnCandidates(fb, evasion, p);
  const Bitboard freePawns = fb.ownPawns & ~k.pinned;
  const Bitboard promoting = RANK_1 << (white ? 6 : 1);
  const Bitboard right = p.captureRight & freePawns, left = p.captureLeft & freePawns, step = p.step & freePawns;
  int32_t found = population<HARDWARE_COUNT>(right) + population<HARDWARE_COUNT>(left) + population<HARDWARE_COUNT>(step) + population<HARDWARE_COUNT>(p.jump & freePawns);
  int32_t promoted = population<HARDWARE_COUNT>(right & promoting) + population<HARDWARE_COUNT>(left & promoting) + population<HARDWARE_COUNT>(step & promoting);
  // 4. En passant only from the two squares beside the en-passant file.
  const int32_t enPassantFile = position.enPassantFile[ply];
  Bitboard oneByOne = pawnsTriedOneByOne(fb, k.pinned, enPassantFile, white);
  while (oneByOne != 0) {
    const int32_t from = lowest(oneByOne);
    oneByOne &= oneByOne - 1;
    const int32_t fileIndex = from >> 3, rankIndex = from & 7;
    if ((k.pinned & bit(from)) != 0) {
      MoveCounter pinnedPawn{0};
      pawnMovesFast(pinnedPawn, fb, p, enPassantFile, kingSquare, from, fileIndex, rankIndex, true,
                    evasion & k.pinSegment[from]);
      found += pinnedPawn.count;
      if ((promoting & bit(from)) != 0) promoted += pinnedPawn.count;
    } else {
      enPassantFast(counter, fb, enPassantFile, kingSquare, from, fileIndex, rankIndex);
    }
  }
  // 5. A pinned knight never stays on its line; pinned sliders keep to it.
  Bitboard pieces = fb.own & ~fb.ownPawns & ~fb.ownKings;
  if (evasion == 0) pieces = 0;  // double check: only the king moves
  while (pieces != 0) {
    const int32_t from = lowest(pieces);
    pieces &= pieces - 1;
    Bitboard allowed = evasion;
    if ((k.pinned & bit(from)) != 0) allowed &= k.pinSegment[from];
    Bitboard reach = 0;
    switch (position.board[from]) {
      case KNIGHT:
      case -KNIGHT: reach = TABLES.knightAttacks[from]; break;
      case BISHOP:
      case -BISHOP: reach = diagonalReach(fb, from); break;
      case ROOK:
      case -ROOK: reach = orthogonalReach(fb, from); break;
      case QUEEN:
      case -QUEEN: reach = orthogonalReach(fb, from) | diagonalReach(fb, from); break;
      default: break;
    }
    found += population<HARDWARE_COUNT>(reach & allowed);
  }
  moves = found + counter.count;
  promotions = promoted;
}

// Whether the side has a legal move, from the same check, pin and
// candidate sets as fastCountMoves, stopping at the first set that holds
// one: 1, else COUNT_CHECKMATE or COUNT_STALEMATE. Steps: 1. checkers and
// pins; 2. the pieces other than pawns and the king, each by its reach
// within its allowed targets; 3. the pawns that are not pinned, all at once;
// 4. the pinned pawns one by one, and every pawn that can take en passant;
// 5. the king's steps (castling needs the step beside the king to be legal,
// so it never decides alone).
[[gnu::always_inline]] inline int32_t fastMoveVerdict(const FastBoard& fb, int32_t ply, int32_t kingSquare) {
  const bool white = fb.side == WHITE_SIDE;
  // 1.
  KingSafety k;
  findCheckersAndPins(fb, kingSquare, k);
  const Bitboard evasion = k.evasion;
  // 2. Free of check and pin, a slider moves when a square next to it on
  //    one of its lines is free of own pieces; otherwise its reach decides.
  Bitboard pieces = evasion == 0 ? 0 : fb.own & ~fb.ownPawns & ~fb.ownKings;
  while (pieces != 0) {
    const int32_t from = lowest(pieces);
    pieces &= pieces - 1;
    const bool isPinned = (k.pinned & bit(from)) != 0;
    Bitboard allowed = evasion;
    if (isPinned) allowed &= k.pinSegment[from];
    const bool free = !k.inCheck && !isPinned;
    Bitboard reach = 0;
    switch (position.board[from]) {
      case KNIGHT:
      case -KNIGHT: reach = TABLES.knightAttacks[from]; break;
      case BISHOP:
      case -BISHOP: reach = free ? TABLES.bishopSteps[from] : diagonalReach(fb, from); break;
      case ROOK:
      case -ROOK: reach = free ? TABLES.rookSteps[from] : orthogonalReach(fb, from); break;
      case QUEEN:
      case -QUEEN:
        reach = free ? TABLES.rookSteps[from] | TABLES.bishopSteps[from] : orthogonalReach(fb, from) | diagonalReach(fb, from);
        break;
      default: break;
    }
    if ((reach & allowed) != 0) return 1;
  }
  // 3.
  PawnCandidates p;
  findPawnCandidates(fb, evasion, p);
  const Bitboard freePawns = fb.ownPawns & ~k.pinned;
  if (((p.captureRight | p.captureLeft | p.step | p.jump) & freePawns) != 0) return 1;
  // 4.
  const int32_t enPassantFile = position.enPassantFile[ply];
  Bitboard oneByOne = pawnsTriedOneByOne(fb, k.pinned, enPassantFile, white);
  MoveCounter counter{0};
  while (oneByOne != 0) {
    const int32_t from = lowest(oneByOne);
    oneByOne &= oneByOne - 1;
    const int32_t fileIndex = from >> 3, rankIndex = from & 7;
    if ((k.pinned & bit(from)) != 0)
      pawnMovesFast(counter, fb, p, enPassantFile, kingSquare, from, fileIndex, rankIndex, true,
                    evasion & k.pinSegment[from]);
    else
      enPassantFast(counter, fb, enPassantFile, kingSquare, from, fileIndex, rankIndex);
    if (counter.count != 0) return 1;
  }
  // 5.
  const Bitboard occupiedWithoutKing = fb.occupied ^ bit(kingSquare);
  Bitboard steps = TABLES.kingAttacks[kingSquare] & ~fb.own;
  while (steps != 0) {
    const int32_t to = lowest(steps);
    steps &= steps - 1;
    if (!attacked(fb, to, occupiedWithoutKing, fb.enemyPawns)) return 1;
  }
  return k.inCheck ? COUNT_CHECKMATE : COUNT_STALEMATE;
}

// fastCountMoves with the population-count instruction, on x86-64 Linux
// where the processor has it; the counts are the same either way.
#if defined(__x86_64__) && defined(__linux__)
constexpr bool HARDWARE_COUNT_BUILT = true;
[[gnu::target("popcnt")]] void countWithInstruction(const FastBoard& fb, int32_t ply, int32_t kingSquare,
                                                     int32_t& moves, int32_t& promotions) {
  fastCountMoves<true>(fb, ply, kingSquare, moves, promotions);
}
const bool hardwareCount = (__builtin_cpu_init(), __builtin_cpu_supports("popcnt"));  // the processor counts bits in one instruction
#elif defined(__wasm__)
// i64.popcnt is an instruction of every WebAssembly machine.
constexpr bool HARDWARE_COUNT_BUILT = true;
void countWithInstruction(const FastBoard& fb, int32_t ply, int32_t kingSquare, int32_t& moves, int32_t& promotions) {
  fastCountMoves<true>(fb, ply, kingSquare, moves, promotions);
}
constexpr bool hardwareCount = true;
#else
constexpr bool HARDWARE_COUNT_BUILT = false;
void countWithInstruction(const FastBoard&, int32_t, int32_t, int32_t&, int32_t&) {}
constexpr bool hardwareCount = false;
#endif

#if defined(KALTO_CHECKS)
// The followed sets give the sets the board bytes give.
bool followedSetsAgree(int32_t side, const FastBoard& fb) {
  FastBoard built;
  if (!buildFastBoard(side, built)) return false;
  return built.own == fb.own && built.enemy == fb.enemy && built.occupied == fb.occupied &&
         built.enemyPawns == fb.enemyPawns && built.enemyKnights == fb.enemyKnights &&
         built.enemyDiagonal == fb.enemyDiagonal && built.enemyOrthogonal == fb.enemyOrthogonal &&
         built.enemyKings == fb.enemyKings && built.ownKings == fb.ownKings && built.ownPawns == fb.ownPawns;
}
#endif

// The cached king square of side when it is side's one king in fb, else -1.
inline int32_t cachedKingSquare(int32_t side, const FastBoard& fb) {
  const bool white = side == WHITE_SIDE;
  const int32_t kingFile = white ? position.whiteKingFile : position.blackKingFile;
  const int32_t kingRank = white ? position.whiteKingRank : position.blackKingRank;
  if (!onBoard(kingFile, kingRank) || fb.ownKings != bit(indexOf(kingFile, kingRank))) return -1;
  return indexOf(kingFile, kingRank);
}

// The king square of side when the bitboard path takes the position, else
// -1. The sets come from the followed sets while they are on, else from
// the board bytes.
int32_t takenKingSquare(int32_t side, FastBoard& fb) {
  if (followingBoard) {
    const uint64_t* sets = followedSets.set;
    setsFromPlanes(side, sets[WHITE_SIDE], sets[BLACK_SIDE], sets[2], sets[3], sets[4], fb);
    KALTO_CHECK(followedSetsAgree(side, fb));
  } else if (!buildFastBoard(side, fb)) {
    return -1;
  }
  return cachedKingSquare(side, fb);
}

// The mover's (the view's enemy's) sets of a piece of kind, changed on b.
inline void flipMoverKind(FastBoard& fb, int32_t kind, Bitboard b) {
  switch (kind) {
    case KING: fb.enemyKings ^= b; break;
    case QUEEN:
      fb.enemyDiagonal ^= b;
      fb.enemyOrthogonal ^= b;
      break;
    case ROOK: fb.enemyOrthogonal ^= b; break;
    case BISHOP: fb.enemyDiagonal ^= b; break;
    case KNIGHT: fb.enemyKnights ^= b; break;
    default: fb.enemyPawns ^= b; break;
  }
}

}  // namespace

bool bitboardGenerateMoves(int32_t side, int32_t ply, uint8_t& fastLegal) {
  FastBoard fb;
  const int32_t kingSquare = takenKingSquare(side, fb);
  if (kingSquare < 0) return false;
  fastGenerateMoves(fb, ply, kingSquare, fastLegal);
  return true;
}

bool bitboardMoveVerdict(int32_t side, int32_t ply, int32_t& verdict) {
  FastBoard fb;
  const int32_t kingSquare = takenKingSquare(side, fb);
  if (kingSquare < 0) return false;
  verdict = fastMoveVerdict(fb, ply, kingSquare);
  return true;
}

bool bitboardReplierView(int32_t side, ReplierView& view) {
  // 1. The sets and the king; 2. the squares from which each kind would
  // attack the king, and whether one does now; 3. the spare moves, the
  // pieces before the pawns.
  if (!followingBoard) return false;
  // 1.
  const uint64_t* sets = followedSets.set;
  FastBoard& fb = view.board;
  setsFromPlanes(side, sets[WHITE_SIDE], sets[BLACK_SIDE], sets[2], sets[3], sets[4], fb);
  view.kingSquare = cachedKingSquare(side, fb);
  if (view.kingSquare < 0) return false;
  // 2.
  const int32_t king = view.kingSquare;
  const Bitboard diagonal = diagonalReach(fb, king), orthogonal = orthogonalReach(fb, king);
  Bitboard* to = view.undecidedTo;
  to[0] = 0;
  to[KING] = 0;
  to[QUEEN] = diagonal | orthogonal;
  to[ROOK] = orthogonal;
  to[BISHOP] = diagonal;
  to[KNIGHT] = TABLES.knightAttacks[king];
  to[PAWN] = TABLES.pawnAttacks[side][king];
  // The mover's pieces first on a line from the king that may give check
  // by moving: one with a slider of the line's kind behind it (a discovered
  // check), and a pawn (which may arrive as a queen on the line, with its
  // own square emptied). Any other one (with the replier out of check: a
  // knight, a king, a bishop on a rank or file, a rook on a diagonal) gives
  // check only from its to-square along another line, unchanged by its
  // leaving.
  const Bitboard firstOnLines = (diagonal | orthogonal) & fb.enemy;
  Bitboard discovering = 0;
  for (int32_t d = 0; d < DIRECTIONS && (firstOnLines & ~fb.enemyPawns) != 0; ++d) {
    const Bitboard sliders = d < NORTH_EAST ? fb.enemyOrthogonal : fb.enemyDiagonal;
    const Bitboard ray = TABLES.ray[d][king];
    Bitboard blockers = ray & fb.occupied;
    if ((ray & sliders) == 0 || blockers == 0) continue;
    const int32_t first = nearest(d, blockers);
    if ((bit(first) & fb.enemy) == 0) continue;
    blockers ^= bit(first);
    if (blockers != 0 && (bit(nearest(d, blockers)) & sliders) != 0) discovering |= bit(first);
  }
  view.undecidedFrom = discovering | (firstOnLines & fb.enemyPawns);
  const bool inCheck = ((to[KNIGHT] & fb.enemyKnights) | (to[PAWN] & fb.enemyPawns) | (diagonal & fb.enemyDiagonal) |
                        (orthogonal & fb.enemyOrthogonal) | (TABLES.kingAttacks[king] & fb.enemyKings)) != 0;
  // 3.
  int32_t spares = 0;
  Bitboard spareSquares = 0;
  const Bitboard empty = ~fb.occupied;
  const Bitboard offLines = ~(TABLES.orthogonalLines[king] | TABLES.diagonalLines[king]);
  Bitboard pieces = inCheck ? 0 : fb.own & ~fb.ownKings & offLines;
  while (pieces != 0 && spares < 2) {
    const int32_t from = lowest(pieces);
    pieces &= pieces - 1;
    Bitboard steps = 0;
    if ((fb.ownPawns & bit(from)) != 0) {
      // One rank on is the next index; only a pawn between its side's first
      // and last ranks is sure to step there.
      const int32_t rankIndex = from & 7;
      if (rankIndex >= 1 && rankIndex <= 6) steps = bit(from + (side == WHITE_SIDE ? 1 : -1));
    } else {
      switch (position.board[from]) {
        case KNIGHT:
        case -KNIGHT: steps = TABLES.knightAttacks[from]; break;
        case BISHOP:
        case -BISHOP: steps = TABLES.bishopSteps[from]; break;
        case ROOK:
        case -ROOK: steps = TABLES.rookSteps[from]; break;
        case QUEEN:
        case -QUEEN: steps = TABLES.rookSteps[from] | TABLES.bishopSteps[from]; break;
        default: break;
      }
    }
    steps &= empty & ~spareSquares;
    if (steps == 0) continue;
    const Bitboard squares = bit(from) | bit(lowest(steps));
    if (spares++ == 0) spareSquares = squares;
  }
  // A move that may take the one spare move, or any move without one, is
  // left to the sets; so is one onto the king's square.
  const Bitboard undecided = (spares >= 2 ? 0 : spares == 1 ? spareSquares : ~Bitboard{0}) | bit(king);
  for (int32_t kind = 0; kind <= PAWN; ++kind) to[kind] |= undecided;
  if (inCheck) view.undecidedFrom = ~Bitboard{0};
  view.decides = !inCheck && spares > 0;
  return true;
}


bool bitboardVerdictAfterMove(const ReplierView& view, int32_t from, int32_t to, PieceCode moving,
                              PieceCode arriving, int32_t takenSquare, int32_t ply, int32_t& verdict) {
  // 0. Most moves are decided by the view's lines and spare moves alone;
  // 1. the mover's piece leaves from and arrives on to (as arriving);
  // 2. the replier loses what stood on takenSquare; 3. its king must still
  // be the one of the view.
  // 0.
  if (bitboardQuietMoveLeavesAMove(view, from, to, kindOf(arriving), takenSquare)) {
    verdict = 1;
    return true;
  }
  FastBoard fb = view.board;
  const Bitboard fromBit = bit(from), toBit = bit(to);
  // 1.
  fb.enemy ^= fromBit | toBit;
  if (moving == arriving) {
    flipMoverKind(fb, kindOf(moving), fromBit | toBit);
  } else {
    flipMoverKind(fb, kindOf(moving), fromBit);
    flipMoverKind(fb, kindOf(arriving), toBit);
  }
  // 2.
  const Bitboard kept = ~bit(takenSquare);
  fb.own &= kept;
  fb.ownKings &= kept;
  fb.ownPawns &= kept;
  fb.occupied = fb.own | fb.enemy;
  // 3.
  if (fb.ownKings != bit(view.kingSquare)) return false;
  verdict = fastMoveVerdict(fb, ply, view.kingSquare);
  return true;
}

bool bitboardCountMoves(int32_t side, int32_t ply, int32_t& moves, int32_t& promotions) {
  FastBoard fb;
  const int32_t kingSquare = takenKingSquare(side, fb);
  if (kingSquare < 0) return false;
  if (HARDWARE_COUNT_BUILT && hardwareCount) {
    countWithInstruction(fb, ply, kingSquare, moves, promotions);
    // The checks hold the instruction to the portable count.
    KALTO_CHECK_ONLY(int32_t portableMoves = 0; int32_t portablePromotions = 0;
                     fastCountMoves<false>(fb, ply, kingSquare, portableMoves, portablePromotions);)
    KALTO_CHECK(portableMoves == moves && portablePromotions == promotions);
  } else {
    fastCountMoves<false>(fb, ply, kingSquare, moves, promotions);
  }
  return true;
}

bool bitboardFollowBoard() {
  followedSets = FollowedSets{};
  for (int32_t square = 0; square < 64; ++square) {
    const int32_t code = position.board[square];
    if (code < -PAWN || code > PAWN) {
      followingBoard = false;
      return false;
    }
    followSquare(square, EMPTY, static_cast<PieceCode>(code));
  }
  followingBoard = true;
  return true;
}

void bitboardStopFollowing() { followingBoard = false; }

