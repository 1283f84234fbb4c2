#!/usr/bin/env bash
# DOSPROBE.EXE in DOSBox: the mode 12h picture with the palette, an
# extended key through the BIOS keyboard, the clock over a 2-second Delay
# and over pure computation (against wall time), a CR LF file, exit code 0;
# then processor exceptions, which end the program with exit code 255: an
# undefined instruction, vector 8 (a double fault's, shared with the
# timer's IRQ0) while the timer's interrupt is not in service, and a stack
# overflow into the guard below the stack.
build=$1
source "$(dirname "$0")/support/dosbox.sh"

run_dosbox "$build/DOSPROBE.EXE"
wait_title DOSPROBE
# Colour bar: index i fills x 40i..40i+39 on rows 100..119; the white
# diagonal from (0,0) to (639,479) passes (320, 240).
check_picture() {
  python3 - "$work/shot.idx" <<'PY'
import sys
pixels = open(sys.argv[1], "rb").read()
assert len(pixels) == 640 * 480, len(pixels)
for index in range(1, 16):
    for x, y in ((index * 40 + 3, 101), (index * 40 + 20, 118)):  # clear of the diagonals
        if pixels[y * 640 + x] != index:
            sys.exit(f"pixel ({x},{y}) shows {pixels[y * 640 + x]}, expected {index}")
if not any(pixels[240 * 640 + x] == 15 for x in range(316, 325)):
    sys.exit("no diagonal")
PY
}
until_picture check_picture

keys Left
wait_file PROBE.TXT 30
probe=$(tr -d '\r' <"$drive/PROBE.TXT")
grep -q $'\r$' "$drive/PROBE.TXT" || fail "PROBE.TXT lines do not end in CR LF"
[ "$(grep -c $'\r$' "$drive/PROBE.TXT")" -eq 7 ] || fail "PROBE.TXT: not 7 CR LF lines"
echo "$probe" | grep -qx 'vcpi none' || fail "DOSBox 0.74 has no VCPI server: $probe"
echo "$probe" | grep -qx 'keys 0 75' || fail "extended key not read as 0, 75: $probe"
echo "$probe" | grep -qx 'flags iopl 0 nt 0' || fail "the processor check left its flags: $probe"
# Running in extended memory, the program gives its copy in conventional
# memory back: it keeps the stub, the transfer buffer and the real-mode
# stack, which take the copy's place (the file is padded to hold them, also
# where the buffer moves up to a 64 KB boundary): never more than the file
# (and the PSP), where keeping the copy held the file and the buffers.
read -r _ _ held _ free < <(echo "$probe" | grep '^memory')
file_kb=$(( $(stat -c %s "$build/DOSPROBE.EXE") / 1024 ))
echo "conventional memory while running: $held KB held ($file_kb KB file), $free KB free"
[ -n "$free" ] || fail "PROBE.TXT: no memory line: $probe"
[ "$held" -le $((file_kb + 1)) ] || fail "the program holds $held KB of conventional memory while it runs"
delay=$(echo "$probe" | sed -n 's/^delay //p')
busy=$(echo "$probe" | sed -n 's/^busy //p')
wall=$(echo "($file_seen_at - $keys_sent_at) * 100 / 1" | bc)
echo "Delay(2000): $delay hundredths; computation: $busy hundredths; wall time: $wall hundredths"
[ "$delay" -ge 195 ] && [ "$delay" -le 260 ] || fail "Delay(2000) took $delay hundredths"
[ "$busy" -ge 5 ] || fail "the clock stood still during computation ($busy hundredths)"
# The program's clock against the wall: both spans together never run ahead
# of the wall by more than half a second. No upper bound: on a busy host
# DOSBox's clock falls behind the wall clock, and that is no fault of ours.
total=$((delay + busy))
[ $((wall - total)) -ge -50 ] || fail "clock $total ran ahead of wall $wall hundredths"

keys space
wait_dosbox 20
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"
[ "$(tr -d '\r' <"$drive/OUT.TXT")" = "probe done" ] || fail "standard output: $(cat "$drive/OUT.TXT")"
grep -q $'\r$' "$drive/OUT.TXT" || fail "standard output lacks CR LF"
echo "probe passed"

# "x" makes the probe run an undefined instruction, "d" raise vector 8,
# "s" overflow its stack.
for key in x d s; do
  rm -f "$drive"/*
  run_dosbox "$build/DOSPROBE.EXE"
  wait_title DOSPROBE
  until_picture check_picture
  keys "$key"
  wait_dosbox 20
  [ "$exit_code" = 2 ] || fail "after a processor exception ($key): exit code $exit_code (expected 255)"
  [ -f "$drive/PROBE.TXT" ] && fail "the probe went on after the exception ($key)"
  echo "processor exception ($key): the program ended with exit code 2 or above"
done
