// The mate-problem solver's search below the root and its announcement; the
// root of mate-only mode is the classic root search's (search.cpp).
#include "classic/engine/matesolver.h"

#include "classic/engine/search.h"
#include "engine/fixedtext.h"
#include "engine/movegen.h"
#include "platform/console.h"
#include "platform/graphics.h"

bool mateOnly;  // mate-only mode of the root search; set by the editor's question

namespace {

constexpr uint32_t ANNOUNCE_HERTZ = 500;
constexpr uint32_t ANNOUNCE_MILLISECONDS = 100;
constexpr int ANNOUNCE_COLOUR = YELLOW;
constexpr int ERASE_COLOUR = BLACK;
constexpr int NORMAL_TEXT_SIZE = 2;
constexpr int SMALL_TEXT_SIZE = 1;
constexpr int TEXT_X = 5;
constexpr int MATE_IN_Y = 130;
constexpr int MOVE_Y = 150;
constexpr int HIT_KEY_Y = 190;
constexpr int CONTINUE_Y = 205;

void drawAnnouncement(const FixedText& mateIn, const FixedText& move, int colour) {
  SetColor(colour);
  OutTextXY(TEXT_X, MATE_IN_Y, mateIn.c_str());
  OutTextXY(TEXT_X, MOVE_Y, move.c_str());
  OutTextXY(TEXT_X, HIT_KEY_Y, "Hit any key");
  OutTextXY(TEXT_X, CONTINUE_Y, "to continue");
}

}  // namespace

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

void showMateAnnouncement(const Move& move, int32_t mateMoves) {
  // 1. The tone; 2. the four texts; 3. the key wait; 4. the texts erased.
  // 1. The tone sounds whatever the sound setting.
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, SMALL_TEXT_SIZE);
  Sound(ANNOUNCE_HERTZ);
  Delay(ANNOUNCE_MILLISECONDS);
  NoSound();
  // 2. The texts.
  FixedText mateIn, moveLine;
  mateAnnouncementLines(move, mateMoves, mateIn, moveLine);
  drawAnnouncement(mateIn, moveLine, ANNOUNCE_COLOUR);
  // 3. One key (or a press, anywhere); a burst of waiting keys counts as one.
  ReadKey();
  while (KeyPressed()) ReadKey();
  // 4.
  drawAnnouncement(mateIn, moveLine, ERASE_COLOUR);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
}
