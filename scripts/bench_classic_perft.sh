#!/usr/bin/env bash
# Perft rates of the classic generator and kalto's on the five standard
# positions, in one run, with the classic rate over kalto's; then the mate
# solver's times on a mate in three and a mate in four.
#
#   scripts/bench_classic_perft.sh [build directory]   (default: build-bench, Release)
#
# The rates come from the Google Benchmark programs (classic_bench,
# kalto_bench: BM_ClassicPerftStandard and BM_PerftStandard, the trees of
# bench/perft_positions.h). Both run on one core (taskset, CORE, default the
# last one), alternating, REPEATS times (default 3) per position, and the
# best rate of each counts, so that a change in the machine's load falls on
# both. A benchmark, not a test: the load is printed.
set -euo pipefail

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build-bench}"
core="${CORE:-$(($(nproc) - 1))}"
repeats="${REPEATS:-3}"
if [[ ! -x "$build_dir/bench/classic_bench" || ! -x "$build_dir/bench/kalto_bench" ]]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DKALTO_TESTS=OFF >/dev/null
fi
cmake --build "$build_dir" --target classic_bench kalto_bench -j4 >/dev/null

rate() {  # rate <program> <filter>: the nodes/s counter of one benchmark, in millions
  taskset -c "$core" "$1" --benchmark_filter="$2" --benchmark_min_time=0.5 --benchmark_counters_tabular=false 2>/dev/null |
    awk '/nodes\/s=/ {for (i = 1; i <= NF; i++) if ($i ~ /^nodes\/s=/) print substr($i, 9)}'
}
millions() {  # 12.3M/s or 950k/s as a number of millions
  local value=${1%/s}
  case "$value" in
    *G) echo "${value%G} * 1000" | bc -l ;;
    *M) echo "${value%M}" ;;
    *k) echo "${value%k} / 1000" | bc -l ;;
    *) echo "$value / 1000000" | bc -l ;;
  esac
}

echo "core $core, load$(uptime | sed 's/.*load average//')"
echo "perft rates (leaves per second)"
printf '%-10s %12s %12s %14s\n' position classic kalto "classic/kalto"
names=(start kiwipete position3 position4 position5)
for index in "${!names[@]}"; do
  classic=0 kalto=0
  for ((run = 0; run < repeats; ++run)); do
    value=$(millions "$(rate "$build_dir/bench/classic_bench" "BM_ClassicPerftStandard/$index\$")")
    classic=$(echo "if ($value > $classic) $value else $classic" | bc -l)
    value=$(millions "$(rate "$build_dir/bench/kalto_bench" "BM_PerftStandard/$index\$")")
    kalto=$(echo "if ($value > $kalto) $value else $kalto" | bc -l)
  done
  ratio=$(echo "$classic / $kalto" | bc -l)
  printf '%-10s %10.1fM/s %10.1fM/s %13.2fx\n' "${names[$index]}" "$classic" "$kalto" "$ratio"
done
echo
echo "mate solver"
taskset -c "$core" "$build_dir/bench/classic_bench" --benchmark_filter='BM_Solve' 2>/dev/null | grep '^BM_'
echo "load at the end$(uptime | sed 's/.*load average//')"
