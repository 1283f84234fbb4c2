// The thinking display's state, the same in both editions: whether it is
// shown, and the texts it last drew. The root search (engine/rootsearch.cpp,
// classic/engine/search.cpp) composes the texts and draws them through the
// screen map (engine/screenmap.h, which holds their places and colours);
// the game control and the editor switch the display and erase or redraw
// the score.
#pragma once
#include "engine/fixedtext.h"

extern bool showThinking;  // the display is on: F5 toggles it, F8 (kalto) and a set-up switch it on
// As last drawn (or composed while the display was off), so that they can be
// erased exactly: the node count ("1823 nodes"), the best move with its
// depth ("e2e4 5"), the score in pawns ("0.35", "MATE!", "book").
extern FixedText nodesText, bestLineText, scoreText;

// Appends a score (or any count of hundredths) in pawns with two decimals:
// 35 -> "0.35", -120 -> "-1.20"; every int32_t value, the most negative too.
void formatHundredths(FixedText& text, int32_t value);
