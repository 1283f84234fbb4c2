// The drawn board: a white grid drawn once, squares redrawn one at a time,
// the square cursor, the selection mark, the coordinate labels, the colour
// schemes and the two orientations.
#include "display/board.h"
#include "display/pieces.h"
#include "engine/edition.h"
#include "engine/screenmap.h"
#include "platform/graphics.h"

int32_t BoardOriginX = BOARD_GRID_LEFT;  // x of the grid's top-left corner
int32_t BoardOriginY = BOARD_GRID_TOP;   // y of the grid's top-left corner
namespace {
// The edition's start-up squares: kalto's first scheme, the classic edition's own.
constexpr SquareScheme START_SCHEME =
    CLASSIC_EDITION ? SquareScheme{CLASSIC_LIGHT_SQUARES, CLASSIC_DARK_SQUARES} : SQUARE_SCHEMES[0];
}  // namespace

int32_t LightSquareColor = START_SCHEME.light;  // palette index of light squares (kalto: one of the schemes)
int32_t DarkSquareColor = START_SCHEME.dark;    // palette index of dark squares (kalto: one of the schemes)
int32_t CursorColor = EDITION_CURSOR_COLOUR;    // colour of the cursor rings
bool WhiteAtBottom = true;                 // true: rank 1 at the bottom, file a at the left
int32_t CursorCol = 1;                     // cursor cell, column from the left 1..8 (set by a new game)
int32_t CursorRow = 1;                     // cursor cell, row from the bottom 1..8 (set by a new game)

