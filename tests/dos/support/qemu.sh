# Shared steps of the tests that run a DOS program on a real BIOS and DOS
# kernel: QEMU's PC (SeaBIOS, the 8042, PIT and PIC, a VGA), software
# emulation, booting FreeDOS from tests/dos/freedos/freedos.img. Source it
# with the DOS build directory in $build and the Linux build directory in
# $linux_build. Everything lives in a folder of the test's own ($work): the
# floppy, the monitor's socket, the serial port's file (kept after the test
# when keep_work is set, for a look at a failure).
#   floppy_with FILE...                a fresh floppy with the files on it; CONFIG.SYS loads
#                                      the drivers in $drivers (HIMEM by default)
#   run_program NAME [BEFORE [AFTER]]  AUTOEXEC.BAT runs NAME (output in OUT.TXT) between
#                                      the lines BEFORE and AFTER (newlines between lines);
#                                      QEMU boots it
#   monitor COMMAND...                 QEMU monitor commands, each answered before the next
#   sendkeys KEY...                    keys typed (QEMU's key names: ret, esc, right, f6, shift-k)
#   take_screen                        the screen into $work/shot.idx (palette indices),
#                                      its size into $screen_size (640x480, or 720x400 in text mode)
#   until_screen CHECK                 screens until CHECK passes
#   wait_end                           waits for the shell's last line; sets exit_code and
#                                      end_screen_size (the screen's size then), ends QEMU
#   floppy_file NAME                   a file of the floppy, after the run, on standard output
# and the picture and machine-state steps of support/pictures.sh.
set -euo pipefail
support_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
freedos_image=$support_dir/../freedos/freedos.img
work=$(mktemp -d /tmp/kalto-qemu-XXXXXX)
qemu_pid=

cleanup() {
  [ -n "$qemu_pid" ] && kill -9 "$qemu_pid" 2>/dev/null || true
  [ -n "${keep_work:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/com1.txt" ] && { echo "--- serial port"; cat "$work/com1.txt"; } >&2
  [ -f "$work/shot.ppm" ] && cp "$work/shot.ppm" "$build/failed-qemu-shot.ppm" &&
    echo "screen: $build/failed-qemu-shot.ppm" >&2
  exit 1
}

for tool in qemu-system-i386 mcopy mtype; do
  command -v "$tool" >/dev/null || fail "$tool is missing (the test packages of kalto.sh: qemu-system-x86 mtools)"
done
source "$support_dir/pictures.sh"

floppy=$work/a.img
drivers='\FDOS\HIMEM.EXE'
floppy_with() {  # file...
  cp "$freedos_image" "$floppy"
  local driver file
  {
    printf 'DOS=HIGH\r\n'
    for driver in $drivers; do printf 'DEVICE=%s\r\n' "$driver"; done
    printf 'FILES=20\r\nBUFFERS=20\r\nSHELL=A:\\COMMAND.COM /E:512 /P\r\n'
  } >"$work/CONFIG.SYS"
  mdel -i "$floppy" ::CONFIG.SYS
  mcopy -i "$floppy" "$work/CONFIG.SYS" ::CONFIG.SYS
  for file in "$@"; do mcopy -i "$floppy" "$file" "::$(basename "$file")"; done
}

# The shell reports the exit code and its own end on the serial port, which
# QEMU writes into a file as it arrives.
END_MARK=KALTO-RUN-ENDED
run_program() {  # name [before [after]]
  {
    printf '@echo off\r\n'
    [ -n "${2:-}" ] && printf '%s\n' "$2"
    printf '%s > OUT.TXT\r\n' "$1"
    printf 'echo RC %%ERRORLEVEL%% >COM1\r\n'
    [ -n "${3:-}" ] && printf '%s\n' "$3"
    printf 'echo %s >COM1\r\n' "$END_MARK"
  } | sed 's/\r*$/\r/' >"$work/AUTOEXEC.BAT"
  mdel -i "$floppy" ::AUTOEXEC.BAT
  mcopy -i "$floppy" "$work/AUTOEXEC.BAT" ::AUTOEXEC.BAT
  : >"$work/com1.txt"
  qemu-system-i386 -m 16 -accel tcg -no-reboot \
    -drive "file=$floppy,format=raw,if=floppy" -boot a \
    -display none -vga std -monitor "unix:$work/mon.sock,server,nowait" \
    -serial "file:$work/com1.txt" -audiodev none,id=silent -machine pcspk-audiodev=silent \
    >"$work/qemu.log" 2>&1 &
  qemu_pid=$!
  for _ in $(seq 100); do [ -S "$work/mon.sock" ] && return 0; kill -0 "$qemu_pid" 2>/dev/null || break; sleep 0.1; done
  cat "$work/qemu.log" >&2
  fail "QEMU did not start"
}

