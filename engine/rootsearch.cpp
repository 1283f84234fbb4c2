// Placeholder until the root search lands: counts generations only.
#include "engine/rootsearch.h"

int32_t nodeHundreds;
int32_t nodeUnits;

void searchTick() {
  if (++nodeUnits > 99) {
    nodeUnits = 0;
    ++nodeHundreds;
  }
}

bool showThinking;
bool analysisMode;
FixedText nodesText, currentMoveText, rootCountText, bestLineText, scoreText, replyText;
void thinkMove(int32_t, Move& move, int32_t& score, int32_t) { move = moveList[1][1]; score = 0; }