namespace {

constexpr int32_t CELLS = 8;               // cells per row and per column
constexpr int32_t INTERIOR = SQUARE_PITCH - 1;  // 49: a cell's interior between its grid lines
constexpr int32_t LABEL_TEXT_SIZE = 1;     // the coordinate labels' text size
constexpr int32_t LABEL_COLOR = CYAN;
constexpr int32_t FILE_LABEL_X = 91;       // file letter of screen column k at (91 + 50k, 445)
constexpr int32_t FILE_LABEL_Y = 445;
constexpr int32_t RANK_LABEL_X = 110;      // rank digit of screen row k (from the bottom) at (110, 460 - 50k)
constexpr int32_t RANK_LABEL_BASE_Y = 460;

// Frame rings: the square frame (cursor, move flash) and the selection mark.
constexpr int32_t FRAME_RINGS[3] = {0, 1, 2};
constexpr int32_t CURSOR_RINGS[3] = {1, 0, 2};  // the cursor draws its rings in this order
constexpr int32_t SELECTION_RINGS[3] = {3, 4, 5};
constexpr int32_t SELECTION_COLOR = LIGHTRED;

// Offsets of each piece kind's drawing origin from the cell's corner point,
// indexed by kind (KING..PAWN).
constexpr int32_t PIECE_ORIGIN[PAWN + 1][2] = {
    {0, 0}, {-40, -36}, {-40, -40}, {-38, -40}, {-39, -8}, {-36, -8}, {-38, -10}};

bool OnBoard(int32_t file, int32_t rank) { return file >= 1 && file <= CELLS && rank >= 1 && rank <= CELLS; }

// A square is dark when file + rank is even (a1 is dark); the same rule holds
// for a cell's column + row counted from the bottom.
int32_t SquareColor(int32_t fileOrCol, int32_t rankOrRow) {
  return (fileOrCol + rankOrRow) % 2 == 0 ? DarkSquareColor : LightSquareColor;
}

// Corner point of screen cell (col from the left, row from the top).
void CellCorner(int32_t col, int32_t rowFromTop, int32_t& cornerX, int32_t& cornerY) {
  cornerX = BoardOriginX + SQUARE_PITCH * col;
  cornerY = BoardOriginY + SQUARE_PITCH * rowFromTop;
}

void CursorCorner(int32_t& cornerX, int32_t& cornerY) {
  CellCorner(CursorCol, CELLS + 1 - CursorRow, cornerX, cornerY);
}

// Ring k of the cell with this corner point, traced from its bottom-right
// corner upward, then left, down and right, in the current colour.
void DrawRing(int32_t cornerX, int32_t cornerY, int32_t ring) {
  const int32_t side = INTERIOR - 1 - 2 * ring;
  MoveTo(cornerX - 1 - ring, cornerY - 1 - ring);
  LineRel(0, -side);
  LineRel(-side, 0);
  LineRel(0, side);
  LineRel(side, 0);
}

void DrawRings(int32_t cornerX, int32_t cornerY, const int32_t (&rings)[3], int32_t colour) {
  SetColor(colour);
  for (int32_t ring : rings) DrawRing(cornerX, cornerY, ring);
}

void DrawPiece(int32_t piece, int32_t x, int32_t y) {
  switch (piece) {
    case KING: DrawWhiteKing(x, y); break;
    case QUEEN: DrawWhiteQueen(x, y); break;
    case ROOK: DrawWhiteRook(x, y); break;
    case BISHOP: DrawWhiteBishop(x, y); break;
    case KNIGHT: DrawWhiteKnight(x, y); break;
    case PAWN: DrawWhitePawn(x, y); break;
    case -KING: DrawBlackKing(x, y); break;
    case -QUEEN: DrawBlackQueen(x, y); break;
    case -ROOK: DrawBlackRook(x, y); break;
    case -BISHOP: DrawBlackBishop(x, y); break;
    case -KNIGHT: DrawBlackKnight(x, y); break;
    case -PAWN: DrawBlackPawn(x, y); break;
    default: break;  // empty, or no piece code at all: the square stays empty
  }
}

// The eight file letters and eight rank digits of one orientation.
void DrawLabels(bool whiteAtBottom, int32_t colour) {
  SetColor(colour);
  char label[2] = {0, 0};
  for (int32_t k = 1; k <= CELLS; ++k) {
    label[0] = static_cast<char>(whiteAtBottom ? 'a' + (k - 1) : 'h' - (k - 1));
    OutTextXY(FILE_LABEL_X + SQUARE_PITCH * k, FILE_LABEL_Y, label);
    label[0] = static_cast<char>(whiteAtBottom ? '1' + (k - 1) : '8' - (k - 1));
    OutTextXY(RANK_LABEL_X, RANK_LABEL_BASE_Y - SQUARE_PITCH * k, label);
  }
}

}  // namespace

void SquareCorner(int32_t file, int32_t rank, int32_t& cornerX, int32_t& cornerY) {
  if (WhiteAtBottom)
    CellCorner(file, CELLS + 1 - rank, cornerX, cornerY);
  else
    CellCorner(CELLS + 1 - file, rank, cornerX, cornerY);
}

void CursorSquare(int32_t& file, int32_t& rank) {
  file = WhiteAtBottom ? CursorCol : CELLS + 1 - CursorCol;
  rank = WhiteAtBottom ? CursorRow : CELLS + 1 - CursorRow;
}

void PlaceCursorOnSquare(int32_t file, int32_t rank) {
  CursorCol = WhiteAtBottom ? file : CELLS + 1 - file;
  CursorRow = WhiteAtBottom ? rank : CELLS + 1 - rank;
}

void DrawBoardGrid() {
  SetColor(WHITE);
  for (int32_t col = 1; col <= CELLS; ++col)
    for (int32_t row = 1; row <= CELLS; ++row) {
      int32_t cornerX = 0, cornerY = 0;
      CellCorner(col, row, cornerX, cornerY);
      MoveTo(cornerX, cornerY);
      LineRel(-SQUARE_PITCH, 0);
      LineRel(0, -SQUARE_PITCH);
      LineRel(SQUARE_PITCH, 0);
      LineRel(0, SQUARE_PITCH);
    }
}

