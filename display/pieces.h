// The twelve piece images, drawn from an origin that DrawSquare computes.
#pragma once
#include <cstdint>

void DrawWhiteKing(int32_t x, int32_t y);
void DrawBlackKing(int32_t x, int32_t y);
void DrawWhiteQueen(int32_t x, int32_t y);
void DrawBlackQueen(int32_t x, int32_t y);
void DrawWhiteRook(int32_t x, int32_t y);
void DrawBlackRook(int32_t x, int32_t y);
void DrawWhiteBishop(int32_t x, int32_t y);
void DrawBlackBishop(int32_t x, int32_t y);
void DrawWhiteKnight(int32_t x, int32_t y);
void DrawBlackKnight(int32_t x, int32_t y);
void DrawWhitePawn(int32_t x, int32_t y);
void DrawBlackPawn(int32_t x, int32_t y);
