#!/usr/bin/env bash
# CLASSBEN.EXE in DOSBox and classben_linux on Linux search the same tree:
# the same move, score, depth and generation count; and both node rates,
# each over the seconds of its repeated searches.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

run_dosbox "$build/CLASSBEN.EXE"
wait_dosbox 120
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"
dos=$(tr -d '\r' <"$drive/BENCH.TXT")
linux=$(cd "$work" && "$linux_build/classben_linux" | tr -d '\r')
echo "DOSBox: $dos"
echo "Linux:  $linux"
[ "${dos% runs *}" = "${linux% runs *}" ] || fail "the DOS engine searched another tree"
rate() { echo "$1" | awk '{for (i = 1; i < NF; ++i) if ($i == "generations") g = $(i + 1); else if ($i == "runs") r = $(i + 1);
                                                     else if ($i == "hundredths") h = $(i + 1);
                           printf "%d", (h > 0 ? g * r * 100 / h : 0)}'; }
echo "generations a second: DOSBox $(rate "$dos"), Linux $(rate "$linux")"
