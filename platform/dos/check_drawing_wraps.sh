#!/usr/bin/env bash
# Checks that the DOS program shows everything the graphics core draws: each
# function of the core's object file that reaches `frameBuffer` (itself or
# through the core's own helpers) must either be sent through drawing.cpp
# by the linker (--wrap) or be named as one that only reads the picture or
# clears it with the mode switch. A new drawing operation, or one whose
# signature (and so its linker name) changed, fails the DOS build here
# instead of drawing nothing on the screen.
#   check_drawing_wraps.sh "WRAPPED SYMBOLS" "READER SYMBOLS" OBJECT...
# The objects are searched for the one that defines frameBuffer; it must be
# compiled with -ffunction-sections (a section per function).
set -euo pipefail
wrapped=" $1 "
readers=" $2 "
shift 2

core=
for object in "$@"; do
  if nm --defined-only "$object" 2>/dev/null | grep -q ' [BDbd] frameBuffer$'; then
    core=$object
    break
  fi
done
[ -n "$core" ] || { echo "check_drawing_wraps: no object defines frameBuffer" >&2; exit 1; }

# "function referenced" pairs: from each function's relocations, with
# references to a function's own section read as references to it.
references=$(readelf -rW "$core" | awk '
  /^Relocation section / { name = $3; gsub(/\047/, "", name); sub(/^\.rel(a)?\.text\./, "", name);
                           function_name = (name ~ /^\.rel/) ? "" : name; next }
  function_name != "" && NF >= 5 && $1 ~ /^[0-9a-f]+$/ {
    target = $5; sub(/^\.text\./, "", target); print function_name, target }')
# Functions from which frameBuffer is reachable.
drawing=$(echo "$references" | awk '
  { edges[$1] = edges[$1] " " $2; nodes[$1] = 1 }
  END {
    reach["frameBuffer"] = 1
    do {
      changed = 0
      for (f in nodes) if (!(f in reach)) {
        n = split(edges[f], targets, " ")
        for (i = 1; i <= n; ++i) if (targets[i] in reach) { reach[f] = 1; changed = 1; break }
      }
    } while (changed)
    for (f in reach) if (f != "frameBuffer") print f
  }')
globals=$(nm --defined-only "$core" | awk '$2 == "T" { print $3 }')

status=0
for symbol in $globals; do
  echo "$drawing" | grep -qxF "$symbol" || continue
  case "$wrapped$readers" in
    *" $symbol "*) ;;
    *) echo "check_drawing_wraps: $symbol ($(c++filt "$symbol")) reaches frameBuffer but is neither wrapped by the DOS build nor named as a reader (platform/dos/CMakeLists.txt, drawing.cpp)" >&2
       status=1 ;;
  esac
done
for symbol in $wrapped; do
  echo "$globals" | grep -qxF "$symbol" ||
    { echo "check_drawing_wraps: the wrapped $symbol is not a function of the graphics core" >&2; status=1; }
done
for symbol in $readers; do
  echo "$globals" | grep -qxF "$symbol" ||
    { echo "check_drawing_wraps: the reader $symbol is not a function of the graphics core" >&2; status=1; }
done
exit $status
