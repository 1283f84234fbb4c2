// DRAWSCN.EXE: the scene of drawing_scene.h on the VGA, until a key.
#include "platform/console.h"
#include "platform/graphics.h"
#include "tests/dos/drawing_scene.h"

int main() {
  InitGraph(VGA, VGAHI, "");
  if (GraphResult() != GR_OK) EndProcess(1);
  DrawScene();
  ReadKey();
  CloseGraph();
  EndProcess(0);
}
