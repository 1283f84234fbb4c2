#!/usr/bin/env bash
# KALTO.EXE on a read-only drive: WEPLAYED.TXT cannot be created, so the
# program ends at once with the I/O error report and exit code 2, before
# any graphics.
build=$1
source "$(dirname "$0")/support/dosbox.sh"

read_only=1
run_dosbox "$build/KALTO.EXE"
wait_dosbox 30
[ "$exit_code" = 2 ] || fail "exit code: $exit_code (expected 2)"
[ -f "$drive/WEPLAYED.TXT" ] && fail "WEPLAYED.TXT was written on a read-only drive"
[ -s "$work/d/OUT.TXT" ] && fail "standard output is not empty: $(cat -A "$work/d/OUT.TXT")"
echo "read-only drive: exit code 2"
