#!/usr/bin/env bash
# KALTO.EXE at the speed of a 386 (DOSBox's cycles=3000), where a thousand
# generations of the search, the span between its looks at the keyboard,
# take seconds: what the program draws reaches the screen at once, not at
# the search's next look. With the scores on (F5), the search draws its
# node count at each look; so when the "MOVE NOW!" prompt drawn before the
# search is first seen on the screen, the node count must not be there yet.
# With 9900 seconds a move only a key ends the search: the space bar pressed
# then waits in the BIOS buffer for that look, which stops the search, and
# the reply follows.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

dos_cycles=3000
run_dosbox "$build/KALTO.EXE"
wait_title KALTO
headless_frame "" "$work/start.idx"
until_picture same_picture "$work/start.idx"

# A crop of the window: whether any pixel shows the colour (DOSBox's RGB).
shows() {  # width height x y r g b
  import -window "$window" -crop "$1x$2+$3+$4" +repage -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
want = bytes(int(v) for v in sys.argv[1:4])
data = sys.stdin.buffer.read()
sys.exit(0 if any(data[i:i + 3] == want for i in range(0, len(data), 3)) else 1)' "$5" "$6" "$7"
}
move_now_shown() { shows 72 8 20 410 0 170 0; }      # green, text size 1, at (20, 410)
nodes_shown() { shows 120 10 0 429 85 85 255; }      # the node count, light blue, at (0, 430)

# The scores on, 9900 seconds a move (5, 4, 3, 2, then round to the most),
# a2-a3 (out of the book): the computer searches.
keys F5 minus minus minus minus
keys Up Return Up Return
for _ in $(seq 300); do move_now_shown && break; done
move_now_shown || fail "MOVE NOW! never appeared"
if nodes_shown; then
  take_shot
  keep_shot slow-prompt
  fail "the prompt reached the screen only with the search's first look at the keyboard"
fi
echo "MOVE NOW! shown before the search's first look at the keyboard"
keys space
for _ in $(seq 600); do move_now_shown || break; sleep 0.1; done
move_now_shown && fail "the search did not end: the space bar was lost"
nodes_shown || fail "no node count after the search"
echo "reply played after the space bar"
keys Escape
wait_dosbox 60
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"
grep -q $'^  1\\.  a2-a3 ' "$drive/WEPLAYED.TXT" || fail "a2-a3 not in the log: $(cat -A "$drive/WEPLAYED.TXT")"
