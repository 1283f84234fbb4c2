// Placeholder until the board display lands.
#include "display/board.h"
int32_t BoardOriginX = 120, BoardOriginY = 40, LightSquareColor = 7, DarkSquareColor = 8, CursorColor = 15;
bool WhiteAtBottom = true;
int32_t CursorCol = 1, CursorRow = 1;
void SquareCorner(int32_t, int32_t, int32_t& x, int32_t& y) { x = y = 0; }
void CursorSquare(int32_t& f, int32_t& r) { f = CursorCol; r = CursorRow; }
void PlaceCursorOnSquare(int32_t f, int32_t r) { CursorCol = f; CursorRow = r; }
void DrawBoardGrid() {}
void DrawSquare(int32_t, int32_t, int32_t) {}
void RedrawBoard() {}
void DrawCursor() {}
void EraseCursor() {}
void DrawSelectionMark() {}
void DrawSquareFrame(int32_t, int32_t, int32_t) {}
void CycleSquareColors() {}
void TurnBoard() {}
void DrawCoordinates() {}
