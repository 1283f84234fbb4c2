// The computer's turn: a book move or a search, the flash of its two
// squares, and the bookkeeping that every played move shares.
#include "game/computer.h"

#include "display/board.h"
#include "display/moveentry.h"
#include "engine/movegen.h"
#include "engine/rootsearch.h"
#include "engine/screenmap.h"
#include "game/book.h"
#include "game/gamelog.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace {
constexpr int32_t LAST_BOOK_PLY = 25;        // the book answers while plyCounter is at most this
constexpr uint32_t FLASH_MILLISECONDS = 400;
constexpr int32_t HISTORY_STOP = 252;        // the history grows while shorter than this
constexpr int32_t HUNDREDTHS_PER_SECOND = 100;
constexpr int32_t COMPUTER_PROMOTION = QUEEN;

void ShowMoveNowPrompt() {
  showScreenText(SPACE_PROMPT);
  showScreenText(MOVE_NOW_PROMPT);
}

void EraseMoveNowPrompt() {
  eraseScreenText(SPACE_PROMPT);
  eraseScreenText(MOVE_NOW_PROMPT);
}

void FlashSquares(const Move& move, int32_t colour) {
  DrawSquareFrame(move.fromFile, move.fromRank, colour);
  DrawSquareFrame(move.toFile, move.toRank, colour);
  Delay(FLASH_MILLISECONDS);
}

// True when the move's squares are among the legal moves of ply 1.
bool IsLegalAtPly1(const Move& move) {
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], move)) return true;
  return false;
}
}  // namespace

void ComputerTurn() {
  const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
  // The legal moves of the position as it stands, for the book's check.
  refreshKingSquares();
  generateMoves(side, 1);
  if (moveCount[1] < 1 && !analysisMode) return;  // nothing to play; the command loop ends the game

  // 1. The book, while the game is still in it. A book line is trusted only
  // as far as the board agrees: a loaded position whose history matches a
  // line need not hold the pieces the line assumes.
  Move move{};
  bool fromBook = false;
  if (position.plyCounter <= LAST_BOOK_PLY && !analysisMode)
    fromBook = BookMove(moveHistory.c_str(), move) && IsLegalAtPly1(move);

  // 2. Otherwise the search.
  if (!fromBook || analysisMode) {
    if (!analysisMode) {
      drawYourMoveText(BLACK);
      ShowMoveNowPrompt();
    }
    int32_t score = 0;
    thinkMove(side, move, score, secondsPerMove * HUNDREDTHS_PER_SECOND);
  }
  // 3. Analysis shows its findings and plays nothing.
  if (analysisMode) return;

  // 4. The flash: White, LightRed, White.
  FlashSquares(move, WHITE);
  FlashSquares(move, LIGHTRED);
  FlashSquares(move, WHITE);

  // 5. Play, record and hand the turn to the user.
  const PieceCode movingPiece = boardAt(move.fromFile, move.fromRank);
  const char captureMark = ApplyMove(move, COMPUTER_PROMOTION);
  EraseMoveNowPrompt();
  LogMove(LogText(move, movingPiece, captureMark).c_str(), movingPiece > 0);
  drawYourMoveText(BLACK);
  drawYourMoveText(YOUR_TEXT.colour);
  if (showThinking) showScreenText(SCORE_TEXT, scoreText.c_str());
}

void PlayHumanMove() {
  Move move{};
  if (!EnterHumanMove(move)) return;
  // Snapshot first, so that a takeback returns to the position before the move.
  TakeSnapshot();
  const PieceCode moving = boardAt(move.fromFile, move.fromRank);
  int32_t promotionKind = QUEEN;  // not used unless a pawn reaches its last rank
  if ((moving == PAWN && move.toRank == 8) || (moving == -PAWN && move.toRank == 1))
    promotionKind = ChoosePromotion();
  const char captureMark = ApplyMove(move, promotionKind);
  const FixedText logText = LogText(move, moving, captureMark);
  LogMove(logText.c_str(), moving > 0);
}

char ApplyMove(const Move& move, int32_t promotionPiece) {
  // 1. What stood where before the move.
  const PieceCode movingPiece = boardAt(move.fromFile, move.fromRank);
  const bool toSquareHeldPiece = boardAt(move.toFile, move.toRank) != EMPTY;
  const bool isPawn = movingPiece == PAWN || movingPiece == -PAWN;
  const bool isKing = movingPiece == KING || movingPiece == -KING;
  const bool enPassant = isPawn && move.toFile != move.fromFile && !toSquareHeldPiece;
  const int32_t fileStep = move.toFile - move.fromFile;
  const bool castling = isKing && (fileStep == 2 || fileStep == -2);
  // 2. The move on the board; White's moves are counted.
  applyPlayedMove(move, promotionPiece);
  if (movingPiece > 0) ++moveNumber;
  // 3. An en-passant capture is a capture although the to-square was empty.
  const char captureMark = (toSquareHeldPiece || enPassant) ? 'x' : '-';
  // 4. Redraw what changed.
  if (enPassant) DrawSquare(move.toFile, move.fromRank, boardAt(move.toFile, move.fromRank));
  if (castling) {
    const int32_t rookFrom = fileStep > 0 ? 8 : 1;
    const int32_t rookTo = fileStep > 0 ? 6 : 4;
    DrawSquare(rookFrom, move.fromRank, boardAt(rookFrom, move.fromRank));
    DrawSquare(rookTo, move.fromRank, boardAt(rookTo, move.fromRank));
  }
  DrawSquare(move.fromFile, move.fromRank, boardAt(move.fromFile, move.fromRank));
  DrawSquare(move.toFile, move.toRank, boardAt(move.toFile, move.toRank));
  // 5. The history, which never exceeds 255 characters.
  if (moveHistory.length < HISTORY_STOP) {
    char text[5];
    moveText(move, text);
    moveHistory.append(text);
  }
  return captureMark;
}
