#!/usr/bin/env bash
# A short game in the real window: the user plays e2-e4 with the cursor and
# Enter, the computer answers from its book. Then the program is killed with
# SIGKILL, and the game log must still hold every move already logged.
build=$1
source "$2/tests/scripts/support/x11.sh"

start_program
# The cursor starts on a1: Enter opens the entry, four steps right and one up
# reach e2, Enter selects it, two steps up reach e4, Enter plays.
send_keys Return Right Right Right Right Up Return Up Up Return
# The book reply follows after the 1.2-second flash of its squares.
for _ in $(seq 60); do
  grep -q '^  1\.  e2-e4     [ KQRBN][a-h][1-8][-x][a-h][1-8]$' "$work/games.txt" 2>/dev/null && break
  sleep 0.1
done
grep -q '^  1\.  e2-e4     [ KQRBN][a-h][1-8][-x][a-h][1-8]$' "$work/games.txt" ||
  { cat "$work/games.txt" >&2; fail "no line with e2-e4 and the computer's reply"; }
# e4 now holds a white pawn: white pixels inside its cell (x 321..369, y 241..289).
pawn_on_e4() { take_shot; [ "$(count_colour 321 241 49 49 FCFCFC)" -gt 50 ] && [ "$(count_colour 321 341 49 49 FCFCFC)" = 0 ]; }
eventually pawn_on_e4 || true
[ "$(count_colour 321 241 49 49 FCFCFC)" -gt 50 ] || fail "no white pawn drawn on e4"
[ "$(count_colour 321 341 49 49 FCFCFC)" = 0 ] || fail "e2 is not empty"
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
expected_header=' 
 
[Event "?"]
[Site "?"]
[Date "?"]
[Round "?"]
[Result "?"]
[White "?"]
[Black "?"]
 '
[ "$(head -10 "$work/games.txt")" = "$expected_header" ] || fail "the header block is not as expected"
[ "$(sed -n 11p "$work/games.txt" | cut -c1-11)" = "  1.  e2-e4" ] || fail "the move line is lost"
grep -q "End of games" "$work/games.txt" && fail "a killed program cannot have written its end lines"
echo "window game test passed"
