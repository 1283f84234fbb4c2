#!/usr/bin/env bash
# check_drawing_wraps.sh, the DOS build's check that every drawing
# operation of the graphics core is wrapped, on a core in miniature
# (fixtures/drawing_core.cpp) compiled as the DOS build compiles: it passes
# when every function that reaches the picture is wrapped or a reader, and
# names the one left out otherwise, also where it draws through a helper.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/../../platform/dos/check_drawing_wraps.sh
work=$(mktemp -d /tmp/kalto-drawing-wraps-XXXXXX)
trap 'rm -rf "$work"' EXIT
g++ -m32 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-pic -ffunction-sections -fdata-sections -O2 \
  -c "$here/fixtures/drawing_core.cpp" -o "$work/core.o"
# An object without the picture is passed too: the check finds the core itself.
echo 'int Other() { return 1; }' | g++ -m32 -x c++ -ffunction-sections -c - -o "$work/other.o"

failures=0
# wrapped | readers | expected: "pass", or a text the failure must contain
while IFS='|' read -r wrapped readers expected; do
  if output=$(bash "$check" "$wrapped" "$readers" "$work/other.o" "$work/core.o" 2>&1); then
    result=pass
  else
    result="fail: $output"
  fi
  if [ "$expected" = pass ] && [ "$result" = pass ]; then continue; fi
  if [ "$expected" != pass ] && [[ "$result" == fail:*"$expected"* ]]; then continue; fi
  echo "FAIL: wrapped '$wrapped', readers '$readers': expected $expected, got $result" >&2
  failures=$((failures + 1))
done <<'CASES'
_Z3Dotii _Z4Fillv|_Z4Peeki|pass
_Z4Fillv|_Z4Peeki|_Z3Dotii (Dot(int, int)) reaches frameBuffer
_Z3Dotii|_Z4Peeki|_Z4Fillv (Fill()) reaches frameBuffer
_Z3Dotii _Z4Fillv||_Z4Peeki (Peek(int)) reaches frameBuffer
_Z3Dotii _Z4Fillv _Z4Gonev|_Z4Peeki|the wrapped _Z4Gonev is not a function
CASES
[ "$failures" = 0 ] || exit 1
echo "drawing wraps check: every case as expected"
