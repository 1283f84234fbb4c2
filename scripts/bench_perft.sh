#!/usr/bin/env bash
# Times our perft tool against Stockfish's "go perft" on the same positions in
# one run, checks that the counts agree, and prints the time ratios.
#
#   scripts/bench_perft.sh [build directory]   (default: build-bench, Release)
#
# Each program runs REPEATS times (default 3), alternating, and the fastest
# run of each counts, so that a busy machine disturbs the ratio less.
#
# Builds the perft tool if needed. Stockfish comes from Debian's package: it is
# installed with apt-get when missing and we are root; otherwise the apt-get
# line to run is printed.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build-bench}"
repeats="${REPEATS:-3}"

# Each case: depth, expected leaves, FEN ("startpos" for the initial position).
cases=(
  "6|119060324|startpos"
  "5|193690690|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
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

# Wall-clock seconds of a command, with its standard output kept in $output.
now() { date +%s.%N; }
timed() {
  local start end
  start=$(now)
  output="$("$@")"
  end=$(now)
  elapsed=$(echo "$end - $start" | bc -l)
}

stockfish_perft() {  # depth fen
  local position="position startpos"
  [[ "$2" != startpos ]] && position="position fen $2"
  printf '%s\ngo perft %s\nquit\n' "$position" "$1" | "$stockfish" | awk '/^Nodes searched/ {print $3}'
}

status=0
printf '%-10s %-6s %12s %10s %10s %7s\n' position depth leaves ours stockfish ratio
for entry in "${cases[@]}"; do
  IFS='|' read -r depth expected fen <<<"$entry"
  name=$([[ "$fen" == startpos ]] && echo initial || echo second)
  # 3. Both programs on the same position, alternating; the fastest run counts.
  ours_time="" their_time=""
  for ((run = 0; run < repeats; ++run)); do
    if [[ "$fen" == startpos ]]; then timed "$perft" "$depth"; else timed "$perft" "$depth" "$fen"; fi
    ours_nodes="$output"
    [[ -z "$ours_time" || $(echo "$elapsed < $ours_time" | bc -l) -eq 1 ]] && ours_time="$elapsed"
    timed stockfish_perft "$depth" "$fen"
    their_nodes="$output"
    [[ -z "$their_time" || $(echo "$elapsed < $their_time" | bc -l) -eq 1 ]] && their_time="$elapsed"
  done
  # 4. The counts must agree with each other and with the table.
  if [[ "$ours_nodes" != "$expected" || "$their_nodes" != "$expected" ]]; then
    echo "MISMATCH on $name depth $depth: ours $ours_nodes, stockfish $their_nodes, expected $expected" >&2
    status=1
  fi
  ratio=$(echo "$ours_time / $their_time" | bc -l)
  printf '%-10s %-6s %12s %9.2fs %9.2fs %6.2fx\n' "$name" "$depth" "$ours_nodes" "$ours_time" "$their_time" "$ratio"
done
exit $status
