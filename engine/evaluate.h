// The running score and the terms by which each made move changes it.
#pragma once
#include <cstdint>
#include "engine/position.h"

constexpr int32_t SCORE_INFINITY = 30000;
constexpr int32_t MATE_THRESHOLD = 9000;

extern int32_t evalScore;                 // running score, White's view
extern int32_t whiteMaterial;             // at the search start: Q 900, R 500, B 305, N 295, P 100
extern int32_t blackMaterial;
extern int32_t rootBalance;               // whiteMaterial - blackMaterial
extern int32_t tradeBonus;                // whiteMaterial / 25 - blackMaterial / 25
extern int8_t whitePawnsOnFile[9];        // files 1..8 at the search start
extern int8_t blackPawnsOnFile[9];
extern bool openingPhase;                 // plyCounter below 41 at the search start
extern int32_t rootBonus[MAX_MOVES_PER_PLY + 1];  // start offset of each root move
extern int32_t pressureCount;             // reply counter of the current root move
extern int32_t rootRandomness;            // range R of the random root bonus, 0..4; set by the game control
