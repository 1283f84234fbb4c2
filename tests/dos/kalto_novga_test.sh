#!/usr/bin/env bash
# KALTO.EXE on a machine without VGA (DOSBox's EGA): one line on standard
# output, "EGA/VGA: " and the graphics library's message, exit code 1, and
# WEPLAYED.TXT already created empty.
build=$1
source "$(dirname "$0")/support/dosbox.sh"

run_dosbox "$build/KALTO.EXE" ega
wait_dosbox 30
[ "$exit_code" = 1 ] || fail "exit code: $exit_code (expected 1)"
[ "$(cat "$drive/OUT.TXT")" = $'EGA/VGA: Graphics hardware not detected\r' ] ||
  fail "standard output: $(cat -A "$drive/OUT.TXT")"
[ -f "$drive/WEPLAYED.TXT" ] && [ ! -s "$drive/WEPLAYED.TXT" ] || fail "WEPLAYED.TXT not created empty"
echo "no VGA: $(tr -d '\r' <"$drive/OUT.TXT"), exit code 1"
