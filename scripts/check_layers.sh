#!/usr/bin/env bash
# Checks the include arrows of the program's sources, and with a build
# directory the link-time choices of its libraries
# (usage: check_layers.sh [source dir] [build dir]).
#
# The layers run one way: platform, then engine, then display, then game. A
# file may include headers of its own layer and of the layers below it; the
# classic edition's classic/<layer>/ directories belong to the same layers.
# The front ends (uci/, tools/) stand on the engine and the platform only;
# the classic edition's front end (classic/uci/) also uses kalto-uci's units.
# Besides the layers, no two units of the display and the game (a header and
# its source file) may include each other, directly or round a circle; nor
# may two units of the engine.
#
# The link half: the functions a program chooses at link time (the root
# search's reports, engine/searchreport.h; the classic search's hooks,
# classic/engine/searchhooks.h) are defined in no static library of the
# build. Each program links the unit that defines them by name, so the linker
# refuses a program with none or two, and no library order can pick one.
# Exit status 0 when every arrow points the right way and no library carries
# a chosen function, 1 with a list of the wrong ones otherwise.
set -euo pipefail
build_dir=""
[[ $# -ge 2 ]] && build_dir=$(cd "$2" && pwd)
cd "${1:-$(dirname "$0")/..}"

# Layer number of a path, or "" for a path outside the layers.
layer_of() {
  case $1 in
    platform/* | classic/platform/*) echo 0 ;;
    engine/* | classic/engine/*) echo 1 ;;
    display/* | classic/display/*) echo 2 ;;
    game/* | classic/game/*) echo 3 ;;
    *) echo "" ;;
  esac
}

# What a front end may include besides its own directory.
FRONT_END_LAYERS="0 1"

wrong=0
edges=$(mktemp)
engine_edges=$(mktemp)
trap 'rm -f "$edges" "$engine_edges"' EXIT

while IFS= read -r file; do
  dir=${file%%/*}
  case $file in classic/uci/*) dir=uci ;; esac
  from=$(layer_of "$file")
  while IFS= read -r included; do
    [[ $included == */* ]] || continue  # a header beside the file, not a unit of a layer
    case $file in
      engine/* | classic/engine/*) echo "${file%.*} ${included%.*}" >> "$engine_edges" ;;
      *) echo "${file%.*} ${included%.*}" >> "$edges" ;;
    esac
    to=$(layer_of "$included")
    if [[ -n $from ]]; then
      if [[ -z $to || $to -gt $from ]]; then
        echo "wrong way: $file includes $included"
        wrong=1
      fi
    elif [[ ${included%%/*} != "$dir" && $included != classic/uci/* && " $FRONT_END_LAYERS " != *" $to "* ]]; then
      echo "wrong way: front end $file includes $included"
      wrong=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform engine display game classic uci tools \( -name '*.h' -o -name '*.cpp' \) \
           -not -path '*/tests/*' 2>/dev/null | sort)

# tsort names the units of a circle on standard error and fails.
awk '$1 != $2' "$edges" | tsort > /dev/null 2> "$edges.loop" || {
  echo "units that include each other:"
  grep -v "input contains a loop" "$edges.loop" | sed "s/^tsort: /  /" | sort -u
  wrong=1
}
rm -f "$edges.loop"

# The engine's circles, on their own so that the report names them apart.
awk '$1 != $2' "$engine_edges" | tsort > /dev/null 2> "$edges.loop" || {
  echo "engine units that include each other:"
  grep -v "input contains a loop" "$edges.loop" | sed "s/^tsort: /  /" | sort -u
  wrong=1
}
rm -f "$edges.loop"

[[ $wrong -eq 0 ]] && echo "include arrows: all one way"

if [[ -n $build_dir ]]; then
  CHOSEN_AT_LINK="reportNewBest reportCurrentRootMove reportIterationEnd reportSearchEnd announceMate reportClassicIteration QuitFromOutside"
  carried=0
  while IFS= read -r library; do
    while IFS= read -r name; do
      if [[ " $CHOSEN_AT_LINK " == *" $name "* ]]; then
        echo "library ${library#"$build_dir"/} defines $name, which each program chooses"
        carried=1
      fi
    done < <(nm --defined-only -C "$library" 2>/dev/null | sed -n 's/^[0-9a-f]* [TW] \([A-Za-z_][A-Za-z0-9_]*\)(.*/\1/p')
  done < <(find "$build_dir" -name '*.a' -not -path '*/googletest/*' | sort)
  [[ $carried -eq 0 ]] && echo "link-time choices: in no library"
  [[ $carried -eq 0 ]] || wrong=1
fi
exit $wrong
