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

  // 1. The book, as far as the board agrees with it.
  Move move{};
  const bool fromBook = BookMoveOnBoard(moveHistory.c_str(), move);
  // 2. The search erases "Your" / "move" itself and draws them again at its end.
  if (!fromBook) {
    ShowMoveNowPrompt();
    int32_t score = 0;
    rootSearch(side, secondsPerMove, move, score);
  }
  // 3.
  PieceCode movingPiece = EMPTY;
  const char captureMark = PlayComputerMove(move, movingPiece);
  // 4.
  if (soundOn) SoundTone(MOVE_TONE_HERTZ);
  // 5.
  EraseMoveNowPrompt();
  LogPlayedMove(move, movingPiece, captureMark);
  // 6.
  if (fromBook) {
    drawYourMoveText(BLACK);
    drawYourMoveText(YOUR_TEXT.colour);
    if (showThinking) showScreenText(SCORE_TEXT, scoreText.c_str());
  }
}
