/*
 * Draws random positions from a fixed seed, drops unusable ones, runs a search for each of the
 * rest and prints a line whenever the last iteration's node count beats the highest so far. It
 * asserts nothing, so the printed records are its only result.
 */
#include "classic_support.h"
using namespace classictest;
TEST(Probe, Budget) {
  SeedRandom(7);
  int64_t best = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    char board[64]; for (auto& c : board) c = 0;
    const char pieces[] = {'K','k','Q','R','B','N','r','b','p','p','p','n','q'};
    // Pieces are taken in list order, so with at least seven both kings are always on the board.
    int n = 7 + Random(6);
    for (int i = 0; i < n; ++i) { int sq; do sq = Random(64); while (board[sq]); board[sq] = pieces[i]; }
    std::string fen;
    // Empty squares are counted in e and written before the next piece or at the rank's end: a
    // lone k on the fifth file gives "4k3".
    for (int r = 7; r >= 0; --r) { int e = 0; for (int f = 0; f < 8; ++f) { char c = board[f*8+r]; if (!c) { ++e; continue; } if (e) fen += char('0'+e); e = 0; fen += c; } if (e) fen += char('0'+e); if (r) fen += '/'; }
    fen += " w - - 0 40";
    FixedText err; if (!setPositionFromFen(fen.c_str(), err)) continue;
    refreshKingSquares();
    if (isKingAttacked(BLACK_SIDE) || isKingAttacked(WHITE_SIDE)) continue;
    // Only black pawns are tested because the piece list holds no white ones.
    bool bad=false; for (int f=1;f<=8;++f) if (boardAt(f,1)==-PAWN||boardAt(f,8)==-PAWN) bad=true; if(bad) continue;
    resetClassicWorld(); rootRandomness = false; position.plyCounter = 40;
    searchDepthLimit = 1; ignoreClock = true;
    search(60);
    if (iterations.empty()) continue;
    auto& last = iterations.back();
    if (last.score > 9000 || last.score < -9000) continue;
    if (last.nodes > best) { best = last.nodes; printf("%s nodes %lld fl %d iters %zu\n", fen.c_str(), (long long)last.nodes, last.forcingLimit, iterations.size()); }
  }
}
