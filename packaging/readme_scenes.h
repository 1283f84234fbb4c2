// The README's pictures: a few moments of the program, each reached by a
// fixed run of keys on the headless backend, so that the same sources always
// draw the same pictures. readme_pictures writes them as docs/<name>.png and
// a test compares the committed files with what the program draws now.
#pragma once

struct ReadmeScene {
  const char* name;     // file name without ".png"
  const char* caption;  // what the picture shows, for the README
};

constexpr int README_SCENE_COUNT = 4;
extern const ReadmeScene README_SCENES[README_SCENE_COUNT];

// Runs the whole program for the scene in a scratch working directory until
// its keys run out; the picture it leaves is in frameBuffer. False when the
// scratch directory could not be made or the run did not end normally.
bool DrawReadmeScene(int index);
