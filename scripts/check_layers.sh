#!/usr/bin/env bash
# Checks the include arrows of the program's sources (usage: check_layers.sh [source dir]).
#
# The layers run one way: platform, then engine, then display, then game. A
# file may include headers of its own layer and of the layers below it; the
# classic edition's classic/<layer>/ directories belong to the same layers.
# The front ends (uci/, tools/) stand on the engine and the platform only;
# the classic edition's front end (classic/uci/) also uses kalto-uci's units.
# Besides the layers, no two units of the display and the game (a header and
# its source file) may include each other, directly or round a circle. Inside
# the engine the generator and the searches call one another by design (every
# move generation ends with the root search's clock tick), so the engine is
# left out of that check.
# Exit status 0 when every arrow points the right way, 1 with a list of the
# wrong ones otherwise.
set -euo pipefail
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
trap 'rm -f "$edges"' EXIT

while IFS= read -r file; do
  dir=${file%%/*}
  case $file in classic/uci/*) dir=uci ;; esac
  from=$(layer_of "$file")
  while IFS= read -r included; do
    [[ $included == */* ]] || continue  # a header beside the file, not a unit of a layer
    case $file in engine/* | classic/engine/*) ;; *) echo "${file%.*} ${included%.*}" >> "$edges" ;; esac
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

[[ $wrong -eq 0 ]] && echo "include arrows: all one way"
exit $wrong
