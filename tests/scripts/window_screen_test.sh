#!/usr/bin/env bash
# The real window under Xvfb: on a screen smaller than the picture, and on a
# 1920x1080 screen with a window manager, what the program costs while it
# waits and thinks, and how the picture fills windows of other sizes and the
# full screen.
build=$1
xvfb_screen=400x300x24
source "$2/tests/scripts/support/x11.sh"
command -v openbox >/dev/null || fail "openbox is missing (./kalto.sh test installs it)"
gcc -o "$work/wm_maximize" "$2/tests/scripts/support/wm_maximize.c" -lX11 || fail "cannot build wm_maximize"

max_kb=30720        # resident size allowed, waiting or thinking
max_threads=3
check_footprint() {  # what the program is doing
  local kb threads
  kb=$(resident_kb)
  threads=$(thread_count)
  [ "$kb" -lt "$max_kb" ] || fail "$1: resident $kb kB"
  [ "$threads" -le "$max_threads" ] || fail "$1: $threads threads"
}

# Same size and no pixel different.
same_picture() {  # expected, actual
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "$differing" = 0 ] || { shot=$2; fail "$(basename "$2") differs from $(basename "$1") in $differing pixels"; }
}
# True once a fresh screenshot equals the expected picture.
shows() { take_shot; [ "$(compare -metric AE "$1" "$shot" null: 2>&1 || true)" = 0 ]; }
# True once the window has the size WIDTHxHEIGHT.
window_size_is() { [ "$(xdotool getwindowgeometry "$window" | grep -o '[0-9]*x[0-9]*$')" = "$1" ]; }
# True once two screenshots in a row are alike: the picture has settled.
settled() {
  take_shot
  cp "$shot" "$work/previous.png"
  sleep 0.3
  take_shot
  [ "$(compare -metric AE "$work/previous.png" "$shot" null: 2>&1 || true)" = 0 ]
}

# 1. A screen smaller than the picture: the window takes the screen's size
# and shows all of the picture, scaled down: the board's a1 square, the F8
# box at the top right and "Exit" at the bottom.
start_program
drawn_small() { take_shot; [ "$(pixel 81 250)" = 545454 ]; }
eventually drawn_small || true
[ "$(convert "$shot" -format '%wx%h' info:)" = 400x300 ] || fail "window is not 400x300"
[ "$(pixel 81 250)" = 545454 ] || fail "at 400x300 a1 is not DarkGray: $(pixel 81 250)"
[ "$(count_colour 330 0 70 20 00A800)" -gt 10 ] || fail "at 400x300 the F8 box is missing"
[ "$(count_colour 360 280 40 20 A8A8A8)" -gt 10 ] || fail "at 400x300 \"Exit\" is missing"
send_keys Escape
wait_program
[ "$exit_code" = 0 ] || fail "Esc ended with code $exit_code"

# The rest on a 1920x1080 screen with a window manager.
small_xvfb_pid=$xvfb_pid
xvfb_screen=1920x1080x24
start_xvfb "$work/xvfb-large.log"
# openbox runs its start-up command once it manages windows.
openbox --startup "touch $work/wm-ready" >"$work/wm.txt" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" "$small_xvfb_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || fail "openbox did not start"

# 2. Waiting for a key: small, few threads, no CPU time.
start_program
sleep 1
check_footprint "waiting"
used=$(cpu_microseconds)
sleep 2
used=$(($(cpu_microseconds) - used))
[ "$used" -le 20000 ] || fail "waiting for a key used $used microseconds of CPU time in 2 s"
take_shot
cp "$shot" "$work/at640.png"

# 3. Thinking (F8 analyses until a key comes): still small and few threads.
send_keys F8
for _ in 1 2 3 4 5 6; do
  sleep 1
  check_footprint "thinking"
done
send_keys F8   # ends the analysis and leaves analysis mode
sleep 0.5
eventually settled || fail "the picture did not settle after the analysis"
cp "$shot" "$work/after_think.png"

# 4. A whole multiple is the picture with every pixel doubled.
xdotool windowmove "$window" 0 0   # all of it on the screen, for the screenshots
xdotool windowsize "$window" 1280 960
convert "$work/after_think.png" -sample 200% "$work/doubled.png"
eventually shows "$work/doubled.png" || same_picture "$work/doubled.png" "$shot"

# 5. Between whole steps the picture is scaled to fit, centred on Black:
# 700x500 shows it 666 pixels wide from x 17.
xdotool windowsize "$window" 700 500
fitted_700() { take_shot; [ "$(count_colour 0 0 17 500 000000)" = 8500 ] && [ "$(pixel 152 416)" = 545454 ]; }
eventually fitted_700 || true
[ "$(count_colour 0 0 17 500 000000)" = 8500 ] || fail "at 700x500 the left margin is not Black"
[ "$(count_colour 683 0 17 500 000000)" = 8500 ] || fail "at 700x500 the right margin is not Black"
[ "$(pixel 152 416)" = 545454 ] || fail "at 700x500 a1 is not DarkGray"

# 6. Maximised, the window fills the screen below its title bar and the
# picture is fitted to it: as tall as the window, centred, Black beside it.
"$work/wm_maximize" "$window"
maximised() { [ "$(xdotool getwindowgeometry "$window" | grep -o '[0-9]*x[0-9]*$' | cut -dx -f1)" = 1920 ]; }
eventually maximised || true
sleep 0.5   # the picture follows the new size
eventually settled || true
geometry=$(xdotool getwindowgeometry "$window" | grep -o '[0-9]*x[0-9]*$')
width=${geometry%x*}
height=${geometry#*x}
[ "$width" = 1920 ] && [ "$height" -gt 960 ] || fail "maximising gave a window of $geometry"
fit_width=$((height * 4 / 3))
left=$(((width - fit_width) / 2))
[ "$(count_colour 0 0 "$left" "$height" 000000)" = $((left * height)) ] || fail "maximised: the left margin is not Black"
[ "$(pixel $((left + 130 * height / 480)) $((400 * height / 480)))" = 545454 ] || fail "maximised: a1 is not DarkGray"
"$work/wm_maximize" "$window" off
eventually window_size_is 700x500 || true

# 7. F11 fills the screen: 1440x1080 from x 240; Alt+Enter brings the window
# back as it was. Neither key reaches the program.
xdotool windowsize "$window" 640 480
eventually window_size_is 640x480 || fail "the window did not come back to 640x480"
send_keys F11
eventually window_size_is 1920x1080 || fail "F11 did not fill the screen"
root_fitted() {
  shot=$work/root.png
  import -window root "$shot" && [ "$(count_colour 0 0 240 1080 000000)" = 259200 ] &&
    [ "$(pixel $((240 + 130 * 9 / 4)) $((400 * 9 / 4)))" = 545454 ]
}
eventually root_fitted || true
[ "$(count_colour 0 0 240 1080 000000)" = 259200 ] || fail "full screen: the left margin is not Black"
[ "$(pixel $((240 + 130 * 9 / 4)) $((400 * 9 / 4)))" = 545454 ] || fail "full screen: a1 is not DarkGray"
send_keys alt+Return
eventually window_size_is 640x480 || fail "Alt+Enter did not leave full screen"
shot=$work/shot.png
eventually shows "$work/after_think.png" || same_picture "$work/after_think.png" "$shot"
check_footprint "after full screen"

send_keys Escape
wait_program
[ "$exit_code" = 0 ] || fail "Esc ended with code $exit_code"
echo "window screen test passed"
