#!/usr/bin/env bash
# KALTO.EXE in DOSBox with its emulated mouse: e2-e4 played by two clicks and
# g1-f3 by a drag, through DOSBox's INT 33h driver; WEPLAYED.TXT must hold
# both moves, and the program ends as usual with Esc; both where the key
# wait halts the processor (DOSBox answers no release of the time slice)
# and where it gives the processor to a multitasker (DOSSTATE R answers the
# release). Then the same machine without a driver (NOMOUSE.COM hides
# DOSBox's): clicks change nothing, and the keys play as before.
build=$1
linux_build=$2
dos_autolock=false
source "$(dirname "$0")/support/dosbox.sh"

headless_frame "" "$work/start.idx"

# The pointer goes in through XTEST, like the keys, to the focused window.
# The middle of a square's cell, White at the bottom (the grid's corner is
# (120, 40), its squares 50 pixels).
square_x() { echo $((120 + 50 * ($(printf '%d' "'${1:0:1}") - 97) + 25)); }
square_y() { echo $((40 + 50 * (8 - ${1:1:1}) + 25)); }
click_square() {
  xdotool mousemove --window "$window" "$(square_x "$1")" "$(square_y "$1")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}
drag_squares() {
  xdotool mousemove --window "$window" "$(square_x "$1")" "$(square_y "$1")"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  xdotool mousemove --window "$window" "$(square_x "$2")" "$(square_y "$2")"
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}
# Black's reply moves a piece off rank 8 or 7 (y 40..139).
black_moved() { ! same_picture "$work/start.idx" 120 40 520 140 >/dev/null; }
# KALTO.EXE started, its start screen waited for, then clicks on e2 and e4.
start_and_click_e2_e4() {
  run_dosbox "$build/KALTO.EXE"
  wait_title KALTO
  until_picture same_picture "$work/start.idx"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  click_square e2
  click_square e4
}
log=$drive/WEPLAYED.TXT

# The key wait's two ways: the lines before the program, and their name.
waits=(
  "halts:"
  "releases:DOSSTATE R"
)
for wait in "${waits[@]}"; do
name=${wait%%:*}
before_run=${wait#*:}
rm -rf "$drive"/*
cp "$build/DOSSTATE.COM" "$drive/"
start_and_click_e2_e4
until_picture black_moved
sleep 2   # the reply's flash and the log line
drag_squares g1 f3
# Out of the book Black thinks for its seconds, and a search takes Esc for a
# key without a meaning: Esc again until the program has ended.
for _ in 1 2 3 4; do
  kill -0 "$program_pid" 2>/dev/null || break
  keys Escape
  sleep 3
done
wait_dosbox 20
[ "$exit_code" = 0 ] || fail "$name: exit code: $exit_code"
grep -q $'^  1\\.  e2-e4' "$log" || fail "$name: no e2-e4 by clicks in WEPLAYED.TXT: $(cat -A "$log")"
grep -q $'^  2\\. Ng1-f3' "$log" || fail "$name: no g1-f3 by a drag in WEPLAYED.TXT: $(cat -A "$log")"
echo "mouse, the key wait $name: e2-e4 by clicks and g1-f3 by a drag in DOSBox"
done

rm -rf "$drive"/*
nasm -f bin -o "$drive/NOMOUSE.COM" "$(dirname "$0")/nomouse.asm" || fail "cannot assemble NOMOUSE.COM"
before_run=NOMOUSE
start_and_click_e2_e4
drag_squares g1 f3
sleep 1
take_shot
# Nothing selected, nothing moved, no mouse cursor.
until_picture same_picture "$work/start.idx"
keys Right Right Right Right Up Return Up Up Return
until_picture black_moved
sleep 2
for _ in 1 2 3 4; do
  kill -0 "$program_pid" 2>/dev/null || break
  keys Escape
  sleep 3
done
wait_dosbox 20
[ "$exit_code" = 0 ] || fail "no driver: exit code $exit_code"
grep -q $'^  1\\.  e2-e4' "$log" || fail "no driver: no e2-e4 by keys in WEPLAYED.TXT: $(cat -A "$log")"
grep -q '^  2\.' "$log" && fail "no driver: a click made a move: $(cat -A "$log")"
echo "no mouse driver: clicks change nothing, the keys play"
