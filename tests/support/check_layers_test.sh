#!/usr/bin/env bash
# The include check on small trees: it passes a tree whose arrows run one
# way and fails each kind of wrong arrow, naming it.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# Builds a fresh tree from "path:included,included..." entries.
make_tree() {
  rm -rf "${tree:?}"/*
  local entry path
  for entry in "$@"; do
    path=${entry%%:*}
    mkdir -p "$tree/$(dirname "$path")"
    : > "$tree/$path"
    local included=${entry#*:}
    IFS=, read -ra list <<< "$included"
    for header in "${list[@]}"; do [[ -n $header ]] && echo "#include \"$header\"" >> "$tree/$path"; done
  done
}

source "$(dirname "$0")/check_cases.sh"

ONE_WAY=("platform/graphics.h:" "engine/position.h:platform/graphics.h" "display/board.cpp:engine/position.h,display/board.h"
         "display/board.h:engine/position.h" "game/program.cpp:display/board.h,game/state.h" "game/state.h:"
         "uci/frontend.cpp:engine/position.h,uci/frontend.h" "uci/frontend.h:")
expect one_way 0 "all one way" "${ONE_WAY[@]}"
expect display_to_game 1 "display/board.cpp includes game/state.h" "${ONE_WAY[@]}" "display/board.cpp:game/state.h"
expect engine_to_display 1 "engine/position.h includes display/board.h" "${ONE_WAY[@]}" "engine/position.h:display/board.h"
expect platform_to_engine 1 "platform/graphics.h includes engine/position.h" "${ONE_WAY[@]}" "platform/graphics.h:engine/position.h"
expect classic_display_to_game 1 "classic/display/x.cpp includes game/state.h" "${ONE_WAY[@]}" "classic/display/x.cpp:game/state.h"
expect front_end_to_display 1 "front end uci/frontend.cpp includes display/board.h" "${ONE_WAY[@]}" "uci/frontend.cpp:display/board.h"
expect game_circle 1 "game/state" "${ONE_WAY[@]}" "game/state.cpp:game/program.h" "game/program.h:"
# Circles inside the engine fail too, naming their units.
expect engine_circle 1 "engine/movegen" "${ONE_WAY[@]}" "engine/movegen.cpp:engine/eval.h" "engine/eval.h:engine/movegen.h"
expect classic_engine_circle 1 "classic/engine/a" "${ONE_WAY[@]}" "classic/engine/a.cpp:classic/engine/b.h" \
  "classic/engine/b.h:classic/engine/a.h"
# An include written "# include", indented and followed by a comment counts too.
make_tree "${ONE_WAY[@]}"
echo '  #  include "game/state.h"  // a comment' >> "$tree/display/board.cpp"
bash "$check" "$tree" > /dev/null 2>&1 && { echo "FAIL spaced include not seen"; failures=$((failures + 1)); }

# The link half: a library that carries a function each program chooses
# fails the check and is named; a library of other functions passes.
build=$(mktemp -d)
trap 'rm -rf "$tree" "$build"' EXIT
make_tree "${ONE_WAY[@]}"
link_case() {  # name, 0 pass | 1 fail, text the report must hold, C++ source of the library
  local name=$1 status=$2 text=$3
  rm -rf "${build:?}"/*
  mkdir -p "$build/engine"
  echo "$4" > "$build/unit.cpp"
  g++ -c "$build/unit.cpp" -o "$build/unit.o" && ar rcs "$build/engine/libunit.a" "$build/unit.o"
  local output actual
  output=$(bash "$check" "$tree" "$build" 2>&1)
  actual=$?
  if [[ $actual -ne $status || $output != *"$text"* ]]; then
    echo "FAIL $name: status $actual, output: $output"
    failures=$((failures + 1))
  fi
}
link_case other_functions 0 "in no library" "void drawBoard() {}"
link_case silent_report_in_library 1 "engine/libunit.a defines reportNewBest" "void reportNewBest() {}"
link_case weak_hook_in_library 1 "defines announceMate" "struct Move; __attribute__((weak)) void announceMate(const Move&, int) {}"

[[ $failures -eq 0 ]] && echo "check_layers: all cases behave"
exit $(( failures > 0 ))
