// The twelve piece images as DrawSquare places them: the exact shape of each
// kind, and a fully filled body with the right colours on every square colour
// of every scheme.
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>
#include "board_fixture.h"
#include "display/board.h"
#include "engine/edition.h"
#include "display/pieces.h"
#include "support/picture_compare.h"

namespace {

struct PieceCase {
  int32_t code;
  const char* name;
  const char* picture;  // expected shape, by colour role, in tests/display/expected
};

void PrintTo(const PieceCase& piece, std::ostream* out) { *out << piece.name; }

const PieceCase PIECES[] = {
    {KING, "WhiteKing", "piece_king.txt"},       {-KING, "BlackKing", "piece_king.txt"},
    {QUEEN, "WhiteQueen", "piece_queen.txt"},    {-QUEEN, "BlackQueen", "piece_queen.txt"},
    {ROOK, "WhiteRook", "piece_rook.txt"},       {-ROOK, "BlackRook", "piece_rook.txt"},
    {BISHOP, "WhiteBishop", "piece_bishop.txt"}, {-BISHOP, "BlackBishop", "piece_bishop.txt"},
    {KNIGHT, "WhiteKnight", "piece_knight.txt"}, {-KNIGHT, "BlackKnight", "piece_knight.txt"},
    {PAWN, "WhitePawn", "piece_pawn.txt"},       {-PAWN, "BlackPawn", "piece_pawn.txt"},
};

// The board's own F7 schemes, so that a new one is checked too, and the
// classic edition's squares.
std::vector<SquareScheme> AllSchemes() {
  std::vector<SquareScheme> schemes(std::begin(SQUARE_SCHEMES), std::end(SQUARE_SCHEMES));
  schemes.push_back({CLASSIC_LIGHT_SQUARES, CLASSIC_DARK_SQUARES});
  return schemes;
}

constexpr int DARK_FILE = 4, DARK_RANK = 4;    // d4
constexpr int LIGHT_FILE = 5, LIGHT_RANK = 4;  // e4
constexpr int CLEAR_RINGS = 5;                 // rings 0..4 stay free of every image
constexpr int MIN_FILL_PIXELS = 150;           // the smallest body, the pawn's, is larger
constexpr int MIN_OUTLINE_PIXELS = 60;
constexpr int MAX_CENTRE_OFFSET = 4;           // left and right margins differ by at most this

// Origins of the images relative to the cell's corner point, by kind.
constexpr int KING_ORIGIN_X = -40, KING_ORIGIN_Y = -36;
constexpr int BISHOP_ORIGIN_X = -39, BISHOP_ORIGIN_Y = -8;

int OutlineColour(int32_t code) { return code > 0 ? BLACK : WHITE; }
int FillColour(int32_t code) { return code > 0 ? WHITE : BLACK; }

// What lies inside the cell: the outside is flooded (4-connected, through
// the square colour) from ring 0; everything it does not reach is the body.
struct CellContents {
  int outline = 0, fill = 0;
  int leftmost = CELL_INTERIOR, rightmost = -1;
};

testing::AssertionResult BodyIsFilled(int cornerX, int cornerY, int square, int outline, int fill,
                                      CellContents& contents) {
  const int left = cornerX - CELL_INTERIOR, top = cornerY - CELL_INTERIOR;
  auto colourAt = [&](int col, int row) { return static_cast<int>(frameBuffer[top + row][left + col]); };
  auto fail = [&](int col, int row, const char* what) {
    return testing::AssertionFailure() << what << " at (" << left + col << ", " << top + row << "), colour "
                                       << colourAt(col, row) << "; actual picture: "
                                       << SaveActualPicture("piece_body");
  };
  // 1. The clear rings.
  for (int row = 0; row < CELL_INTERIOR; ++row)
    for (int col = 0; col < CELL_INTERIOR; ++col)
      if (RingOf(cornerX, cornerY, left + col, top + row) < CLEAR_RINGS && colourAt(col, row) != square)
        return fail(col, row, "the image reaches into the clear rings");
  // 2. The outside.
  bool outside[CELL_INTERIOR][CELL_INTERIOR] = {};
  int stack[CELL_INTERIOR * CELL_INTERIOR][2];
  int depth = 0;
  for (int row = 0; row < CELL_INTERIOR; ++row)
    for (int col = 0; col < CELL_INTERIOR; ++col)
      if (RingOf(cornerX, cornerY, left + col, top + row) == 0) {
        outside[row][col] = true;
        stack[depth][0] = col;
        stack[depth][1] = row;
        ++depth;
      }
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (depth > 0) {
    --depth;
    const int col = stack[depth][0], row = stack[depth][1];
    for (const auto& step : steps) {
      const int c = col + step[0], r = row + step[1];
      if (c < 0 || r < 0 || c >= CELL_INTERIOR || r >= CELL_INTERIOR || outside[r][c] || colourAt(c, r) != square)
        continue;
      outside[r][c] = true;
      stack[depth][0] = c;
      stack[depth][1] = r;
      ++depth;
    }
  }
  // 3. The body: outline and fill only, and the fill never touches the outside.
  for (int row = 0; row < CELL_INTERIOR; ++row)
    for (int col = 0; col < CELL_INTERIOR; ++col) {
      if (outside[row][col]) continue;
      const int colour = colourAt(col, row);
      if (colour == square) return fail(col, row, "square colour left inside the body");
      if (colour != outline && colour != fill) return fail(col, row, "a colour neither outline nor fill");
      contents.leftmost = std::min(contents.leftmost, col);
      contents.rightmost = std::max(contents.rightmost, col);
      if (colour == outline) {
        ++contents.outline;
        continue;
      }
      ++contents.fill;
      for (const auto& step : steps) {
        const int c = col + step[0], r = row + step[1];
        if (c >= 0 && r >= 0 && c < CELL_INTERIOR && r < CELL_INTERIOR && outside[r][c])
          return fail(col, row, "fill next to the outside");
      }
    }
  if (contents.fill < MIN_FILL_PIXELS) return fail(CELL_INTERIOR / 2, CELL_INTERIOR / 2, "body hardly filled");
  if (contents.outline < MIN_OUTLINE_PIXELS) return fail(CELL_INTERIOR / 2, CELL_INTERIOR / 2, "outline too short");
  return testing::AssertionSuccess();
}

class PieceImage : public BoardScreen, public ::testing::WithParamInterface<PieceCase> {};

}  // namespace

