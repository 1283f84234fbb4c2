// Playing a move in the game, shared by the user's moves and the computer's:
// the position, the move number, the redrawn squares and the move history.
#include "game/playedmove.h"

#include "display/board.h"
#include "display/moveentry.h"
#include "engine/edition.h"
#include "engine/screenmap.h"
#include "game/gamelog.h"
#include "game/programstate.h"
#include "game/snapshot.h"

namespace {
constexpr int32_t HISTORY_STOP = 252;  // the history grows while shorter than this
constexpr int32_t COMPUTER_PROMOTION = QUEEN;
}  // namespace

char ApplyMove(const Move& move, int32_t promotionPiece) {
  // 1. What stood where before the move.
  const PieceCode movingPiece = boardAt(move.fromFile, move.fromRank);
  const bool toSquareHeldPiece = boardAt(move.toFile, move.toRank) != EMPTY;
  const bool isPawn = movingPiece == PAWN || movingPiece == -PAWN;
  const bool isKing = movingPiece == KING || movingPiece == -KING;
  const bool enPassant = isPawn && move.toFile != move.fromFile && !toSquareHeldPiece;
  const int32_t fileStep = move.toFile - move.fromFile;
  const bool castling = isKing && (fileStep == 2 || fileStep == -2);
  // 2. The move on the board; White's moves are counted. The classic
  // edition's engine reads the last piece each colour moved where kalto's
  // reads the piece history of the position.
  applyPlayedMove(move, promotionPiece);
  if constexpr (EDITION_LAST_PIECE_MOVED_KEPT) lastPieceMoved[movingPiece > 0 ? WHITE_SIDE : BLACK_SIDE] = movingPiece;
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

void PlayHumanMove(int32_t openingKey) {
  Move move{};
  if (!EnterHumanMove(move, openingKey)) return;
  // Snapshot first, so that a takeback returns to the position before the move.
  if constexpr (EDITION_TAKEBACK) TakeSnapshot();
  const PieceCode moving = boardAt(move.fromFile, move.fromRank);
  int32_t promotionKind = QUEEN;  // not used unless a pawn reaches its last rank
  if ((moving == PAWN && move.toRank == 8) || (moving == -PAWN && move.toRank == 1))
    promotionKind = ChoosePromotion();
  const char captureMark = ApplyMove(move, promotionKind);
  LogPlayedMove(move, moving, captureMark);
}

void ShowMoveNowPrompt() {
  showScreenText(SPACE_PROMPT);
  showScreenText(MOVE_NOW_PROMPT);
}

void EraseMoveNowPrompt() {
  eraseScreenText(SPACE_PROMPT);
  eraseScreenText(MOVE_NOW_PROMPT);
}

char PlayComputerMove(const Move& move, PieceCode& movingPiece) {
  movingPiece = boardAt(move.fromFile, move.fromRank);
  return ApplyMove(move, COMPUTER_PROMOTION);
}

void LogPlayedMove(const Move& move, PieceCode movingPiece, char captureMark) {
  LogMove(LogText(move, movingPiece, captureMark).c_str(), movingPiece > 0);
}
