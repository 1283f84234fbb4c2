#!/usr/bin/env bash
# Measures the window program under Xvfb: the time from start to the board on
# screen (first frame), and the resident size, threads and CPU time while it
# waits for a key and during a long think (analysis, F8).
#
#   scripts/bench_window.sh [build directory]   (default: build)
#
# RUNS first frames are timed (default 10); THINK_SECONDS is the length of
# the think (default 60). Needs Xvfb, xdotool and a C compiler with Xlib
# headers, all in ./kalto.sh's test packages.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$source_dir/build}"
runs="${RUNS:-10}"
think_seconds="${THINK_SECONDS:-60}"
cmake --build "$build" --target kalto -j4 >/dev/null
source "$source_dir/tests/scripts/support/x11.sh"
gcc -O2 -o "$work/first_frame" "$source_dir/scripts/first_frame.c" -lX11

# 1. First frame, RUNS times.
times=()
for _ in $(seq "$runs"); do
  times+=("$(cd "$work" && "$work/first_frame" "$program")")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{t[NR] = $1} END {
  printf "first frame: min %.1f ms, median %.1f ms, max %.1f ms (%d runs)\n", t[1], t[int((NR + 1) / 2)], t[NR], NR }'

# 2. Waiting for a key: five seconds.
start_program
ticks_before=$(cpu_ticks)
sleep 5
ticks_after=$(cpu_ticks)
echo "waiting: resident $(resident_kb) kB, $(thread_count) threads, $((ticks_after - ticks_before)) CPU ticks in 5 s ($(getconf CLK_TCK) a second)"

# 3. Thinking: F8 analyses until a key is pressed; the largest values seen.
send_keys F8
max_kb=0
max_threads=0
for _ in $(seq "$think_seconds"); do
  sleep 1
  kb=$(resident_kb)
  threads=$(thread_count)
  [ "$kb" -gt "$max_kb" ] && max_kb=$kb
  [ "$threads" -gt "$max_threads" ] && max_threads=$threads
done
echo "thinking for $think_seconds s: resident at most $max_kb kB, at most $max_threads threads"
send_keys space
send_keys Escape
wait_program
