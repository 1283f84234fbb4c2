#!/usr/bin/env bash
# KALTO.EXE under a second emulator, DOSBox-X (the emulators package, run
# in Node.js by tests/dos/dosbox-x/run.js; ./kalto.sh test installs it with
# npm ci from the committed lock file): the start screen, then a position
# set up in the editor where a move of White's leaves Black one reply; the
# move typed, the reply played. Both pictures equal DOSBox 0.74's, palette
# index for palette index, and DOSBox 0.74's equal the Linux headless
# frames; both emulators log the same game. DOSBox-X also records the
# machine state around that run (DOSSTATE.COM, as in kalto_citizen_test):
# unchanged, and INT 1Ch called at every tick. DOSBox-X answers the
# release of the time slice (INT 2Fh AX=1680h), which DOSSTATE N counts:
# the program's key waits give the processor back to it again and again.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"
runner_dir=$(cd "$(dirname "$0")/dosbox-x" && pwd)
[ -d "$runner_dir/node_modules/emulators" ] ||
  fail "the emulators package is not installed: npm ci --prefix tests/dos/dosbox-x"

# 8: k7, 7: 2K5, 6-3 empty, 2: 7P, 1 empty; White to move, no mate search.
# h2-h3 (the cursor from a1: seven right, one up) leaves Black Ka8-a7 alone.
editor_keys=(F6 k 7 2 K 5 8 8 8 8 7 P 8 w n)
move_keys=(Right Right Right Right Right Right Right Up Return Up Return)
headless_frame "" "$work/start.idx"
# The move is typed once the editor has ended: the program drops keys
# typed ahead of its questions.
headless_frame '\0@k72K588887P8wn' "$work/editor.idx"
headless_frame '\0@k72K588887P8wn\0M\0M\0M\0M\0M\0M\0M\0H\r\0H\r' "$work/reply.idx"
# The thinking texts (score, nodes) depend on the root's random term.
skip="0 272 120 320  0 428 120 440"
skip_json='[[0, 272, 120, 320], [0, 428, 120, 440]]'

run_dosbox "$build/KALTO.EXE"
wait_title KALTO
until_picture same_picture "$work/start.idx"
cp "$work/shot.idx" "$work/dosbox-start.idx"
keys "${editor_keys[@]}"
until_picture same_picture "$work/editor.idx"
keys "${move_keys[@]}"
until_picture same_picture "$work/reply.idx"
cp "$work/shot.idx" "$work/dosbox-reply.idx"
keys Escape
wait_dosbox 20
[ "$exit_code" = 0 ] || fail "DOSBox 0.74: exit code $exit_code"
echo "DOSBox 0.74: start screen and reply equal to the headless frames"

x_out=$work/dosbox-x
mkdir -p "$x_out"
json_keys() { printf '"%s",' "$@" | sed 's/,$//'; }
cat >"$work/steps.json" <<JSON
{
  "before": ["DOSSTATE I", "DOSSTATE N", "DOSSTATE > BEFORE.TXT"],
  "after": ["DOSSTATE > AFTER.TXT"],
  "steps": [
    {"until": "$work/start.idx", "save": "start.idx", "seconds": 60},
    {"keys": [$(json_keys "${editor_keys[@]}")]},
    {"until": "$work/editor.idx", "save": "editor.idx", "seconds": 60},
    {"keys": [$(json_keys "${move_keys[@]}")]},
    {"until": "$work/reply.idx", "skip": $skip_json, "save": "reply.idx", "seconds": 60},
    {"keys": ["Escape"]},
    {"end": 30}
  ]
}
JSON
# The emulator's own WebAssembly code has broken down once in 13 runs (a
# RuntimeError inside it, exit code 3 of run.js): the session is then run
# once more, and said so. Any other failure fails at once.
for attempt in 1 2; do
  rm -rf "$x_out" && mkdir -p "$x_out"
  runner_code=0
  node "$runner_dir/run.js" "$build/KALTO.EXE" "$x_out" "$work/steps.json" "$build/DOSSTATE.COM" >"$work/node.log" 2>&1 ||
    runner_code=$?
  [ "$runner_code" = 3 ] && [ "$attempt" = 1 ] || break
  echo "DOSBox-X: the emulator itself failed; once more:" >&2
  tail -3 "$work/node.log" | cut -c1-200 >&2
done
[ "$runner_code" = 0 ] || {
  tail -20 "$work/node.log" | cut -c1-2000 >&2
  [ -f "$x_out/reply.idx" ] && cp "$x_out/reply.idx" "$build/failed-dosbox-x-reply.idx"
  fail "DOSBox-X run failed"
}
# By palette index against DOSBox 0.74's pictures.
for picture in start reply; do
  cp "$x_out/$picture.idx" "$work/shot.idx"
  same_picture "$work/dosbox-$picture.idx" || fail "DOSBox-X's $picture picture differs from DOSBox 0.74's"
done
echo "DOSBox-X: start screen and reply equal to DOSBox 0.74's"
[ "$(tr -d '\r\n ' <"$x_out/RC0.TXT" 2>/dev/null)" = 0 ] || fail "DOSBox-X: exit code not 0"
diff "$drive/WEPLAYED.TXT" "$x_out/WEPLAYED.TXT" >&2 || fail "the two emulators logged different games"
grep -q $'^  1\.  h2-h3     Ka8-a7\r$' "$x_out/WEPLAYED.TXT" || fail "DOSBox-X: the move and its reply are not in the log"
echo "DOSBox-X: the same game log"
same_machine_state "$x_out/BEFORE.TXT" "$x_out/AFTER.TXT" "DOSBox-X"
releases=$(( 16#$(sed -n 's/^releases \([0-9A-F]*\).*/\1/p' "$x_out/AFTER.TXT") ))
echo "DOSBox-X: $releases releases of the time slice"
[ "$releases" -gt 1 ] || fail "DOSBox-X answers the release of the time slice, but the program asked $releases times"