# Each command waits for the monitor's next prompt, which it prints once
# the command has been carried out (a screen dump written, a key sent).
monitor() {  # command...
  python3 - "$work/mon.sock" "$@" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.connect(sys.argv[1])
def prompt():
    seen = b""
    while not seen.endswith(b"(qemu) "):
        chunk = s.recv(4096)
        if not chunk:
            sys.exit("the monitor closed")
        seen += chunk
prompt()
for command in sys.argv[2:]:
    s.sendall(command.encode() + b"\n")
    prompt()
PY
}

# Keys a tenth of a second apart (each held for QEMU's 100 ms).
sendkeys() {  # key...
  local key
  for key in "$@"; do monitor "sendkey $key"; sleep 0.1; done
}

# QEMU shows a 6-bit DAC value v as v << 2, with the two low bits set when
# bit 4 of v is (its c6_to_8), in its screen dumps: 21 as 87, 42 as 168, 63
# as 255. Each colour is mapped back to the
# palette index whose 6-bit values it shows; the text mode's 720x400 screen
# gives $screen_size only.
screen_size=
take_screen() {
  rm -f "$work/shot.ppm"
  monitor "screendump $work/shot.ppm"
  screen_size=$(head -c 20 "$work/shot.ppm" | sed -n 2p | tr ' ' x)
  [ "$screen_size" = 640x480 ] || return 0
  python3 - "$work/shot.ppm" "$work/shot.idx" <<'PY'
import sys
palette = [(0,0,0),(0,0,42),(0,42,0),(0,42,42),(42,0,0),(42,0,42),(42,21,0),(42,42,42),
           (21,21,21),(21,21,63),(21,63,21),(21,63,63),(63,21,21),(63,21,63),(63,63,21),(63,63,63)]
shown = {bytes((v << 2) | (3 if v & 0x10 else 0) for v in rgb): i for i, rgb in enumerate(palette)}
data = open(sys.argv[1], "rb").read()
pixels = data[data.index(b"255\n") + 4:]
open(sys.argv[2], "wb").write(bytes(shown.get(pixels[i:i + 3], 255) for i in range(0, 640 * 480 * 3, 3)))
PY
}

# Polls the screen until the check passes: a generous count of looks, so
# that a slow machine only makes it take longer.
until_screen() {  # check command
  local reason=
  for _ in $(seq 300); do
    take_screen
    if [ "$screen_size" = 640x480 ]; then reason=$("$@" 2>&1) && return 0; else reason="screen $screen_size"; fi
    kill -0 "$qemu_pid" 2>/dev/null || fail "QEMU ended"
    sleep 0.3
  done
  fail "screen: $reason"
}

wait_end() {
  for _ in $(seq 1200); do
    grep -q "$END_MARK" "$work/com1.txt" && break
    kill -0 "$qemu_pid" 2>/dev/null || fail "QEMU ended before the shell's last line"
    sleep 0.25
  done
  grep -q "$END_MARK" "$work/com1.txt" || fail "the program did not end"
  exit_code=$(sed -n 's/^RC \([0-9]*\).*/\1/p' "$work/com1.txt" | head -1)
  take_screen
  end_screen_size=$screen_size
  monitor quit 2>/dev/null || true
  wait "$qemu_pid" || true
  qemu_pid=
}

floppy_file() { mtype -i "$floppy" "::$1"; }
