// The takeback snapshot and the takeback that returns to it.
#include "game/snapshot.h"

#include "display/board.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "engine/screenmap.h"
#include "game/gamelog.h"
#include "game/programstate.h"
#include "platform/graphics.h"

uint8_t positionRecord[RECORD_SIZE];  // the snapshot: all zero until the first TakeSnapshot

void TakeSnapshot() { EncodeRecord(positionRecord, moveNumber, moveHistory); }

void RestoreSnapshot() {
  DecodeRecord(positionRecord, moveNumber, moveHistory);
  RedrawBoard();
}

void ClearGameOverAndScore() {
  gameOver = false;
  drawGameOverText(BLACK);
  eraseScreenText(SCORE_TEXT, scoreText.c_str());
  // The best line belongs to the position the game has just left.
  eraseScreenText(BEST_LINE_TEXT, bestLineText.c_str());
  scoreText.set("book");  // no score until the computer has searched again
}

void Takeback() {
  // 1. The game goes on, without the game-over text and the old score.
  ClearGameOverAndScore();
  // 2. Back to the snapshot.
  RestoreSnapshot();
  // 3. The note in the panel and in the log.
  ShowMessage("   Takeback");
  LogTakeback();
}
