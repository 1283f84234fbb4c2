#!/usr/bin/env bash
# DRAWSCN.EXE in DOSBox draws the scene of tests/dos/drawing_scene.cpp,
# which puts every drawing operation through its edge cases, pixel for
# pixel as the Linux graphics core draws it (drawing_scene_frame): the DOS
# build paints most of it straight into video memory, so this holds it to
# the core's pictures. A key ends it with exit code 0.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

"$linux_build/drawing_scene_frame" "$work/scene.png" || fail "drawing_scene_frame failed"
exact_picture "$work/scene.png" "$work/scene.idx"
run_dosbox "$build/DRAWSCN.EXE"
wait_title DRAWSCN
until_picture same_picture "$work/scene.idx"
echo "the scene equals Linux's, pixel for pixel"
keys space
wait_dosbox 20
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"
