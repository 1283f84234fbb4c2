// The takeback snapshot and the takeback that returns to it.
#include "game/snapshot.h"

#include "display/board.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/gamelog.h"
#include "game/program.h"
#include "platform/graphics.h"

uint8_t positionRecord[RECORD_SIZE];  // the snapshot: all zero until the first TakeSnapshot

namespace {

constexpr int32_t SCORE_TEXT_X = 5;  // where the score display stands
constexpr int32_t SCORE_TEXT_Y = 300;

}  // namespace

void TakeSnapshot() { EncodeRecord(positionRecord, moveNumber, moveHistory); }

void RestoreSnapshot() {
  DecodeRecord(positionRecord, moveNumber, moveHistory);
  RedrawBoard();
}

void ClearGameOverAndScore() {
  gameOver = false;
  DrawGameOverText(BLACK);
  SetColor(BLACK);
  OutTextXY(SCORE_TEXT_X, SCORE_TEXT_Y, scoreText.c_str());
  scoreText.set("book");  // no score until the computer has searched again
}

void Takeback() {
  // 1-3. The game goes on, without the game-over text and the old score.
  ClearGameOverAndScore();
  // 4. Back to the snapshot.
  RestoreSnapshot();
  // 5, 6. The note in the panel and in the log.
  ShowMessage("   Takeback");
  LogTakeback();
}
