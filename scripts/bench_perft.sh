#!/usr/bin/env bash
# Times our perft tool against Stockfish's "go perft" on the five standard
# perft positions, checks that the counts agree with each other and with the
# known leaf counts, and prints Stockfish's time over ours (above 1: we are
# faster).
#
#   scripts/bench_perft.sh [build directory]   (default: build-bench, Release)
#
# Fair by construction: both programs run on the same single core (taskset,
# CORE, default the last one), alternating run by run so that a change in the
# machine's load falls on both; each is timed as a whole process from start
# to exit (for Stockfish the position and "go perft" come on its standard
# input, "quit" after them), so process start and set-up count alike. Each
# runs REPEATS times (default 3) per position and its fastest run counts.
# The machine's load is printed first and last: a benchmark, not a test.
#
# Builds the perft tool if needed. Stockfish comes from Debian's package: it is
# installed with apt-get when missing and we are root; otherwise the apt-get
# line to run is printed.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build-bench}"
repeats="${REPEATS:-3}"
core="${CORE:-$(($(nproc) - 1))}"

# Each case: name, depth, expected leaves, FEN ("startpos" for the initial position).
cases=(
  "start|6|119060324|startpos"
  "kiwipete|5|193690690|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
  "position3|7|178633661|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"
  "position4|6|706045033|r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"
  "position5|5|89941194|rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"
)

# 1. Our perft tool, built in Release.
if [[ ! -x "$build_dir/tools/perft" ]]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build_dir" --target perft -j"$(nproc)" >/dev/null
perft="$build_dir/tools/perft"

# 2. Stockfish from Debian (installed under /usr/games).
stockfish="$(command -v stockfish || true)"
[[ -z "$stockfish" && -x /usr/games/stockfish ]] && stockfish=/usr/games/stockfish
if [[ -z "$stockfish" ]]; then
  if [[ "$(id -u)" -eq 0 ]]; then
    apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y stockfish >/dev/null
    stockfish=/usr/games/stockfish
  else
    echo "stockfish is missing; install it with: sudo apt-get install -y stockfish" >&2
    exit 1
  fi
fi

# Wall-clock seconds of a command on the chosen core, with its standard
# output kept in $output.
now() { date +%s.%N; }
timed() {
  local start end
  start=$(now)
  output="$("$@")"
  end=$(now)
  elapsed=$(echo "$end - $start" | bc -l)
}

ours_perft() {  # depth fen
  if [[ "$2" == startpos ]]; then taskset -c "$core" "$perft" "$1"; else taskset -c "$core" "$perft" "$1" "$2"; fi
}
stockfish_perft() {  # depth fen
  local position="position startpos"
  [[ "$2" != startpos ]] && position="position fen $2"
  printf '%s\ngo perft %s\nquit\n' "$position" "$1" | taskset -c "$core" "$stockfish" | awk '/^Nodes searched/ {print $3}'
}
fastest() {  # current new: the smaller
  if [[ -z "$1" || $(echo "$2 < $1" | bc -l) -eq 1 ]]; then echo "$2"; else echo "$1"; fi
}

echo "core $core, $repeats runs each, load$(uptime | sed "s/.*load average//")"
status=0
printf '%-10s %-6s %12s %10s %10s %9s\n' position depth leaves ours stockfish "sf/ours"
for entry in "${cases[@]}"; do
  IFS='|' read -r name depth expected fen <<<"$entry"
  # 3. Both programs on the same position, alternating; the fastest run counts.
  ours_time="" their_time=""
  for ((run = 0; run < repeats; ++run)); do
    timed ours_perft "$depth" "$fen"
    ours_nodes="$output"
    ours_time=$(fastest "$ours_time" "$elapsed")
    timed stockfish_perft "$depth" "$fen"
    their_nodes="$output"
    their_time=$(fastest "$their_time" "$elapsed")
  done
  # 4. The counts must agree with each other and with the table.
  if [[ "$ours_nodes" != "$expected" || "$their_nodes" != "$expected" ]]; then
    echo "MISMATCH on $name depth $depth: ours $ours_nodes, stockfish $their_nodes, expected $expected" >&2
    status=1
  fi
  ratio=$(echo "$their_time / $ours_time" | bc -l)
  printf '%-10s %-6s %12s %9.3fs %9.3fs %8.2fx\n' "$name" "$depth" "$ours_nodes" "$ours_time" "$their_time" "$ratio"
done
echo "load at the end$(uptime | sed "s/.*load average//")"
exit $status
