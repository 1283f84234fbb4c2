// The one place where the two editions differ in the shared units' sizes and
// rules. The classic edition's libraries are compiled with KALTO_CLASSIC
// defined (see classic/CMakeLists.txt); everything else builds kalto.
#pragma once
#include <cstdint>

#if defined(KALTO_CLASSIC)
constexpr bool CLASSIC_EDITION = true;
#else
constexpr bool CLASSIC_EDITION = false;
#endif

// Move tables of the position model: kalto keeps 200 moves for plies 1..41
// and per-ply counts for 1..44; the classic edition keeps 250 moves for
// plies 1..29 and drops any further move.
constexpr int32_t EDITION_MAX_MOVES_PER_PLY = CLASSIC_EDITION ? 250 : 200;
constexpr int32_t EDITION_MAX_LIST_PLY = CLASSIC_EDITION ? 29 : 41;
constexpr int32_t EDITION_MAX_TABLE_PLY = CLASSIC_EDITION ? 29 : 44;
constexpr int32_t EDITION_MAX_SEARCH_PLY = CLASSIC_EDITION ? 29 : 40;
