#!/usr/bin/env bash
# Keys typed ahead are kept: at a 386's speed (DOSBox's cycles=3000) each
# square of the position editor takes a good part of a second to draw, and
# the BIOS's buffer holds 15 keys. F6, a whole position and the answers to
# the editor's two questions typed 0.12 s apart, long before the program
# has drawn them, must give the same picture as on Linux: every key, in
# its order. Both where the key wait halts the processor (DOSBox answers
# no release of the time slice: DOSSTATE N counts the one question, which
# is not asked again) and where it gives the processor to a multitasker
# (DOSSTATE R answers the release): the keys that arrive while the program
# is away in the release are kept too.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

dos_cycles=3000
headless_frame "" "$work/start.idx"
# 8/8/6B1/3N4/4R3/3k1N2/8/1K6, White to move, Y to the mate question (the
# position of kalto_mate_test).
mate_squares='886B13N44R33k1N281K6'
headless_frame "\\0@${mate_squares}wy" "$work/entered.idx"
picture_looks=240  # drawing is slow at this speed
cp "$build/DOSSTATE.COM" "$drive/"

# Case: the multiplex role of DOSSTATE, and the releases the wait must have
# asked for ("1": once, unanswered; "many": at least at every key).
cases=(
  "N 1"
  "R many"
)
for case in "${cases[@]}"; do
  read -r role releases <<<"$case"
  rm -f "$drive"/*.TXT
  before_run="DOSSTATE $role"
  after_run='DOSSTATE > AFTER.TXT'
  run_dosbox "$build/KALTO.EXE"
  wait_title KALTO
  until_picture same_picture "$work/start.idx"
  xdotool mousemove --window "$window" 320 240 2>/dev/null || true
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.2
  xdotool key --delay 120 F6 8 8 6 B 1 3 N 4 4 R 3 3 k 1 N 2 8 1 K 6 w y 2>/dev/null || true
  until_picture same_picture "$work/entered.idx"
  echo "DOSSTATE $role: F6 and 23 keys typed ahead at cycles=3000: all kept, the position as on Linux"
  keys Escape
  wait_dosbox 60
  [ "$exit_code" = 0 ] || fail "DOSSTATE $role: exit code: $exit_code"
  count=$(( 16#$(sed -n 's/^releases \([0-9A-F]*\).*/\1/p' "$drive/AFTER.TXT") ))
  echo "DOSSTATE $role: $count releases of the time slice asked for"
  case $releases in
    1) [ "$count" = 1 ] || fail "DOSSTATE $role: $count releases asked for where none is answered (expected 1)" ;;
    many) [ "$count" -ge 24 ] || fail "DOSSTATE $role: $count releases asked for where they are answered" ;;
  esac
done
