// Progress reports of the root search for front ends other than the game.
//
// The root search calls these functions at fixed points; they take no
// arguments and read the engine's globals (iterationDepth, currentRootMove,
// moveList[1], rootScore, expectedReply, nodeHundreds / nodeUnits,
// elapsedHundredths). Each program that links the engine chooses its reports
// by the unit it links: the game's do-nothing ones (searchreport_silent.cpp,
// the object library kalto_silent_reports), or all four defined in one of its
// own files. No library carries them, so a program with none or with two
// fails to link (scripts/check_layers.sh keeps them out of the libraries).
//
// The reports must not change the position or the move tables. They may set
// stopSearch to end the search as the space bar does.
#pragma once

// A root move became the best of the current iteration: moveList[1]
// [currentRootMove] with rootScore[currentRootMove] (White's view).
void reportNewBest();
// Root move currentRootMove of iterationDepth is about to be examined
// (at every depth; the thinking display shows it from depth 3 on).
void reportCurrentRootMove();
// The iteration of depth iterationDepth is complete and the root list is
// sorted: moveList[1][1] is its best move, rootScore[1] its value.
void reportIterationEnd();
// The search is over; thinkMove returns right after this report.
void reportSearchEnd();
