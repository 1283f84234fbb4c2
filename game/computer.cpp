// The computer's turn: a book move or a search, the flash of its two
// squares, and the move played (game/playedmove.cpp).
#include "game/computer.h"

#include "display/board.h"
#include "display/pointerkeys.h"
#include "engine/movegen.h"
#include "engine/rootsearch.h"
#include "engine/screenmap.h"
#include "game/book.h"
#include "game/gamelog.h"
#include "game/programstate.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"

namespace {
constexpr int32_t LAST_BOOK_PLY = 25;        // the book answers while plyCounter is at most this
constexpr uint32_t FLASH_MILLISECONDS = 400;
constexpr int32_t HUNDREDTHS_PER_SECOND = 100;

void FlashSquares(const Move& move, int32_t colour) {
  DrawSquareFrame(move.fromFile, move.fromRank, colour);
  DrawSquareFrame(move.toFile, move.toRank, colour);
  Delay(FLASH_MILLISECONDS);
}

}  // namespace

void ComputerTurn() {
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  // The legal moves of the position as it stands, for the book's check.
  refreshKingSquares();
  generateMoves(side, 1);
  if (moveCount[1] < 1 && !analysisMode) return;  // nothing to play; the command loop ends the game

  // 1. The book, while the game is still in it.
  Move move{};
  bool fromBook = false;
  if (position.plyCounter <= LAST_BOOK_PLY && !analysisMode) fromBook = BookMoveOnBoard(moveHistory.c_str(), move);

  // 2. Otherwise the search.
  if (!fromBook || analysisMode) {
    if (!analysisMode) {
      drawYourMoveText(BLACK);
      ShowMoveNowPrompt();
    }
    int32_t score = 0;
    thinkMove(side, move, score, secondsPerMove * HUNDREDTHS_PER_SECOND);
    // A press that stopped the analysis is read again by the command loop,
    // as the scan code of an extended key that stopped it is.
    if (analysisMode && lastKey == KEY_POINTER) {
      RereadPointerPress(LastPointerPress());
      lastKey = KEY_EXTENDED;
    }
  }
  // 3. Analysis shows its findings and plays nothing.
  if (analysisMode) return;

  // 4. The flash: White, LightRed, White.
  FlashSquares(move, WHITE);
  FlashSquares(move, LIGHTRED);
  FlashSquares(move, WHITE);

  // 5. Play, record and hand the turn to the user.
  PieceCode movingPiece = EMPTY;
  const char captureMark = PlayComputerMove(move, movingPiece);
  EraseMoveNowPrompt();
  LogPlayedMove(move, movingPiece, captureMark);
  drawYourMoveText(BLACK);
  drawYourMoveText(YOUR_TEXT.colour);
  if (showThinking) showScreenText(SCORE_TEXT, scoreText.c_str());
}
