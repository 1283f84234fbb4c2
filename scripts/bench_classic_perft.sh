#!/usr/bin/env bash
# Perft rates of the classic generator (every candidate made and tested),
# kalto's generator and Stockfish on the same positions, in one run.
#
#   scripts/bench_classic_perft.sh [build directory]   (default: build-bench, Release)
#
# Ours come from the Google Benchmark programs (classic_bench, kalto_bench:
# perft 4 of the initial position, perft 3 of the castling test position);
# Stockfish (Debian's, /usr/games/stockfish) counts deeper trees of the same
# positions (perft 6 and 5), since its start-up would dominate small ones.
# Also prints the solver's times on a mate in three and a mate in four.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build-bench}"
if [[ ! -x "$build_dir/bench/classic_bench" || ! -x "$build_dir/bench/kalto_bench" ]]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKALTO_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target classic_bench kalto_bench -j4 >/dev/null

rate() {  # rate <program> <filter>: the nodes/s counter of one benchmark
  "$1" --benchmark_filter="$2" --benchmark_min_time=1 2>/dev/null | awk '/nodes\/s=/ {for (i = 1; i <= NF; i++) if ($i ~ /^nodes\/s=/) print substr($i, 9)}'
}
stockfish=/usr/games/stockfish
[[ -x $stockfish ]] || stockfish="$(command -v stockfish)"
stockfish_rate() {  # stockfish_rate <depth> <position command>
  local start end nodes
  start=$(date +%s.%N)
  nodes=$(printf '%s\ngo perft %s\nquit\n' "$2" "$1" | "$stockfish" | awk '/^Nodes searched/ {print $3}')
  end=$(date +%s.%N)
  echo "$nodes $(echo "$nodes / ($end - $start) / 1000000" | bc -l | xargs printf '%.1fM/s')"
}

echo "perft rates (leaves per second)"
printf '%-28s %-12s %-12s %s\n' position classic kalto stockfish
printf '%-28s %-12s %-12s %s\n' "initial position" "$(rate "$build_dir/bench/classic_bench" 'BM_ClassicPerftOpening')" \
  "$(rate "$build_dir/bench/kalto_bench" 'BM_PerftOpening')" "$(stockfish_rate 6 'position startpos' | cut -d' ' -f2)"
printf '%-28s %-12s %-12s %s\n' "castling test position" "$(rate "$build_dir/bench/classic_bench" 'BM_ClassicPerftMiddlegame')" \
  "$(rate "$build_dir/bench/kalto_bench" 'BM_PerftMiddlegame')" \
  "$(stockfish_rate 5 'position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1' | cut -d' ' -f2)"
echo
echo "mate solver"
"$build_dir/bench/classic_bench" --benchmark_filter='BM_Solve' 2>/dev/null | grep '^BM_'
