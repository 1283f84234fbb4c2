#!/usr/bin/env bash
# The source-list check on small trees: it passes a tree whose every unit
# is listed and whose every header is included, and fails each way a file
# can be left out of the build, naming the file.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# A tree of "path:content" entries (content may hold \n).
make_tree() {
  rm -rf "${tree:?}"/*
  local entry path
  for entry in "$@"; do
    path=${entry%%:*}
    mkdir -p "$tree/$(dirname "$path")"
    printf '%b\n' "${entry#*:}" > "$tree/$path"
  done
}

source "$(dirname "$0")/check_cases.sh"

LISTED=('CMakeLists.txt:set(UNITS\n  ${CMAKE_SOURCE_DIR}/engine/search.cpp\n  ${CMAKE_SOURCE_DIR}/engine/movegen.cpp)'
        'classic/units.cmake:set(C ${ROOT}/classic/engine/search.cpp)'
        'classic/CMakeLists.txt:add_executable(u ${CMAKE_CURRENT_SOURCE_DIR}/uci/main.cpp)'
        'tools/pgn/CMakeLists.txt:add_executable(kalto-pgn main.cpp)'
        'engine/search.cpp:#include "engine/search.h"' 'engine/search.h:'
        'engine/movegen.cpp:#include "engine/movegen.h"' 'engine/movegen.h:'
        'classic/engine/search.cpp:' 'classic/uci/main.cpp:' 'tools/pgn/main.cpp:#include "logline.h"'
        'tools/pgn/logline.h:'
        'tests/engine/whatever_test.cpp:' 'tests/engine/helper.h:')
expect all_listed 0 "every one in a list" "${LISTED[@]}"
expect unit_in_no_list 1 "not in any source list: engine/eval.cpp" "${LISTED[@]}" "engine/eval.cpp:"
expect unit_of_a_subfolder 1 "not in any source list: classic/uci/frontend.cpp" "${LISTED[@]}" "classic/uci/frontend.cpp:"
# kalto's engine/search.cpp is not listed by classic/engine/search.cpp's entry.
expect same_name_elsewhere 1 "not in any source list: engine/search.cpp" "${LISTED[@]:1}" \
  'CMakeLists.txt:set(UNITS ${CMAKE_SOURCE_DIR}/engine/movegen.cpp)'
# engine/movegen.cpp is not named by engine/movegen_cpp or movegen.cpp.old.
expect dot_is_a_dot 1 "not in any source list: engine/movegen.cpp" "${LISTED[@]:1}" \
  'CMakeLists.txt:set(UNITS ${CMAKE_SOURCE_DIR}/engine/search.cpp ${CMAKE_SOURCE_DIR}/engine/movegenXcpp)'
expect header_included_by_none 1 "included by no file: engine/eval.h" "${LISTED[@]}" "engine/eval.h:"

[[ $failures -eq 0 ]] && echo "check_sources: all cases behave"
exit $(( failures > 0 ))
