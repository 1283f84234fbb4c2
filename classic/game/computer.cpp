// The classic edition's computer turn: a book move at any point of the game,
// otherwise the classic root search; no flash; a tone after the move.
#include "game/computer.h"

#include "classic/engine/search.h"
#include "classic/game/tones.h"
#include "engine/movegen.h"
#include "engine/screenmap.h"
#include "game/book.h"
#include "game/gamelog.h"
#include "game/programstate.h"

namespace {

constexpr int32_t COMPUTER_PROMOTION = QUEEN;

// True when the move's squares are among the legal moves of ply 1.
bool IsLegalAtPly1(const Move& move) {
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], move)) return true;
  return false;
}

}  // namespace

// Steps:
//  1. the book, whatever the ply counter;
//  2. otherwise the root search, with the "SPACE =" / "MOVE NOW!" prompt;
//  3. the move played, not flashed; promotion to a queen;
//  4. the tone, with the sound on;
//  5. the prompt erased, the move logged and shown in the message panel;
//  6. after a book move, "Your" / "move" and the score text again.
void ComputerTurn() {
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  refreshKingSquares();
  generateMoves(side, 1);
  if (moveCount[1] < 1) return;  // nothing to play; the command loop ends the game

  // 1. A book line is trusted only as far as the board agrees with it.
  Move move{};
  const bool fromBook = BookMove(moveHistory.c_str(), move) && IsLegalAtPly1(move);
  // 2. The search erases "Your" / "move" itself and draws them again at its end.
  if (!fromBook) {
    showScreenText(SPACE_PROMPT);
    showScreenText(MOVE_NOW_PROMPT);
    int32_t score = 0;
    rootSearch(side, secondsPerMove, move, score);
  }
  // 3.
  const PieceCode movingPiece = boardAt(move.fromFile, move.fromRank);
  const char captureMark = ApplyMove(move, COMPUTER_PROMOTION);
  // 4.
  if (soundOn) SoundTone(MOVE_TONE_HERTZ);
  // 5.
  eraseScreenText(SPACE_PROMPT);
  eraseScreenText(MOVE_NOW_PROMPT);
  LogMove(LogText(move, movingPiece, captureMark).c_str(), movingPiece > 0);
  // 6.
  if (fromBook) {
    drawYourMoveText(BLACK);
    drawYourMoveText(YOUR_TEXT.colour);
    if (showThinking) showScreenText(SCORE_TEXT, scoreText.c_str());
  }
}
