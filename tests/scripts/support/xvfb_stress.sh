#!/usr/bin/env bash
# Starts a fresh Xvfb again and again, as the window and DOS tests do, and
# counts the starts at which a client's connection was refused. Each start:
# Xvfb -displayfd, the readiness check (xdpyinfo), then the "program" (one
# more xdpyinfo) connecting while short-lived clients (xdotool searches, as
# the tests' window search) come and go beside it.
#   xvfb_stress.sh [starts] [extra Xvfb options...]
# e.g. xvfb_stress.sh 200            the tests' way before -noreset
#      xvfb_stress.sh 200 -noreset   the server never resets between clients
set -u
starts=${1:-200}
shift || true
work=$(mktemp -d /tmp/kalto-xvfb-stress-XXXXXX)
trap 'rm -rf "$work"' EXIT
refused=0
no_display=0
for ((i = 1; i <= starts; i++)); do
  fifo=$work/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp "$@" 3>"$fifo" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  number=
  read -r -t 20 number <"$fifo" || number=
  rm -f "$fifo"
  if [ -z "$number" ]; then
    no_display=$((no_display + 1))
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    continue
  fi
  export DISPLAY=:$number
  xdpyinfo >/dev/null 2>&1
  # The window search of the tests: short clients, one after another.
  (for _ in 1 2 3 4 5; do xdotool search --name '^nothing$' >/dev/null 2>&1; done) &
  searcher=$!
  ok=1
  for _ in 1 2 3; do xdpyinfo >/dev/null 2>&1 || ok=0; done
  wait "$searcher"
  [ "$ok" = 1 ] || refused=$((refused + 1))
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
done
echo "starts: $starts, a connection refused: $refused, no display reported: $no_display (options: ${*:-none})"
