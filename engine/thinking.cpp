#include "engine/thinking.h"

bool showThinking;                          // off until the game control switches it on
FixedText nodesText, bestLineText, scoreText;  // empty until a search or the game control sets them
