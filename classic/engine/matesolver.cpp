// The mate-problem solver's search below the root and the texts of its
// announcement; the root of mate-only mode is the classic root search's
// (search.cpp), the announcement on the screen the classic display's
// (classic/display/mateannouncement.cpp).
#include "classic/engine/matesolver.h"

#include "classic/engine/search.h"
#include "engine/fixedtext.h"
#include "engine/movegen.h"

bool mateOnly;  // mate-only mode of the root search; set by the editor's question

int16_t mateSearch(int32_t side, int32_t ply, int16_t leafScore) {
  // 1. The mover starts from its worst; 2. every move, valued by the
  // replier's mate or stalemate, the leaf score at the last ply, or the
  // minimax below; 3. the loop ends early at a certain mate or a stop.
  const bool white = side == WHITE_SIDE;
  const int32_t other = white ? BLACK_SIDE : WHITE_SIDE;
  // 1. The mover starts from its worst.
  int16_t best = white ? -SCORE_INFINITY : SCORE_INFINITY;
  // 2. Every move in generation order.
  const int32_t n = moveCount[ply];
  for (int32_t i = 1; i <= n; ++i) {
    const Move move = moveList[ply][i];
    TreeUndo undo;
    makeTreeMove(move, ply + 1, undo);
    // At the last ply only whether the replier can move, and whether it is
    // in check, matters: the generator may stop at its first legal move.
    const bool lastPly = ply >= iterationDepth || ply + 1 >= MAX_LIST_PLY;
    int32_t replies;
    if (lastPly) {
      replies = legalMoveVerdict(other, ply + 1);
    } else {
      generateMoves(other, ply + 1);
      replies = moveCount[ply + 1];
    }
    int16_t value = leafScore;
    if (replies == COUNT_CHECKMATE)
      value = static_cast<int16_t>(white ? ROOT_MATE_SCORE + 1 - ply : ply - ROOT_MATE_SCORE - 1);
    else if (replies == COUNT_STALEMATE)
      value = 0;
    else if (!lastPly)
      value = mateSearch(other, ply + 1, leafScore);
    unmakeTreeMove(move, undo);
    if (white ? value > best : value < best) best = value;
    // 3. Nothing beats a mate for the mover; the space bar ends it all.
    if ((white ? best > CERTAIN_MATE : best < -CERTAIN_MATE) || stopSearch) break;
  }
  return best;
}

void mateAnnouncementLines(const Move& move, int32_t mateMoves, FixedText& mateIn, FixedText& moveLine) {
  mateIn.clear();
  mateIn.append("Mate in ").appendInt(mateMoves).append(':');
  char chars[5];
  moveText(move, chars);
  moveLine.clear();
  moveLine.append(chars).append('!');
}
