// The drawn board: geometry, squares, cursor, selection mark, labels,
// colour schemes and turning.
#pragma once
#include <cstdint>
#include "engine/position.h"
#include "platform/graphics.h"

constexpr int32_t SQUARE_PITCH = 50;

// The colour schemes (light, dark) in the order F7 cycles through them;
// kalto starts with the first.
struct SquareScheme {
  int32_t light;
  int32_t dark;
};
constexpr SquareScheme SQUARE_SCHEMES[] = {
    {LIGHTGRAY, DARKGRAY}, {CYAN, BLUE}, {YELLOW, GREEN}, {LIGHTGRAY, BLUE}, {LIGHTGRAY, BROWN}};
constexpr int32_t SQUARE_SCHEME_COUNT = sizeof SQUARE_SCHEMES / sizeof SQUARE_SCHEMES[0];

extern int32_t BoardOriginX;       // top-left corner of the grid (120, 40)
extern int32_t BoardOriginY;
extern int32_t LightSquareColor;   // palette index of light squares
extern int32_t DarkSquareColor;
extern int32_t CursorColor;        // the edition's cursor colour (engine/edition.h)
extern bool WhiteAtBottom;         // orientation
extern int32_t CursorCol;          // cursor cell, column from the left 1..8
extern int32_t CursorRow;          // row from the bottom 1..8

// Corner point (bottom-right grid crossing) of the cell showing a square.
void SquareCorner(int32_t file, int32_t rank, int32_t& cornerX, int32_t& cornerY);
// Board square under the cursor in the current orientation.
void CursorSquare(int32_t& file, int32_t& rank);
// Puts the cursor on the cell showing the board square.
void PlaceCursorOnSquare(int32_t file, int32_t rank);

void DrawBoardGrid();
void DrawSquare(int32_t file, int32_t rank, int32_t piece);
void RedrawBoard();                // all 64 squares from the position
void DrawCursor();
void EraseCursor();
void DrawSelectionMark();
// Rings 0, 1 and 2 of the cell showing the square, in the given colour.
void DrawSquareFrame(int32_t file, int32_t rank, int32_t colour);
// The edition's start-up colours of the squares and the cursor (engine/edition.h).
void SetStartColors();
void CycleSquareColors();
void TurnBoard();
void DrawCoordinates();
