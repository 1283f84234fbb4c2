#!/usr/bin/env bash
# KALTO.EXE's tones at a 386's speed (cycles=3000), recorded by DOSBox's
# wave capture of the PC speaker, which runs on the emulated machine's time:
# the 300 Hz tone of F4 switching the sound on and the one after a computer
# move last 15 hundredths (the wait ends once the clock's hundredths have
# advanced by 15, polled every hundredth: 141 to 160 ms, with a few ms of
# the measure either way), the 500 Hz announcement of a mate 100 ms.
build=$1
linux_build=$2
source "$(dirname "$0")/support/dosbox.sh"

dos_cycles=3000
dos_sound=true
mkdir -p "$work/capture"
run_dosbox "$build/KALTO.EXE"
wait_title KALTO
headless_frame "" "$work/start.idx"
until_picture same_picture "$work/start.idx"

keys ctrl+F6
# The capture drops the start of the first tone after the speaker was
# silent for a while: a first tone (F4 off, F4 on) that is not measured.
keys F4 F4
sleep 1
keys F4 F4
# The mate in two of kalto_mate_test, solved and played.
mate_squares='886B13N44R33k1N281K6'
skip="0 272 120 320  0 428 120 440"
keys F6 8 8 6 B 1 3 N 4 4 R 3 3 k 1 N 2 8 1 K 6 w y F2
headless_frame "\\0@${mate_squares}wy\\0<" "$work/announced.idx"
until_picture same_picture "$work/announced.idx"
keys space
headless_frame "\\0@${mate_squares}wy\\0< " "$work/played.idx"
until_picture same_picture "$work/played.idx"
sleep 1
keys ctrl+F6
keys Escape
wait_dosbox 60
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"

wave=$(ls "$work"/capture/*.wav 2>/dev/null | head -1)
[ -n "$wave" ] || fail "DOSBox recorded no wave file"
# Each tone: frequency and length from the first to the last change of sign.
python3 - "$wave" <<'PY' || fail "the tones are not as long as they should be"
import array, sys, wave
w = wave.open(sys.argv[1])
rate, channels = w.getframerate(), w.getnchannels()
samples = array.array('h', w.readframes(w.getnframes()))[0::channels]
tones, start, last, changes, previous = [], None, None, 0, 0
for i, v in enumerate(samples):
    sign = 1 if v > 500 else -1 if v < -500 else 0
    if sign and previous and sign != previous:
        if start is None or i - last > rate // 50:  # a gap of 20 ms ends a tone
            if start is not None: tones.append((start, last, changes))
            start, changes = i, 0
        last, changes = i, changes + 1
    if sign: previous = sign
if start is not None: tones.append((start, last, changes))
found = [(round(changes / 2 / ((end - begin) / rate)), (end - begin) * 1000 / rate)
         for begin, end, changes in tones if end > begin]
print("tones (Hz, ms):", ", ".join(f"{hz} Hz {ms:.1f} ms" for hz, ms in found))
# The warm-up tone, then F4's, the announcement and the move's.
expected = [(300, 138, 165), (500, 95, 106), (300, 138, 165)]
measured = found[-3:]
ok = len(found) >= 4 and all(abs(hz - want) <= want * 0.05 and low <= ms <= high
                             for (hz, ms), (want, low, high) in zip(measured, expected))
sys.exit(0 if ok else 1)
PY
