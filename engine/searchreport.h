// Progress reports of the root search for front ends other than the game.
//
// The root search calls these functions at fixed points; they take no
// arguments and read the engine's globals (iterationDepth, currentRootMove,
// moveList[1], rootScore, expectedReply, nodeHundreds / nodeUnits,
// elapsedHundredths). The engine library carries do-nothing definitions in
// searchreport_silent.cpp, the only definitions in that file. A program that
// wants the reports defines ALL FOUR functions in one of its own object
// files: the linker then never pulls the silent member out of the engine
// archive. Defining only some of them gives duplicate-symbol errors.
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
