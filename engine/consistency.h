// Consistency checks of the position model. They are compiled in where
// KALTO_CHECKS is defined (the build defines it for the sanitizer tree and
// for Debug builds) and into nothing everywhere else, release builds and the
// freestanding DOS build included, so kalto's speed and behaviour do not
// depend on them.
//
// A failed check writes what failed and where on standard error (ReportFault)
// and aborts.
// Each check made is counted; a run with KALTO_CHECK_TALLY naming a file
// appends "<count>\n" to that file when the process ends.
#pragma once
#include <cstdint>
#include "engine/position.h"

#if defined(KALTO_CHECKS)
#define KALTO_CHECK(condition) \
  ((condition) ? consistencyCheckPassed() : consistencyCheckFailed(#condition, __FILE__, __LINE__))
// A declaration or statement that only the checks need.
#define KALTO_CHECK_ONLY(...) __VA_ARGS__
#else
#define KALTO_CHECK(condition) ((void)0)
#define KALTO_CHECK_ONLY(...)
#endif

// What a generation, a make/unmake pair and a search must leave exactly as
// they found it: the board, the four king-square bytes and entry 1 of the
// en-passant files.
struct PositionImage {
  PieceCode board[64];
  int8_t kingSquares[4];  // white file, rank, black file, rank
  uint8_t enPassantAtPly1;
};

PositionImage positionImage();
bool sameImage(const PositionImage& a, const PositionImage& b);

// The king-square cache inside a search agrees with the board as far as the
// board allows. A colour without a king has nothing to agree with: its cache
// is whatever was last stored. A colour with a king has its cached square on
// the board. A colour that had exactly one king when the search began and
// still has it has the cache on that king. A colour that began with several
// kings (the editor allows them) may have lost the cached one to a capture,
// so its cache may name any square; the make/unmake checks still hold it to
// restoring the cache byte for byte.
bool kingCacheAgrees();
// The search begins: the king counts kingCacheAgrees judges by. Until then
// and after forgetSearchStart only the weaker rules apply.
void noteSearchStart();
void forgetSearchStart();

int64_t consistencyChecksMade();  // since the process began
void consistencyCheckPassed();
[[noreturn]] void consistencyCheckFailed(const char* condition, const char* file, int line);
