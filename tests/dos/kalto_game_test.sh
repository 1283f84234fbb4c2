#!/usr/bin/env bash
# KALTO.EXE in DOSBox: the start screen equals the Linux kalto-classic's
# headless frame; e2-e4 with the arrow keys and Enter, the book's reply,
# Esc; WEPLAYED.TXT created anew, with the game in CR LF lines.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

printf 'an old game log\r\n' >"$drive/WEPLAYED.TXT"
run_dosbox "$build/KALTO.EXE"
wait_title KALTO
headless_frame "" "$work/start.idx"
until_picture same_picture "$work/start.idx"
echo "start screen: equal to the headless frame"

# The cursor starts on a1: four squares right, one up, Enter on e2, two up,
# Enter on e4.
keys Right Right Right Right Up Return Up Up Return
# Black's reply moves a piece off rank 8 or 7 (y 40..139).
black_moved() { ! same_picture "$work/start.idx" 120 40 520 140 >/dev/null; }
until_picture black_moved
keys Escape
wait_dosbox 20
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"

log=$drive/WEPLAYED.TXT
[ -f "$log" ] || fail "no WEPLAYED.TXT"
grep -q 'an old game log' "$log" && fail "the old log was not replaced"
[ "$(tr -cd '\n' <"$log" | wc -c)" = "$(grep -c $'\r$' "$log")" ] || fail "WEPLAYED.TXT has a line without CR LF"
# The same game on Linux, Black's reply (the book shuffle is random) made alike.
(cd "$work/headless" && rm -f weplayed.txt && "$linux_build/classic_frame" frame.png '\0M\0M\0M\0M\0H\r\0H\0H\r\x1b') ||
  fail "classic_frame failed"
# The log aligns the moves: six spaces before a pawn's reply, five before a
# piece's; either is a legal outcome of the shuffle.
reply=' \{5,6\}[KQRBN]\?[a-h][1-8][-x][a-h][1-8]'
normal() { sed "s/^  1\.  e2-e4$reply/  1.  e2-e4 REPLY/" "$1"; }
grep -q "^  1\.  e2-e4$reply"$'\r$' "$log" || fail "no move line in WEPLAYED.TXT: $(cat -A "$log")"
diff <(normal "$work/headless/weplayed.txt") <(normal "$log") >&2 || fail "WEPLAYED.TXT differs from the Linux log"
tail -1 "$log" | grep -q $'^End of games. Thanks for playing!\r$' || fail "no closing line"
echo "game log: $(grep -c . "$log") lines, as on Linux"
