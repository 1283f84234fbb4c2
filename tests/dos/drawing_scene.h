// A picture that puts every drawing operation of the graphics core through
// its edge cases (clipping at each screen edge, spans within one byte of
// video memory and across many, every text size, far ends, fills that read
// back what was drawn), drawn alike by DRAWSCN.EXE on DOS and by
// drawing_scene_frame on Linux.
#pragma once

void DrawScene();
