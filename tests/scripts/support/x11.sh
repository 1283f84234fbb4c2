# Shared steps of the tests that drive the real program in a real window
# under Xvfb. Source it with the build directory in $build, and optionally
# the screen as Xvfb's WIDTHxHEIGHTxDEPTH in $xvfb_screen.
set -euo pipefail

program=$build/kalto
[ -x "$program" ] || program=$build/kalto-i386
work=$(mktemp -d /tmp/kalto-window-XXXXXX)
# Xvfb picks a free display itself and writes its number to a pipe: a
# guessed number could belong to another X server on the same machine.
# -noreset: by default an X server resets itself whenever its last client
# leaves, and drops ("Connection reset by peer") a client that connects
# meanwhile. The tests' short clients (xdpyinfo, xdotool) leave it without
# clients again and again, so the program's own connection now and then met
# a reset: 9 starts in 100 without -noreset, none with it
# (support/xvfb_stress.sh, at a load of 6.5 on 15 cores).
start_xvfb() {  # log file
  local fifo=$work/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp -noreset 3>"$fifo" >"$1" 2>&1 &
  xvfb_pid=$!
  local number
  read -r -t 20 number <"$fifo" || number=
  rm -f "$fifo"
  [ -n "$number" ] || { echo "FAIL: Xvfb reported no display" >&2; exit 1; }
  export DISPLAY=:$number
}
xvfb_pid=
program_pid=

cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work/xvfb.log"

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/out.txt" ] && { echo "--- program output"; cat "$work/out.txt"; } >&2
  [ -n "${shot:-}" ] && [ -f "$shot" ] && cp "$shot" "$build/failed-window-shot.png" && echo "screenshot: $build/failed-window-shot.png" >&2
  exit 1
}

for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

# Starts the program in the work directory; sets program_pid and window.
# Should the program still find no window system (its connection refused,
# which the server's resets caused before -noreset), the start is tried
# again, twice at most, and said so.
start_program() {
  local attempt
  no_window_left
  for attempt in 1 2 3; do
    (cd "$work" && exec "$program" >"$work/out.txt" 2>&1) &
    program_pid=$!
    window=
    for _ in $(seq 100); do
      window=$(xdotool search --onlyvisible --name '^KALTO 5$' 2>/dev/null | tail -1 || true)
      [ -n "$window" ] && break
      kill -0 "$program_pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null && break
    grep -q "no window system found" "$work/out.txt" 2>/dev/null || break
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    echo "note: the X display refused the program's connection (start $attempt); starting it again" >&2
    sleep 1
  done
  [ -n "$window" ] || fail "no visible window titled KALTO 5"
  sleep 0.5  # the first picture follows the window's first exposure; keys before it may be lost
}

# Waits (up to 10 seconds) until no window titled KALTO 5 is shown. The
# server takes a program's window down only once it has seen the program's
# connection close, which may be after the process has ended: a window
# search in between would find the old window (and, since the server gives
# a new client the number of one that has gone, possibly under the id the
# new program's window will have).
no_window_left() {
  local _
  for _ in $(seq 100); do
    [ -z "$(xdotool search --onlyvisible --name '^KALTO 5$' 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  return 0
}

# Waits for the program to end and sets exit_code. The keys last sent are
# released then: xdotool presses a key of the focused window through the
# server's keyboard (XTEST) but sends its release to the window, which is
# gone when the key ended the program, and the key would stay down for the
# next program on this server (which then reads it as pressed).
wait_program() {
  exit_code=0
  for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
  wait "$program_pid" || exit_code=$?
  program_pid=
  [ ${#keys_sent[@]} -eq 0 ] || xdotool keyup "${keys_sent[@]}" 2>/dev/null || true
  keys_sent=()
}
keys_sent=()

shot=$work/shot.png
take_shot() { import -window "$window" "$shot" || fail "no screenshot"; }

# Hex colour of a pixel of the last screenshot, e.g. 545454.
pixel() {
  convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr a-f A-F
}

# Number of pixels of a colour in a rectangle x y width height.
count_colour() {
  convert "$shot" -crop "$3x$4+$1+$2" -depth 8 txt:- | grep -ci "#$5" || true
}

# Runs a check (a command that fails until it holds) until it holds, for up
# to 20 seconds; returns the last run's status. How soon the program and the
# X server answer depends on the machine's load, not on the program.
eventually() {  # command...
  local _
  for _ in $(seq 100); do "$@" && return 0; sleep 0.2; done
  "$@"
}

# A key that ends the program may find its window gone before the key is
# released; what the keys did is checked afterwards anyway.
send_keys() {
  keys_sent=("$@")
  xdotool key --window "$window" --delay 60 "$@" 2>/dev/null || true
  sleep 0.4
}

# What the kernel says about the program: resident size in kB, threads, and
# the CPU time its threads have run, in microseconds. The scheduler's exact
# count, not the clock ticks, which charge a whole tick to whatever runs at
# the tick and so depend on what else the machine is doing.
resident_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$program_pid/status"; }
thread_count() { awk '/^Threads:/ {print $2}' "/proc/$program_pid/status"; }
cpu_microseconds() { cat /proc/"$program_pid"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d\n", ns / 1000}'; }
