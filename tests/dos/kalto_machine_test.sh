#!/usr/bin/env bash
# KALTO.EXE on machines it cannot run on, each ending at once with its
# message and exit code:
#   no VGA (DOSBox's EGA): "EGA/VGA: " and the graphics library's message on
#     standard output, exit code 1, WEPLAYED.TXT already created empty;
#   no XMS driver: the stub's message, exit code 1;
#   a read-only drive: WEPLAYED.TXT cannot be created, the I/O error report
#     (on the console) and exit code 2, before any graphics.
build=$1
source "$(dirname "$0")/support/dosbox.sh"

out() { tr -d '\r' <"$1/OUT.TXT"; }

run_dosbox "$build/KALTO.EXE" ega
wait_dosbox 30
[ "$exit_code" = 1 ] || fail "no VGA: exit code $exit_code (expected 1)"
[ "$(cat "$drive/OUT.TXT")" = $'EGA/VGA: Graphics hardware not detected\r' ] ||
  fail "no VGA: standard output: $(cat -A "$drive/OUT.TXT")"
[ -f "$drive/WEPLAYED.TXT" ] && [ ! -s "$drive/WEPLAYED.TXT" ] || fail "no VGA: WEPLAYED.TXT not created empty"
echo "no VGA: $(out "$drive"), exit code 1"

rm -f "$drive"/*
dos_xms=false
run_dosbox "$build/KALTO.EXE"
wait_dosbox 30
[ "$exit_code" = 1 ] || fail "no XMS: exit code $exit_code (expected 1)"
[ "$(out "$drive")" = "This program needs an XMS driver (HIMEM.SYS)." ] || fail "no XMS: $(out "$drive")"
echo "no XMS: $(out "$drive"), exit code 1"

rm -f "$drive"/*
dos_xms=
read_only=1
run_dosbox "$build/KALTO.EXE"
wait_dosbox 30
[ "$exit_code" = 2 ] || fail "read-only drive: exit code $exit_code (expected 2)"
[ -f "$drive/WEPLAYED.TXT" ] && fail "WEPLAYED.TXT was written on a read-only drive"
[ -s "$work/d/OUT.TXT" ] && fail "read-only drive: standard output is not empty: $(cat -A "$work/d/OUT.TXT")"
echo "read-only drive: exit code 2"
