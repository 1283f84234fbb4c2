#!/usr/bin/env bash
# Keys typed ahead are kept: at a 386's speed (DOSBox's cycles=3000) each
# square of the position editor takes a good part of a second to draw, and
# the BIOS's buffer holds 15 keys. F6, a whole position and the answers to
# the editor's two questions typed 0.12 s apart, long before the program
# has drawn them, must give the same picture as on Linux: every key, in
# its order.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

dos_cycles=3000
run_dosbox "$build/KALTO.EXE"
wait_title KALTO
headless_frame "" "$work/start.idx"
picture_looks=240  # drawing is slow at this speed
until_picture same_picture "$work/start.idx"

# 8/8/6B1/3N4/4R3/3k1N2/8/1K6, White to move, Y to the mate question (the
# position of kalto_mate_test).
mate_squares='886B13N44R33k1N281K6'
headless_frame "\\0@${mate_squares}wy" "$work/entered.idx"
xdotool mousemove --window "$window" 320 240 2>/dev/null || true
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.2
xdotool key --delay 120 F6 8 8 6 B 1 3 N 4 4 R 3 3 k 1 N 2 8 1 K 6 w y 2>/dev/null || true
until_picture same_picture "$work/entered.idx"
echo "F6 and 23 keys typed ahead at cycles=3000: all kept, the position as on Linux"
keys Escape
wait_dosbox 60
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"
