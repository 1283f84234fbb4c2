// The consistency checks' helpers, their count and the failure report.
#include "engine/consistency.h"

#include <cstdlib>
#include <cstring>

#include "engine/fixedtext.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

int64_t checksMade = 0;  // checks passed since the process began
// Kings of each colour on the board when the current search began (after it
// located them); -1 outside a search.
int32_t whiteKingsAtStart = -1;
int32_t blackKingsAtStart = -1;

// At exit: the count appended to the file KALTO_CHECK_TALLY names, if any.
void writeTally() {
  const char* name = std::getenv("KALTO_CHECK_TALLY");
  if (name == nullptr || name[0] == 0) return;
  FileHandle file = FileOpenAppend(name);
  if (file == NO_FILE) file = FileCreate(name);
  if (file == NO_FILE) return;
  FixedText line;
  line.appendInt(checksMade).append('\n');
  FileWrite(file, line.c_str(), line.length);
  FileClose(file);
}

// Registers writeTally on the first check, so that programs without checks
// made leave no line.
void countCheck() {
#if defined(KALTO_SOLVER_THREADS)
  // Solver threads count too; the first check is always the main thread's.
  if (__atomic_fetch_add(&checksMade, 1, __ATOMIC_RELAXED) == 0) std::atexit(writeTally);
#else
  if (checksMade == 0) std::atexit(writeTally);
  ++checksMade;
#endif
}

int32_t kingsOf(PieceCode king) {
  int32_t count = 0;
  for (PieceCode piece : position.board) count += piece == king;
  return count;
}

bool cacheAgrees(PieceCode king, int32_t kingsAtStart, int32_t file, int32_t rank) {
  const int32_t kings = kingsOf(king);
  if (kings == 0) return true;
  if (!onBoard(file, rank)) return false;
  return kings != 1 || kingsAtStart != 1 || boardAt(file, rank) == king;
}

}  // namespace

PositionImage positionImage() {
  PositionImage image{};
  std::memcpy(image.board, position.board, sizeof image.board);
  image.kingSquares[0] = position.whiteKingFile;
  image.kingSquares[1] = position.whiteKingRank;
  image.kingSquares[2] = position.blackKingFile;
  image.kingSquares[3] = position.blackKingRank;
  image.enPassantAtPly1 = position.enPassantFile[1];
  return image;
}

bool sameImage(const PositionImage& a, const PositionImage& b) {
  return std::memcmp(a.board, b.board, sizeof a.board) == 0 &&
         std::memcmp(a.kingSquares, b.kingSquares, sizeof a.kingSquares) == 0 &&
         a.enPassantAtPly1 == b.enPassantAtPly1;
}

bool kingCacheAgrees() {
  return cacheAgrees(KING, whiteKingsAtStart, position.whiteKingFile, position.whiteKingRank) &&
         cacheAgrees(-KING, blackKingsAtStart, position.blackKingFile, position.blackKingRank);
}

void noteSearchStart() {
  whiteKingsAtStart = kingsOf(KING);
  blackKingsAtStart = kingsOf(-KING);
}

void forgetSearchStart() {
  whiteKingsAtStart = -1;
  blackKingsAtStart = -1;
}

int64_t consistencyChecksMade() {
#if defined(KALTO_SOLVER_THREADS)
  return __atomic_load_n(&checksMade, __ATOMIC_RELAXED);
#else
  return checksMade;
#endif
}

void consistencyCheckPassed() { countCheck(); }

void consistencyCheckFailed(const char* condition, const char* file, int line) {
  FixedText report;
  report.append("KALTO 5: consistency check failed: ").append(condition).append(" at ").append(file);
  report.append(':').appendInt(line).append('\n');
  ReportFault(report.c_str());
  std::abort();
}
