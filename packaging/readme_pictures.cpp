// readme_pictures <folder>: writes the README's pictures as <folder>/<name>.png,
// each from a run of its own (a child process, so that no state of one run
// reaches the next). Exit status 0 when every picture was written.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "packaging/readme_scenes.h"
#include "platform/graphics.h"
#include "platform/png.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: readme_pictures <folder>\n");
    return 2;
  }
  int failures = 0;
  for (int index = 0; index < README_SCENE_COUNT; ++index) {
    const std::string path = std::string(argv[1]) + "/" + README_SCENES[index].name + ".png";
    const pid_t child = fork();
    if (child == 0) {
      const bool drawn = DrawReadmeScene(index);
      _exit(drawn && WritePng(path.c_str(), &frameBuffer[0][0], SCREEN_WIDTH, SCREEN_HEIGHT) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "readme_pictures: %s not written\n", path.c_str());
      ++failures;
      continue;
    }
    std::printf("%s\n", path.c_str());
  }
  return failures == 0 ? 0 : 1;
}
