#!/usr/bin/env bash
# kalto-classic in a real window under Xvfb, driven by real key events:
# start-up, a move, a set-up mate in two solved with its announcement, Esc.
build=$1
source "$2/tests/scripts/support/x11.sh"
program=$build/kalto-classic
[ -x "$program" ] || program=$build/kalto-classic-i386
[ -x "$program" ] || fail "no kalto-classic in $build"

# Keys for xdotool: one name per character of a text.
key_names() {
  local text=$1 i c
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    case $c in
      .) printf 'period ' ;;
      [A-Z]) printf 'shift+%s ' "${c,,}" ;;
      *) printf '%s ' "$c" ;;
    esac
  done
}

# Takes screenshots until the command succeeds on one, for up to 20 seconds:
# the machine may be busy, so no fixed pause is long enough.
shot_until() {
  local _
  for _ in $(seq 40); do
    take_shot
    "$@" && return 0
    sleep 0.5
  done
  return 1
}
at_least() { [ "$(count_colour "$1" "$2" "$3" "$4" "$5")" -ge "$6" ]; }
at_most() { [ "$(count_colour "$1" "$2" "$3" "$4" "$5")" -le "$6" ]; }

echo "old log" > "$work/weplayed.txt"
# Tones go to SDL's dummy audio device, which takes the queued samples and
# plays them nowhere (this machine has no sound card).
export SDL_AUDIODRIVER=dummy

# 1. The start screen: brown and yellow squares, the light blue cursor on a1,
#    the red menu, the seconds in yellow.
start_program
a1_brown() { [ "$(pixel 130 400)" = "A85400" ]; }
shot_until a1_brown || true  # the first picture may still be on its way
cp "$shot" "$build/classic-window-start.png"
[ "$(xdotool getwindowname "$window")" = "KALTO 5" ] || fail "title"
[ "$(pixel 130 400)" = "A85400" ] || fail "a1 is not brown: $(pixel 130 400)"
[ "$(pixel 180 400)" = "FCFC54" ] || fail "b1 is not yellow: $(pixel 180 400)"
[ "$(pixel 121 420)" = "5454FC" ] || fail "no light blue cursor on a1: $(pixel 121 420)"
red_menu=$(count_colour 30 0 590 35 A80000)
[ "$red_menu" -gt 200 ] || fail "no red menu ($red_menu red pixels)"
grep -q "old log" "$work/weplayed.txt" && fail "the old weplayed.txt is still there"

# 2. The user's e2-e4: the first Right already moves the cursor.
send_keys Right Right Right Right Up Return Up Up Return
# The computer's book reply pushes White's move up to line 23 of the
# message panel, in light gray.
shot_until at_least 525 395 114 8 A8A8A8 10 || fail "no reply from the book"
cp "$shot" "$build/classic-window-move.png"
white_on_e4=$(count_colour 321 241 49 49 FCFCFC)
[ "$white_on_e4" -gt 100 ] || fail "no white pawn on e4 ($white_on_e4 white pixels)"
white_on_e2=$(count_colour 321 341 49 49 FCFCFC)
[ "$white_on_e2" -lt 20 ] || fail "e2 is not empty ($white_on_e2 white pixels)"

# 3. A mate in two set up in the editor: black king g8, white king f6,
#    white rook a1; White to move, mates only, and F2 lets the computer solve.
send_keys F6
# shellcheck disable=SC2046
send_keys $(key_names "......k.""........"".....K..""........""........""........""........""R.......")
send_keys w y F2
shot_until at_least 0 128 120 90 FCFC54 150 || true
cp "$shot" "$build/classic-window-announcement.png"
announced=$(count_colour 0 128 120 90 FCFC54)
[ "$announced" -gt 150 ] || fail "no announcement in yellow ($announced pixels)"
send_keys space
shot_until at_least 471 391 49 49 FCFCFC 100 || true
cp "$shot" "$build/classic-window-solved.png"
white_on_h1=$(count_colour 471 391 49 49 FCFCFC)
[ "$white_on_h1" -gt 100 ] || fail "the rook did not go to h1 ($white_on_h1 white pixels)"
announced=$(count_colour 0 128 120 90 FCFC54)
[ "$announced" -eq 0 ] || fail "the announcement was not erased ($announced pixels)"

# 4. Esc: exit code 0, nothing on standard output, the log's classic end.
send_keys Escape
wait_program
[ "$exit_code" = 0 ] || fail "Esc ended with code $exit_code"
[ ! -s "$work/out.txt" ] || fail "something on standard output: $(cat "$work/out.txt")"
grep -q "  1.  e2-e4" "$work/weplayed.txt" || fail "e2-e4 is not in the log"
grep -q "  1. Ra1-h1" "$work/weplayed.txt" || fail "Ra1-h1 is not in the log"
[ "$(tail -c 35 "$work/weplayed.txt" | od -An -c | tr -d ' \n')" = "Endofgames.Thanksforplaying!\r\n" ] ||
  fail "the log does not end with its classic line and CR LF"

# 5. Without any audio device the tones are silently nothing: F4 twice (the
#    second sounds the tone) and Esc end the run normally.
export SDL_AUDIODRIVER=none
start_program
send_keys F4 F4 Escape
wait_program
[ "$exit_code" = 0 ] || fail "without audio Esc ended with code $exit_code"

# 6. Without a display: one line on standard output naming the driver, code 1.
code=0
(cd "$work" && env -u DISPLAY "$program" >"$work/out.txt" 2>/dev/null) || code=$?
[ "$code" = 1 ] || fail "without a display the exit code is $code"
grep -q "^EGA/VGA: " "$work/out.txt" || fail "without a display: $(cat "$work/out.txt")"
echo "classic window test passed"
