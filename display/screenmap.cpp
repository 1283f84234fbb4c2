// The fixed texts of the left column.
#include "display/screenmap.h"

#include "platform/graphics.h"

namespace {
// Leaves the drawing colour changed and sets no text size, so the size already in force applies.
void DrawText(int32_t x, int32_t y, const char* text, int32_t colour) {
  SetColor(colour);
  OutTextXY(x, y, text);
}
}  // namespace

void DrawGameOverText(int32_t colour) {
  DrawText(20, 220, " GAME", colour);
  DrawText(20, 250, " OVER", colour);
}

// Erasing needs the same text size as drawing, or strokes remain.
void DrawYourMoveText(int32_t colour) {
  DrawText(0, 330, "Your", colour);
  DrawText(0, 360, "move", colour);
}
