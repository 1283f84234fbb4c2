// The twelve piece images: one vector outline per kind, traced with relative
// lines from the origin, flood-filled, then the kind's extras drawn on top.
// A white piece is a White body with a Black outline, a black piece a Black
// body with a White outline.
#include "display/pieces.h"
#include "platform/graphics.h"

namespace {

struct Step {
  int8_t dx, dy;
};

enum PieceKind : int32_t { KIND_KING, KIND_QUEEN, KIND_ROOK, KIND_BISHOP, KIND_KNIGHT, KIND_PAWN, KIND_COUNT };

constexpr int32_t MAX_STEPS = 22;  // the rook, the knight and the pawn have the most
constexpr int32_t MAX_SEEDS = 2;

// One kind's outline (relative steps from the origin, one closed path) and
// the fill seeds relative to the origin, in the order they are used.
struct Outline {
  int32_t stepCount;
  Step steps[MAX_STEPS];
  int32_t seedCount;
  Step seeds[MAX_SEEDS];
};

constexpr Outline OUTLINES[KIND_COUNT] = {
    // King: body 30 x 28 below the origin, shoulders sloping up to a small cross.
    {18,
     {{0, 28}, {30, 0}, {0, -28}, {-7, 9}, {-6, -8}, {0, -2}, {3, 0}, {0, -4}, {-3, 0}, {0, -3},
      {-4, 0}, {0, 3}, {-3, 0}, {0, 4}, {3, 0}, {0, 2}, {-6, 8}, {-7, -9}},
     1,
     {{16, 20}}},
    // Queen: four crown points on the origin's row, a base 18 wide below.
    {9, {{6, 31}, {18, 0}, {6, -31}, {-8, 15}, {-2, -15}, {-5, 15}, {-5, -15}, {-2, 15}, {-8, -15}}, 1, {{16, 20}}},
    // Rook: three merlons, a narrowing tower, a plinth 30 wide.
    {22,
     {{5, 0}, {0, 5}, {5, 0}, {0, -5}, {5, 0}, {0, 5}, {5, 0}, {0, -5}, {5, 0}, {0, 8}, {-5, 5},
      {0, 7}, {2, 5}, {5, 0}, {0, 8}, {-30, 0}, {0, -8}, {5, 0}, {2, -5}, {0, -7}, {-5, -5}, {0, -8}},
     1,
     {{16, 16}}},
    // Bishop: a base 29 wide at the origin, the mitre rising above it.
    {18,
     {{29, 0}, {-1, -6}, {-2, -2}, {-5, -2}, {-1, -3}, {5, -3}, {0, -5}, {-8, -8}, {-2, -5}, {-1, 0},
      {-2, 5}, {-8, 8}, {0, 5}, {5, 3}, {-1, 3}, {-5, 2}, {-2, 2}, {-1, 6}},
     1,
     {{16, -6}}},
    // Knight: a base 23 wide at the origin, the head facing left; the mouth
    // notch nearly cuts the head off, so body and head get a seed each.
    {22,
     {{23, 0}, {0, -7}, {-2, 0}, {-2, -3}, {2, -6}, {-1, -8}, {-6, -7}, {-5, -1}, {-2, -4}, {-1, 3}, {-5, -2},
      {1, 5}, {-2, 2}, {-3, 10}, {4, 2}, {2, -3}, {4, -3}, {0, 1}, {-3, 7}, {-1, 4}, {-4, 3}, {0, 7}},
     2,
     {{2, -2}, {2, -20}}},
    // Pawn: a base 24 wide at the origin, collar and round head above it.
    {22,
     {{24, 0}, {0, -6}, {-3, -3}, {-5, 0}, {0, -4}, {2, -1}, {-3, -2}, {4, -3}, {0, -3}, {-1, -3}, {-3, -2},
      {-6, 0}, {-3, 2}, {-1, 3}, {0, 3}, {4, 3}, {-3, 2}, {2, 1}, {0, 4}, {-5, 0}, {-3, 3}, {0, 6}},
     1,
     {{16, -6}}},
};

// The king's row of circles, drawn over the filled body.
constexpr int32_t KING_CIRCLE_COUNT = 5;
constexpr Step KING_CIRCLES[KING_CIRCLE_COUNT] = {{3, 21}, {9, 21}, {15, 21}, {21, 21}, {27, 21}};
constexpr int32_t KING_CIRCLE_RADIUS = 3;
// The bishop's slash across the mitre, drawn over the filled body.
constexpr Step BISHOP_SLASH_FROM = {13, -18};
constexpr Step BISHOP_SLASH_TO = {20, -25};

// Steps: 1. outline, 2. fill, 3. extras. The extras come after the fill because the
// king's seed lies inside its middle circle, which would otherwise confine it.
void DrawPieceImage(PieceKind kind, int32_t x, int32_t y, int32_t outlineColour, int32_t fillColour) {
  const Outline& outline = OUTLINES[kind];
  // 1. The closed outline.
  SetColor(outlineColour);
  MoveTo(x, y);
  for (int32_t i = 0; i < outline.stepCount; ++i) LineRel(outline.steps[i].dx, outline.steps[i].dy);
  // 2. The body.
  SetFillStyle(SOLID_FILL, fillColour);
  for (int32_t i = 0; i < outline.seedCount; ++i)
    FloodFill(x + outline.seeds[i].dx, y + outline.seeds[i].dy, outlineColour);
  // 3. The extras, in the outline colour that is still current.
  if (kind == KIND_KING) {
    for (const Step& centre : KING_CIRCLES) Circle(x + centre.dx, y + centre.dy, KING_CIRCLE_RADIUS);
  } else if (kind == KIND_BISHOP) {
    Line(x + BISHOP_SLASH_FROM.dx, y + BISHOP_SLASH_FROM.dy, x + BISHOP_SLASH_TO.dx, y + BISHOP_SLASH_TO.dy);
  }
}

void DrawWhitePiece(PieceKind kind, int32_t x, int32_t y) { DrawPieceImage(kind, x, y, BLACK, WHITE); }
void DrawBlackPiece(PieceKind kind, int32_t x, int32_t y) { DrawPieceImage(kind, x, y, WHITE, BLACK); }

}  // namespace