// Repaints the whole interior of the square's cell and draws its piece; the
// grid lines around it are never touched. Squares off the board draw nothing.
void DrawSquare(int32_t file, int32_t rank, int32_t piece) {
  if (!OnBoard(file, rank)) return;
  int32_t cornerX = 0, cornerY = 0;
  SquareCorner(file, rank, cornerX, cornerY);
  SetColor(SquareColor(file, rank));
  for (int32_t y = cornerY - INTERIOR; y <= cornerY - 1; ++y) Line(cornerX - 1, y, cornerX - INTERIOR, y);
  if (piece == EMPTY || piece < -PAWN || piece > PAWN) return;
  const int32_t kind = piece < 0 ? -piece : piece;
  DrawPiece(piece, cornerX + PIECE_ORIGIN[kind][0], cornerY + PIECE_ORIGIN[kind][1]);
}

void RedrawBoard() {
  for (int32_t file = 1; file <= CELLS; ++file)
    for (int32_t rank = 1; rank <= CELLS; ++rank) DrawSquare(file, rank, boardAt(file, rank));
}

void DrawCursor() {
  int32_t cornerX = 0, cornerY = 0;
  CursorCorner(cornerX, cornerY);
  DrawRings(cornerX, cornerY, CURSOR_RINGS, CursorColor);
}

// Paints the cursor's rings over in the square's colour; pieces stay clear of
// rings 0 to 4, so the piece survives.
void EraseCursor() {
  int32_t cornerX = 0, cornerY = 0;
  CursorCorner(cornerX, cornerY);
  DrawRings(cornerX, cornerY, CURSOR_RINGS, SquareColor(CursorCol, CursorRow));
}

void DrawSelectionMark() {
  int32_t cornerX = 0, cornerY = 0;
  CursorCorner(cornerX, cornerY);
  DrawRings(cornerX, cornerY, SELECTION_RINGS, SELECTION_COLOR);
}

void DrawSquareFrame(int32_t file, int32_t rank, int32_t colour) {
  if (!OnBoard(file, rank)) return;
  int32_t cornerX = 0, cornerY = 0;
  SquareCorner(file, rank, cornerX, cornerY);
  DrawRings(cornerX, cornerY, FRAME_RINGS, colour);
}

// Moves to the scheme after the current one; colours that are no scheme at
// all start the cycle again at the first scheme.
void CycleSquareColors() {
  int32_t next = 0;
  for (int32_t i = 0; i < SQUARE_SCHEME_COUNT; ++i)
    if (SQUARE_SCHEMES[i].light == LightSquareColor && SQUARE_SCHEMES[i].dark == DarkSquareColor)
      next = (i + 1) % SQUARE_SCHEME_COUNT;
  LightSquareColor = SQUARE_SCHEMES[next].light;
  DarkSquareColor = SQUARE_SCHEMES[next].dark;
  CursorColor = EDITION_CURSOR_COLOUR;
  RedrawBoard();
}

void SetStartColors() {
  LightSquareColor = START_SCHEME.light;
  DarkSquareColor = START_SCHEME.dark;
  CursorColor = EDITION_CURSOR_COLOUR;
}

// Shows the board from the other side; the cursor stays on its board square.
// The classic edition has no labels to redraw.
void TurnBoard() {
  WhiteAtBottom = !WhiteAtBottom;
  if constexpr (EDITION_COORDINATE_LABELS) {
    DrawCoordinates();
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  }
  RedrawBoard();
  CursorCol = CELLS + 1 - CursorCol;
  CursorRow = CELLS + 1 - CursorRow;
}

// Erases the other orientation's labels (drawing them in Black) and draws the
// current ones; leaves the text size at 2.
void DrawCoordinates() {
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, LABEL_TEXT_SIZE);
  DrawLabels(!WhiteAtBottom, BLACK);
  DrawLabels(WhiteAtBottom, LABEL_COLOR);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
}
