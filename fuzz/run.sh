#!/usr/bin/env bash
# Runs the three fuzz targets side by side for the given seconds each, from
# a copy of the seed corpus (the committed corpus is not changed), and
# prints each target's executions and coverage. Fails when a target finds
# a crash, a sanitizer report, a broken check or a hang; the input is then
# kept in the output folder as crash-*, timeout-* or leak-*: copy it to
# fuzz/regressions/<target>/ once mended, where the replay tests run it.
#
#   fuzz/run.sh <fuzz build dir> [seconds, default 60] [output dir]
#
# The fuzz build: CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKALTO_FUZZ=ON
#   -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build-fuzz
set -u
build=$(cd "$1" && pwd)
seconds=${2:-60}
source_dir=$(cd "$(dirname "$0")" && pwd)
out=${3:-$(mktemp -d /tmp/kalto-fuzz-run-XXXXXX)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
targets=(posfile uci keys)
# A run that takes longer than this is a hang.
timeout_seconds=20
max_len=2048

pids=()
for target in "${targets[@]}"; do
  program="$build/fuzz/fuzz_$target"
  [ -x "$program" ] || { echo "FAIL: no $program" >&2; exit 1; }
  rm -rf "$out/corpus-$target"
  mkdir -p "$out/corpus-$target" "$out/artifacts-$target"
  cp "$source_dir/corpus/$target/"* "$out/corpus-$target/"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    "$program" -max_total_time="$seconds" -timeout="$timeout_seconds" -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$out/artifacts-$target/" "$out/corpus-$target" \
      >"$out/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  wait "${pids[$i]}"
  code=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target.log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]*' "$out/$target.log" | tail -1)
  features=$(grep -o 'ft: [0-9]*' "$out/$target.log" | tail -1)
  entries=$(ls "$out/corpus-$target" | wc -l)
  echo "fuzz $target: ${seconds}s, ${executions:-?} executions, ${coverage:-cov: ?} edges, ${features:-ft: ?} features, corpus $entries inputs, exit $code"
  if [ "$code" != 0 ] || ls "$out/artifacts-$target/" | grep -q .; then
    failed=1
    echo "FAIL: fuzz $target found a problem; its log: $out/$target.log" >&2
    grep -E 'FUZZ FAILURE|ERROR|SUMMARY|runtime error' "$out/$target.log" | head -5 >&2
    ls "$out/artifacts-$target/" >&2
  fi
done
exit $failed
