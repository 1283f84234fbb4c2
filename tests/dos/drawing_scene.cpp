// The scene of drawing_scene.h.
#include "tests/dos/drawing_scene.h"

#include <cstdint>

#include "platform/graphics.h"

namespace {

void Lines() {
  // Spans: within one byte, from a byte's first or last pixel, across bytes,
  // the whole width, reversed ends, a single pixel, far off both sides.
  const int spans[][3] = {{2, 4, 10}, {7, 8, 11}, {8, 15, 12}, {0, 639, 13}, {633, 3, 14}, {300, 300, 15},
                          {-100000, 20, 16}, {620, 1000000, 16}, {9, 9, 17}, {15, 16, 18}};
  int colour = BLUE;
  for (const auto& span : spans) {
    SetColor(colour++ % PALETTE_SIZE);
    Line(span[0], span[2], span[1], span[2]);
  }
  // Columns, reversed, off the top and the bottom, and at both edges.
  SetColor(LIGHTGREEN);
  Line(5, 30, 5, 60);
  Line(6, 60, 6, 30);
  Line(0, -50, 0, 40);
  Line(639, 470, 639, 600);
  // Slanted, in every octant from one centre, and far beyond the screen.
  const int ends[][2] = {{60, 5}, {60, -5}, {-60, 5}, {-60, -5}, {5, 60}, {-5, 60}, {5, -60}, {-5, -60}, {37, 23}};
  for (const auto& end : ends) {
    SetColor(colour++ % PALETTE_SIZE);
    Line(100, 100, 100 + end[0], 100 + end[1]);
  }
  SetColor(YELLOW);
  Line(-30000, -10000, 30000, 10000);
  Line(30000, 0, -30000, 479);
  // LineRel from the current point, straight and slanted, off the screen.
  SetColor(LIGHTCYAN);
  MoveTo(200, 60);
  LineRel(30, 0);
  LineRel(0, 20);
  LineRel(-31, -21);
  MoveTo(600, 40);
  LineRel(100000, 0);
  LineRel(0, 5);
  MoveTo(630, 45);
  LineRel(20000, 3000);
}

void Texts() {
  const char* sample = "Wg0#~ ?";
  for (int size = 1; size <= 4; ++size) {
    SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size);
    SetColor(size + 8);
    OutTextXY(3 + 11 * size, 120 + 30 * size, sample);
    // Off the left and top, off the right and bottom.
    OutTextXY(-9 * size, 140 + 30 * size, sample);
    OutTextXY(590, 120 + 30 * size, sample);
  }
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  SetColor(LIGHTMAGENTA);
  OutTextXY(-5, -7, "corner");
  OutTextXY(600, 470, "edge");
  // Over other text: only the glyphs' pixels change.
  SetColor(RED);
  OutTextXY(17, 181, "overlap");
  // OutText at the current point, which moves on.
  MoveTo(300, 300);
  SetColor(WHITE);
  OutText("one ");
  SetColor(GREEN);
  OutText("two");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  OutText(" three");
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
}

void CirclesAndPixels() {
  SetColor(LIGHTRED);
  Circle(400, 100, 3);
  Circle(420, 100, 0);
  Circle(450, 100, 20);
  Circle(0, 240, 3);
  Circle(639, 0, 25);
  Circle(320, 479, 6);
  Circle(500, 100, -4);
  PutPixel(0, 0, WHITE);
  PutPixel(639, 479, CYAN);
  PutPixel(-1, 10, RED);
  PutPixel(700, 10, RED);
  PutPixel(8, 200, 31);  // the colour kept within the palette
}

// A box's outline in the current colour, traced with LineRel from its
// top-left corner.
void Box(int x, int y, int width, int height) {
  MoveTo(x, y);
  LineRel(width, 0);
  LineRel(0, height);
  LineRel(-width, 0);
  LineRel(0, -height);
}

void Fills() {
  // A box with a pixel of another colour inside, filled.
  SetColor(WHITE);
  Box(400, 200, 60, 40);
  PutPixel(420, 220, LIGHTRED);
  SetFillStyle(SOLID_FILL, BLUE);
  FloodFill(430, 210, WHITE);
  // Again in the colour it already has, and from a seed on the border.
  FloodFill(430, 210, WHITE);
  FloodFill(400, 220, WHITE);
  // A diamond whose inside reads the slanted lines back.
  SetColor(YELLOW);
  Line(530, 200, 560, 230);
  Line(560, 230, 530, 260);
  Line(530, 260, 500, 230);
  Line(500, 230, 530, 200);
  SetFillStyle(SOLID_FILL, BROWN);
  FloodFill(530, 230, YELLOW);
  // A fill that reaches the screen's bottom and right edges around the
  // bottom-right circle and text.
  SetColor(DARKGRAY);
  Line(560, 400, 639, 400);
  Line(560, 400, 560, 479);
  SetFillStyle(SOLID_FILL, LIGHTGRAY);
  FloodFill(600, 430, DARKGRAY);
  // A fill colour equal to the border's, over the text and pixels inside.
  SetFillStyle(SOLID_FILL, DARKGRAY);
  FloodFill(600, 430, DARKGRAY);
  SetColor(GREEN);
  Box(20, 400, 20, 20);
  SetFillStyle(SOLID_FILL, MAGENTA);
  FloodFill(30, 410, GREEN);
}

}  // namespace

void DrawScene() {
  Lines();
  Texts();
  CirclesAndPixels();
  Fills();
}
