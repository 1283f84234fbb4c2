#!/usr/bin/env bash
# The real program in a real window under Xvfb, driven by real key events.
build=$1
source "$2/tests/scripts/support/x11.sh"
gcc -o "$work/wm_close" "$2/tests/scripts/support/wm_close.c" -lX11 || fail "cannot build wm_close"

# 1. Title, menu, board, bottom line; "+" changes the seconds; Esc ends the run.
start_program
drawn() { take_shot; [ "$(pixel 130 400)" = "545454" ]; }
eventually drawn || true
[ "$(xdotool getwindowname "$window")" = "KALTO 5" ] || fail "title"
[ "$(pixel 130 400)" = "545454" ] || fail "a1 is not DarkGray: $(pixel 130 400)"
[ "$(pixel 120 40)" = "FCFCFC" ] || fail "grid corner is not White"
[ "$(pixel 27 25)" = "00A800" ] || fail "F1 key box is not Green"
white_on_e1=$(count_colour 321 391 49 49 FCFCFC)
[ "$white_on_e1" -gt 100 ] || fail "no white piece on e1 ($white_on_e1 white pixels)"
yellow_before=$(count_colour 69 460 64 16 FCFC54)
[ "$yellow_before" -gt 0 ] || fail "no yellow seconds on the bottom line"
send_keys plus plus plus plus plus plus plus plus plus plus   # 5 -> 15 seconds: two digits
more_yellow() { take_shot; [ "$(count_colour 69 460 64 16 FCFC54)" -gt "$yellow_before" ]; }
eventually more_yellow || true
yellow_after=$(count_colour 69 460 64 16 FCFC54)
[ "$yellow_after" -gt "$yellow_before" ] || fail "\"+\" did not change the seconds ($yellow_before -> $yellow_after)"
# F3 turns the board: a1 moves to the top right.
send_keys F3
turned() { take_shot; [ "$(pixel 480 50)" = "545454" ] && [ "$(count_colour 121 41 399 99 FCFCFC)" -gt 1000 ]; }
eventually turned || true
[ "$(pixel 480 50)" = "545454" ] || fail "after F3 a1 is not at the top right"
white_top=$(count_colour 121 41 399 99 FCFCFC)
[ "$white_top" -gt 1000 ] || fail "after F3 the white pieces are not at the top ($white_top)"
send_keys Escape
wait_program
[ "$exit_code" = 0 ] || fail "Esc ended with code $exit_code"
grep -q "Goodbye" "$work/out.txt" || fail "no farewell after Esc"
tail -1 "$work/games.txt" | grep -qx "End of games" || fail "no end lines after Esc"

# 2. Closing the window ends the run the same way.
start_program
"$work/wm_close" "$window"
wait_program
[ "$exit_code" = 0 ] || fail "closing the window ended with code $exit_code"
grep -q "Goodbye" "$work/out.txt" || fail "no farewell after closing the window"
[ "$(grep -c '^End of games$' "$work/games.txt")" = 2 ] || fail "no end lines after closing the window"

# 3. SIGTERM while the program waits for a key ends the run the same way.
start_program
kill -TERM "$program_pid"
wait_program
[ "$exit_code" = 0 ] || fail "SIGTERM ended with code $exit_code"
[ "$(grep -c '^End of games$' "$work/games.txt")" = 3 ] || fail "no end lines after SIGTERM"

# SIGHUP (the terminal closed) too.
start_program
kill -HUP "$program_pid"
wait_program
[ "$exit_code" = 0 ] || fail "SIGHUP ended with code $exit_code"
[ "$(grep -c '^End of games$' "$work/games.txt")" = 4 ] || fail "no end lines after SIGHUP"

# A log that reaches the file size limit: the failed write is reported and
# the run ends with code 2, rather than being killed by SIGXFSZ.
head -c 1024 /dev/zero | tr '\0' ' ' >>"$work/games.txt"
code=0
(cd "$work" && ulimit -f 1 && exec "$program" >"$work/out.txt" 2>&1) || code=$?
[ "$code" = 2 ] || fail "a log beyond the file size limit ended the run with code $code"
grep -q "KALTO 5: I/O error: cannot write to the game log games.txt: File too large" "$work/out.txt" ||
  fail "no report of the failed write"

# 4. Without a display the program says why and ends with code 1.
code=0
(cd "$work" && env -u DISPLAY "$program" >"$work/out.txt" 2>&1) || code=$?
[ "$code" = 1 ] || fail "without a display the exit code is $code"
[ -s "$work/out.txt" ] || fail "without a display nothing was printed"
echo "window test passed"