void DrawWhiteKing(int32_t x, int32_t y) { DrawWhitePiece(KIND_KING, x, y); }
void DrawBlackKing(int32_t x, int32_t y) { DrawBlackPiece(KIND_KING, x, y); }
void DrawWhiteQueen(int32_t x, int32_t y) { DrawWhitePiece(KIND_QUEEN, x, y); }
void DrawBlackQueen(int32_t x, int32_t y) { DrawBlackPiece(KIND_QUEEN, x, y); }
void DrawWhiteRook(int32_t x, int32_t y) { DrawWhitePiece(KIND_ROOK, x, y); }
void DrawBlackRook(int32_t x, int32_t y) { DrawBlackPiece(KIND_ROOK, x, y); }
void DrawWhiteBishop(int32_t x, int32_t y) { DrawWhitePiece(KIND_BISHOP, x, y); }
void DrawBlackBishop(int32_t x, int32_t y) { DrawBlackPiece(KIND_BISHOP, x, y); }
void DrawWhiteKnight(int32_t x, int32_t y) { DrawWhitePiece(KIND_KNIGHT, x, y); }
void DrawBlackKnight(int32_t x, int32_t y) { DrawBlackPiece(KIND_KNIGHT, x, y); }
void DrawWhitePawn(int32_t x, int32_t y) { DrawWhitePiece(KIND_PAWN, x, y); }
void DrawBlackPawn(int32_t x, int32_t y) { DrawBlackPiece(KIND_PAWN, x, y); }