TEST_P(PieceImage, HasItsShape) {
  const PieceCase& piece = GetParam();
  DrawSquare(LIGHT_FILE, LIGHT_RANK, piece.code);
  int cornerX = 0, cornerY = 0;
  SquareCorner(LIGHT_FILE, LIGHT_RANK, cornerX, cornerY);
  const PictureLegend roles = {{'.', LightSquareColor}, {'o', OutlineColour(piece.code)}, {'#', FillColour(piece.code)}};
  EXPECT_TRUE(RegionMatches(cornerX - CELL_INTERIOR, cornerY - CELL_INTERIOR, ReadExpectedRows("display", piece.picture),
                            roles, std::string("piece_") + piece.name));
}

TEST_P(PieceImage, IsFilledAndCentredOnEverySquareColour) {
  const PieceCase& piece = GetParam();
  for (const SquareScheme& scheme : AllSchemes())
    for (bool dark : {true, false}) {
      SCOPED_TRACE(testing::Message() << "scheme (" << scheme.light << ", " << scheme.dark << ") "
                                      << (dark ? "dark" : "light"));
      LightSquareColor = scheme.light;
      DarkSquareColor = scheme.dark;
      const int file = dark ? DARK_FILE : LIGHT_FILE, rank = dark ? DARK_RANK : LIGHT_RANK;
      DrawSquare(file, rank, piece.code);
      int cornerX = 0, cornerY = 0;
      SquareCorner(file, rank, cornerX, cornerY);
      CellContents contents;
      ASSERT_TRUE(BodyIsFilled(cornerX, cornerY, dark ? scheme.dark : scheme.light, OutlineColour(piece.code),
                               FillColour(piece.code), contents));
      const int leftMargin = contents.leftmost, rightMargin = CELL_INTERIOR - 1 - contents.rightmost;
      EXPECT_LE(std::abs(leftMargin - rightMargin), MAX_CENTRE_OFFSET) << leftMargin << " vs " << rightMargin;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTwelve, PieceImage, ::testing::ValuesIn(PIECES),
                         [](const ::testing::TestParamInfo<PieceCase>& info) { return std::string(info.param.name); });

// The extras are drawn after the fill, in the outline colour: on a white
// piece black, on a black piece white; the circles' insides are filled.
TEST_F(BoardScreen, KingCirclesLieOnTopOfTheFill) {
  for (int32_t code : {int32_t{KING}, int32_t{-KING}}) {
    SCOPED_TRACE(code);
    DrawSquare(LIGHT_FILE, LIGHT_RANK, code);
    int cornerX = 0, cornerY = 0;
    SquareCorner(LIGHT_FILE, LIGHT_RANK, cornerX, cornerY);
    const int x = cornerX + KING_ORIGIN_X, y = cornerY + KING_ORIGIN_Y;
    for (int centreX : {x + 3, x + 9, x + 15, x + 21, x + 27}) {
      const int centreY = y + 21;
      EXPECT_EQ(frameBuffer[centreY][centreX], FillColour(code)) << "inside of the circle at x " << centreX;
      EXPECT_EQ(frameBuffer[centreY][centreX + 3], OutlineColour(code));
      EXPECT_EQ(frameBuffer[centreY - 3][centreX], OutlineColour(code));
      EXPECT_EQ(frameBuffer[centreY + 3][centreX], OutlineColour(code));
      EXPECT_EQ(frameBuffer[centreY][centreX - 3], OutlineColour(code));
    }
    // Between two circles the body is filled.
    EXPECT_EQ(frameBuffer[y + 15][x + 12], FillColour(code));
  }
}

TEST_F(BoardScreen, BishopSlashLiesOnTopOfTheFill) {
  for (int32_t code : {int32_t{BISHOP}, int32_t{-BISHOP}}) {
    SCOPED_TRACE(code);
    DrawSquare(LIGHT_FILE, LIGHT_RANK, code);
    int cornerX = 0, cornerY = 0;
    SquareCorner(LIGHT_FILE, LIGHT_RANK, cornerX, cornerY);
    const int x = cornerX + BISHOP_ORIGIN_X, y = cornerY + BISHOP_ORIGIN_Y;
    for (int t = 0; t <= 7; ++t) EXPECT_EQ(frameBuffer[y - 18 - t][x + 13 + t], OutlineColour(code)) << t;
    // The mitre on both sides of the slash is filled.
    EXPECT_EQ(frameBuffer[y - 21][x + 13], FillColour(code));
    EXPECT_EQ(frameBuffer[y - 20][x + 19], FillColour(code));
  }
}
