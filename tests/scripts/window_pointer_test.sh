#!/usr/bin/env bash
# The mouse in the real window under Xvfb: a game with captures and a
# promotion played by clicks and drags alone, at the picture's own size, at
# 1280x960 and in full screen (F11), where the picture is scaled and has
# black borders. The F8 box puts the program in two-player analysis, so the
# mouse moves both sides; each click stops that side's analysis, as a key does.
build=$1
xvfb_screen=1920x1080x24
source "$2/tests/scripts/support/x11.sh"
command -v openbox >/dev/null || fail "openbox is missing (./kalto.sh test installs it)"
openbox --startup "touch $work/wm-ready" >"$work/wm.txt" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || fail "openbox did not start"

# Where the picture stands in the window: the largest 4:3 fit, centred.
fit_of_window() {
  local geometry width height
  geometry=$(xdotool getwindowgeometry "$window" | grep -o '[0-9]*x[0-9]*$')
  width=${geometry%x*}
  height=${geometry#*x}
  if [ $((width * 480)) -le $((height * 640)) ]; then
    fit_w=$width; fit_h=$((width * 480 / 640))
  else
    fit_h=$height; fit_w=$((height * 640 / 480))
  fi
  fit_x=$(((width - fit_w) / 2))
  fit_y=$(((height - fit_h) / 2))
}
# The window point at the middle of picture point (x, y).
window_x() { echo $((fit_x + (2 * $1 + 1) * fit_w / 1280)); }
window_y() { echo $((fit_y + (2 * $1 + 1) * fit_h / 960)); }
# The middle of a square's cell, White at the bottom, in picture points.
square_x() { echo $((120 + 50 * ($(printf '%d' "'${1:0:1}") - 97) + 25)); }
square_y() { echo $((40 + 50 * (8 - ${1:1:1}) + 25)); }

click() {  # picture x y
  xdotool mousemove --window "$window" "$(window_x "$1")" "$(window_y "$2")" click 1
  sleep 0.3
}
tap_square() { click "$(square_x "$1")" "$(square_y "$1")"; }
drag_squares() {  # from to
  xdotool mousemove --window "$window" "$(window_x "$(square_x "$1")")" "$(window_y "$(square_y "$1")")" \
    mousedown 1 mousemove --window "$window" "$(window_x "$(square_x "$2")")" "$(window_y "$(square_y "$2")")" \
    mouseup 1
  sleep 0.3
}

# 1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 Nc6 5. bxa8=Q e6 6. Qxc6, taps and
# drags in turn; the promotion's Q is clicked in the prompt "Q/R/".
play_game() {
  click 535 15   # the F8 box: two-player analysis
  tap_square a2; tap_square a4
  drag_squares b7 b5
  tap_square a4; tap_square b5
  drag_squares a7 a6
  drag_squares b5 a6
  tap_square c8; tap_square b7
  drag_squares a6 b7
  tap_square b8; tap_square c6
  drag_squares b7 a8
  click 8 117    # "Q" of "Q/R/"
  tap_square e7; tap_square e6
  drag_squares a8 c6
}

expected_moves='  1.  a2-a4      b7-b5
  2.  a4xb5      a7-a6
  3.  b5xa6     Bc8-b7
  4.  a6xb7     Nb8-c6
  5.  b7xa8      e7-e6
  6. Qa8xc6'
game_logged() { [ "$(sed -n '11,16p' "$work/games.txt" 2>/dev/null | cut -c1-22 | sed 's/ *$//')" = "$expected_moves" ]; }

run_at() {  # what the window is made
  rm -f "$work/games.txt"
  start_program
  case $1 in
    640x480) ;;
    1280x960) xdotool windowsize "$window" 1280 960 ;;
    full) send_keys F11 ;;
  esac
  sleep 1   # the new size, and the picture fitted to it
  fit_of_window
  case $1 in
    640x480) [ "$fit_w" = 640 ] || fail "the window is not 640 wide" ;;
    1280x960) [ "$fit_w" = 1280 ] || fail "the window did not become 1280x960" ;;
    full) [ "$fit_x" -gt 0 ] || fail "full screen has no border beside the picture" ;;
  esac
  play_game
  eventually game_logged || { cat "$work/games.txt" >&2; fail "$1: the game by mouse is not in the log"; }
  # The queen the pawn became stands on c6 (its white pixels in the cell).
  take_shot
  local left=$(window_x 221) top=$(window_y 141) size=$((49 * fit_w / 640))
  [ "$(count_colour "$left" "$top" "$size" "$size" FCFCFC)" -gt 50 ] || fail "$1: no white piece on c6"
  # The first Esc stops the analysis (any key does), the second ends the run.
  send_keys Escape Escape
  wait_program
  [ "$exit_code" = 0 ] || fail "$1: Esc ended with code $exit_code"
}

run_at 640x480
run_at 1280x960
run_at full
echo "window pointer test passed"
