// Storage class of the engine state that every search thread holds for
// itself. Builds with solver threads (the classic edition on Linux:
// KALTO_SOLVER_THREADS) give each thread its own copy of the position, the
// move tables, the generator's working state and the search's running
// values; every other build has one thread and plain globals.
#pragma once

#if defined(KALTO_SOLVER_THREADS)
#define KALTO_PER_THREAD __thread
#else
#define KALTO_PER_THREAD
#endif
