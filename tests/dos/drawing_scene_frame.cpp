// drawing_scene_frame OUT.png: the scene of drawing_scene.h as the Linux
// headless backend draws it.
#include <cstdio>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "tests/dos/drawing_scene.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: drawing_scene_frame OUT.png\n");
    return 2;
  }
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  DrawScene();
  if (!WritePng(argv[1], &frameBuffer[0][0], SCREEN_WIDTH, SCREEN_HEIGHT)) {
    std::fprintf(stderr, "drawing_scene_frame: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
