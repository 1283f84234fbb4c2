#!/usr/bin/env bash
# KALTO.EXE in DOSBox: a mate in two typed through the position editor and
# solved (Y to "Search mates only?", F2): the announcement and the played
# key move equal the Linux kalto-classic's headless frames. Then a search of
# 2 seconds per move, which ends and takes at least a second of wall time.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

run_dosbox "$build/KALTO.EXE"
wait_title KALTO
headless_frame "" "$work/start.idx"
until_picture same_picture "$work/start.idx"

# 8/8/6B1/3N4/4R3/3k1N2/8/1K6, White to move: mate in 2 by Kb1-a2 alone.
# No king or rook on its home square, no pawns: no castling or en-passant
# questions; then Y to the mate question.
mate_squares='886B13N44R33k1N281K6'
# The thinking texts (best line, score, nodes) depend on the root's random
# term, seeded from the clock: they are left out of the comparisons.
skip="0 272 120 320  0 428 120 440"
keys F6 8 8 6 B 1 3 N 4 4 R 3 3 k 1 N 2 8 1 K 6 w y F2
headless_frame "\\0@${mate_squares}wy\\0<" "$work/announced.idx"
until_picture same_picture "$work/announced.idx"
echo "mate announcement: equal to the headless frame"
keys space
headless_frame "\\0@${mate_squares}wy\\0< " "$work/played.idx"
until_picture same_picture "$work/played.idx"
echo "key move played: equal to the headless frame"

# 2 seconds per move (5, 4, 3, 2), the sound off so that no tone follows the
# move, and a quiet position out of the book: 8/3k4/8/8/8/8/PPPPPPPP/4K3
# with White to move and N to the mate question; F2 hands White to the
# computer.
keys minus minus minus F4
keys F6 8 3 k 4 8 8 8 8 P P P P P P P P 4 K 3 w n
headless_frame "\\0@${mate_squares}wy\\0< \\p---\\0>\\0@83k48888PPPPPPPP4K3wn" "$work/quiet.idx"
until_picture same_picture "$work/quiet.idx"
# "MOVE NOW!" (text size 1, green, at (20, 410)) stands while the search
# runs; a cropped look at it is quick enough to time the search.
move_now_shown() {
  import -window "$window" -crop 72x8+20+410 +repage -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
data = sys.stdin.buffer.read()
sys.exit(0 if bytes((0, 170, 0)) in [data[i:i + 3] for i in range(0, len(data), 3)] else 1)'
}
keys F2
searched_from=$keys_sent_at
for _ in $(seq 100); do move_now_shown && break; done
move_now_shown || fail "the search never showed MOVE NOW!"
shown_at=$(date +%s.%N)
for _ in $(seq 400); do
  searched_to=$(date +%s.%N)
  move_now_shown || break
done
move_now_shown && fail "the 2-second search did not end"
wall=$(echo "($searched_to - $searched_from) * 100 / 1" | bc)
echo "2-second search: $wall hundredths of wall time from F2 to the move" \
     "(MOVE NOW! seen after $(echo "($shown_at - $searched_from) * 100 / 1" | bc))"
# The limit is in whole seconds of the time of day: the search stops once
# the seconds counter has advanced by 2, 1 to 2 seconds after it began, so
# never before a second of wall time. Its end is checked above (the loop of
# looks bounds it); no upper bound here, since DOSBox's clock falls behind
# the wall clock when the host is busy (4.5 s seen at a load of 25).
[ "$wall" -ge 100 ] || fail "a 2-second search took only $wall hundredths"

keys Escape
wait_dosbox 20
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"
grep -q $'Kb1-a2\r$\|Kb1-a2 ' "$drive/WEPLAYED.TXT" || fail "the key move is not in the log: $(cat -A "$drive/WEPLAYED.TXT")"
