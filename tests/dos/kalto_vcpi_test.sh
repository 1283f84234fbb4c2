#!/usr/bin/env bash
# KALTO.EXE under a memory manager that runs DOS in virtual 8086 mode and
# speaks VCPI: DOSBox-X (tests/dos/dosbox-x/run.js) with its EMM386 active
# from the start and VCPI on, in two configurations: with an XMS driver
# (the image's memory from XMS), and without one (DOSSTATE X hides
# DOSBox-X's: the image's memory is the server's own pages, which
# DOSPROBE.EXE sees taken while it runs). DOSSTATE.COM records the machine
# around every run, the VCPI server's free pages among it, and every record
# pair agrees, the resident INT 1Ch counter having counted every tick:
#   - a game: the start screen, a mate in two typed in the editor and solved
#     (the announcement and the played key move equal the Linux headless
#     frames), Ctrl-C typed meanwhile (a key here, not an abort), Esc: exit
#     code 0, the key move in WEPLAYED.TXT;
#   - DOSPROBE.EXE's processor exceptions (an undefined instruction, a stack
#     overflow): exit code 255;
#   - a write-protected disk (DOSSTATE W): the critical error failed, the
#     I/O error report, exit code 2; where DOS allows only Abort (DOSSTATE
#     A), DOS's own end of the program;
#   - DOSPROBE.EXE's run to its end: exit code 0, and the server's pages it
#     holds meanwhile;
#   - without XMS, a server short of pages, or one that runs out of them
#     half way through (DOSSTATE G, F): "Not enough extended memory.",
#     exit code 1.
# The same program refuses where the manager offers no VCPI (FreeDOS
# EMM386, kalto_qemu_test).
build=$1
linux_build=$2
work=$(mktemp -d /tmp/kalto-vcpi-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/support/pictures.sh"
runner_dir=$(cd "$(dirname "$0")/dosbox-x" && pwd)
[ -d "$runner_dir/node_modules/emulators" ] ||
  fail "the emulators package is not installed: npm ci --prefix tests/dos/dosbox-x"

vcpi_dos='"xms=true", "ems=emm386", "vcpi=true", "emm386 startup active=true"'
json_keys() { printf '"%s",' "$@" | sed 's/,$//'; }

# Runs PROGRAM in DOSBox-X under VCPI with the steps (JSON, the list's
# inside) between DOSSTATE's records; the files of C: land in $out. The
# emulator's own breakdown (exit code 3 of run.js, see
# kalto_dosbox_x_test) runs the session once more.
session() {  # name program steps [a DOSSTATE line before [a line after]]
  out=$work/$1
  cat >"$work/$1.json" <<JSON
{
  "dos": [$vcpi_dos],
  "before": ["DOSSTATE I", ${4:+$4, }$resident "DOSSTATE > BEFORE.TXT"],
  "after": [${5:+$5, }"DOSSTATE > AFTER.TXT"],
  "steps": [${3:+$3, }{"end": 60}]
}
JSON
  local attempt code
  for attempt in 1 2; do
    rm -rf "$out" && mkdir -p "$out"
    code=0
    node "$runner_dir/run.js" "$2" "$out" "$work/$1.json" "$build/DOSSTATE.COM" >"$work/$1.log" 2>&1 || code=$?
    [ "$code" = 3 ] && [ "$attempt" = 1 ] || break
    echo "$1: the emulator itself failed; once more" >&2
  done
  [ "$code" = 0 ] || { tail -20 "$work/$1.log" | cut -c1-2000 >&2; fail "$1: the DOSBox-X run failed"; }
  [ -s "$out/OUT.TXT" ] && grep -q 'virtual 8086' "$out/OUT.TXT" && fail "$1: refused: $(cat "$out/OUT.TXT")"
  same_machine_state "$out/BEFORE.TXT" "$out/AFTER.TXT" "$1"
}
# 0, 1, or 2 for 2 and above, as the runner's files say.
exit_code() {
  local code
  for code in 2 1 0; do [ -n "$(tr -d '\r\n ' <"$out/RC$code.TXT" 2>/dev/null)" ] && { echo "$code"; return; }; done
  echo missing
}

# The mate in two of kalto_mate_test.
mate_squares='886B13N44R33k1N281K6'
headless_frame "" "$work/start.idx"
headless_frame "\\0@${mate_squares}wy\\0<" "$work/announced.idx"
headless_frame "\\0@${mate_squares}wy\\0< " "$work/played.idx"
thinking='[[0, 272, 120, 320], [0, 428, 120, 440]]'
# DOSPROBE.EXE's colour bars (index i at x 40i..40i+39, rows 100..119), but
# where its diagonals cross them: drawn, the probe waits for its key.
python3 - "$work/bars.idx" <<'PY'
import sys
picture = bytearray(640 * 480)
for index in range(16):
    for y in range(100, 120):
        picture[y * 640 + index * 40:y * 640 + index * 40 + 40] = bytes([index]) * 40
open(sys.argv[1], "wb").write(picture)
PY
bars_only='[[0, 0, 640, 100], [0, 120, 640, 480], [125, 100, 165, 120], [475, 100, 515, 120]]'

# The configurations: the memory's source, and DOSSTATE's line that makes it.
configurations=(
  "xms"
  "pages \"DOSSTATE X\","
)
# The probe's image in pages: its header's total size (offset 16 of the
# flat image the build leaves beside DOSPROBE.EXE), rounded up.
image_pages=$(python3 -c 'import struct, sys; print((struct.unpack_from("<I", open(sys.argv[1], "rb").read(20), 16)[0] + 4095) // 4096)' "$build/dosprobe.img")
for configuration in "${configurations[@]}"; do
read -r memory resident <<<"$configuration"
session "$memory-game" "$build/KALTO.EXE" "
    {\"until\": \"$work/start.idx\", \"save\": \"start.idx\", \"seconds\": 60},
    {\"keys\": [\"Ctrl-c\", $(json_keys F6 8 8 6 B 1 3 N 4 4 R 3 3 k 1 N 2 8 1 K 6 w y F2)]},
    {\"until\": \"$work/announced.idx\", \"skip\": $thinking, \"save\": \"announced.idx\", \"seconds\": 60},
    {\"keys\": [\"space\"]},
    {\"until\": \"$work/played.idx\", \"skip\": $thinking, \"save\": \"played.idx\", \"seconds\": 60},
    {\"keys\": [\"Escape\"]}"
[ "$(exit_code)" = 0 ] || fail "$memory: a game: exit code $(exit_code)"
grep -q 'Kb1-a2' "$out/WEPLAYED.TXT" || fail "$memory: a game: the key move is not in the log: $(cat -A "$out/WEPLAYED.TXT")"
echo "$memory: a game under VCPI: start screen, the mate announced and played as on Linux, exit code 0"

for key in x s; do
  session "$memory-exception-$key" "$build/DOSPROBE.EXE" \
    "{\"until\": \"$work/bars.idx\", \"skip\": $bars_only, \"save\": \"bars.idx\", \"seconds\": 60}, {\"keys\": [\"$key\"]}"
  [ "$(exit_code)" = 2 ] || fail "$memory: a processor exception ($key): exit code $(exit_code) (expected 255)"
  [ -f "$out/PROBE.TXT" ] && fail "$memory: a processor exception ($key): the probe went on"
  echo "$memory: a processor exception ($key) under VCPI: exit code 2 or above"
done

# The probe's extended key and its last key typed at once: it measures,
# writes PROBE.TXT, takes the key waiting and ends.
session "$memory-probe" "$build/DOSPROBE.EXE" \
  "{\"until\": \"$work/bars.idx\", \"skip\": $bars_only, \"save\": \"bars.idx\", \"seconds\": 60}, {\"keys\": [\"Left\", \"space\"]}"
[ "$(exit_code)" = 0 ] || fail "$memory: the probe: exit code $(exit_code)"
free_before=$(( 16#$(sed -n 's/^vcpi \([0-9A-F]*\).*/\1/p' "$out/BEFORE.TXT") ))
free_running=$(tr -d '\r' <"$out/PROBE.TXT" | sed -n 's/^vcpi free //p')
[ -n "$free_running" ] || fail "$memory: the probe saw no VCPI server: $(cat "$out/PROBE.TXT")"
taken=$(( free_before - free_running ))
echo "$memory: the probe held $taken of the server's $free_before free pages while it ran"
if [ "$memory" = pages ]; then
  [ "$taken" = "$image_pages" ] || fail "pages: the probe held $taken pages, not its $image_pages"
  # Too few pages: counted short (DOSSTATE G), or running out half way
  # through the taking (DOSSTATE F): the refusal, exit code 1, and every
  # page taken given back.
  for shortage in G F; do
    session "$memory-short-$shortage" "$build/KALTO.EXE" "" "\"DOSSTATE $shortage\"" '"DOSSTATE K"'
    [ "$(exit_code)" = 1 ] || fail "pages short ($shortage): exit code $(exit_code)"
    [ "$(tr -d '\r' <"$out/OUT.TXT")" = "Not enough extended memory." ] ||
      fail "pages short ($shortage): $(cat -A "$out/OUT.TXT")"
    echo "pages short ($shortage): the refusal, exit code 1"
  done
fi

# Where DOS allows only Abort (DOSSTATE A), DOS ends the program itself:
# the stub undoes the start-up on the way, through the server.
session "$memory-abort" "$build/KALTO.EXE" "" '"DOSSTATE A"'
echo "$memory: a critical error that DOS aborts under VCPI: the machine as it was"

# The first write to the game log (its header, at the start) meets it.
session "$memory-write-protected" "$build/KALTO.EXE" "" '"DOSSTATE W"'
[ "$(exit_code)" = 2 ] || fail "$memory: a write-protected disk: exit code $(exit_code)"
report=$(tr -d '\r' <"$out/OUT.TXT")
[ "$report" = "KALTO 5: I/O error: cannot write to the game log weplayed.txt: Disk is write-protected" ] ||
  fail "$memory: a write-protected disk: $(cat -A "$out/OUT.TXT")"
echo "$memory: a write-protected disk under VCPI: $report"
done
