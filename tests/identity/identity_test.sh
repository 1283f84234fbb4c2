#!/usr/bin/env bash
# kalto and kalto-i386 behave identically: the same scripted headless runs
# (fixed seeds, the virtual clock, keys at set virtual times) and engine
# searches, built for x86-64 and for i386, must leave byte-identical
# folders: games.txt, position files, pictures, node counts, moves, scores.
#
#   tests/identity/identity_test.sh <x86-64 kalto_identity_runs> <i386 kalto_identity_runs>
set -u
work=$(mktemp -d /tmp/kalto-identity-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for build in 1 2; do
  tool=${!build}
  [ -x "$tool" ] || fail "no identity tool at $tool"
  "$tool" "$work/$build" || fail "$tool did not complete"
done
# The runs must have done what they are for, or identity proves little.
for run in play-save-load random-setup-computer-white analysis colours-board-time; do
  [ -s "$work/1/$run/games.txt" ] || fail "$run left no games.txt"
  [ "$(stat -c %s "$work/1/$run/frame-final.raw")" = 307200 ] || fail "$run: no picture"
  grep -q '^exit code 0$' "$work/1/$run/summary.txt" || fail "$run did not end by Esc"
done
for saved in play-save-load/game1.k5g random-setup-computer-white/setup.k5g; do
  [ "$(stat -c %s "$work/1/$saved" 2>/dev/null)" = 336 ] || fail "no saved position $saved"
done
[ "$(grep -c ' nodes [1-9]' "$work/1/engine-searches.txt")" = 8 ] || fail "engine searches missing"
grep -q 'Loaded position game1.k5g' "$work/1/play-save-load/games.txt" || fail "the load was not logged"
if ! diff -r "$work/1" "$work/2" >"$work/diff.txt"; then
  head -40 "$work/diff.txt"
  fail "the two builds differ"
fi
echo "identical: $(find "$work/1" -type f | wc -l) files, $(du -sb "$work/1" | cut -f1) bytes"
sed 's/^/  /' "$work/1/engine-searches.txt"
