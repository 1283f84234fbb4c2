#!/usr/bin/env bash
# Writes the README's pictures (docs/*.png) anew from what the program draws,
# on the headless backend: scripts/readme_pictures.sh [build dir, default build].
# The test readme_pictures_tests fails while the committed pictures differ.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build}
cmake --build "$build" --target readme_pictures
"$build/packaging/readme_pictures" "$source_dir/docs"
