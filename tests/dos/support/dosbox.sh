# Shared steps of the tests that run a DOS program in DOSBox under Xvfb.
# Source it with the DOS build directory in $build and the Linux build
# directory (for classic_frame) in $linux_build; it starts Xvfb (through
# the window tests' support) and offers:
#   run_dosbox EXE [machine]   start DOSBox on a fresh C: holding EXE
#   wait_title TEXT            wait until the DOSBox caption contains TEXT
#   keys KEY...                type keys (xdotool key names) into DOSBox; sets keys_sent_at
#   take_shot                  screenshot of the 640x480 window into $shot
#   until_picture CHECK        screenshots until CHECK (reading $work/shot.idx) passes
#   wait_file NAME [seconds]   wait for a file in the C: drive; sets file_seen_at
#   wait_dosbox [seconds]      wait for DOSBox to end; sets exit_code (0, 1, 2 for 2 and above)
#   palette_picture PNG OUT    the screenshot as palette indices (one byte a pixel)
# and the picture and machine-state steps of support/pictures.sh.
set -euo pipefail
support_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$support_dir/../../scripts/support/x11.sh"
source "$support_dir/pictures.sh"

drive=$work/c
mkdir -p "$drive"
export HOME=$work           # DOSBox keeps its own settings file under HOME
export SDL_AUDIODRIVER=dummy
# X11 only: without it SDL falls back to drawing in text on the terminal
# when the display refuses it for a moment.
export SDL_VIDEODRIVER=x11

# dos_ems and dos_xms set DOSBox's EMS and XMS (both on by default, as in DOSBox),
# dos_cycles its speed (max by default; 3000 is roughly a slow 386), dos_sound
# whether it makes sound (false by default; with it, Ctrl-F6 records the PC
# speaker into a wave file in $work/capture).
# dos_autolock false keeps DOSBox from capturing the mouse at a click, so
# that its mouse follows the host pointer's place in the window.
# before_run and after_run are autoexec lines around the program's run.
# With read_only set, C: is a read-only drive (mounted as a CD-ROM) and
# standard output and the exit code files go to D: ($work/d).
read_only=
run_dosbox() {  # program [machine]
  cp "$1" "$drive/"
  local name mount_options= out=
  name=$(basename "$1")
  if [ -n "$read_only" ]; then
    mkdir -p "$work/d"
    mount_options="-t cdrom"
    out='D:\'
  fi
  cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
fullscreen=false
autolock=${dos_autolock:-true}
[render]
scaler=none
aspect=false
frameskip=0
[dosbox]
machine=${2:-svga_s3}
captures=$work/capture
[cpu]
core=auto
cycles=${dos_cycles:-max}
[dos]
ems=${dos_ems:-true}
xms=${dos_xms:-true}
[mixer]
nosound=$([ "${dos_sound:-false}" = true ] && echo false || echo true)
rate=22050
[autoexec]
mount c "$drive" $mount_options
mount d "$work/d"
c:
${before_run:-}
$name > ${out}OUT.TXT
if errorlevel 2 echo 2 > ${out}RC2.TXT
if errorlevel 1 echo 1 > ${out}RC1.TXT
if not errorlevel 1 echo 0 > ${out}RC0.TXT
${after_run:-}
exit
CONF
  # DOSBox now and then fails to open the display while the machine is
  # busy ("Couldn't open X11 display"): it is started again then.
  window=
  local attempt
  for attempt in 1 2 3; do
    dosbox -conf "$work/dosbox.conf" >"$work/dosbox.log" 2>&1 &
    program_pid=$!
    for _ in $(seq 100); do
      window=$(xdotool search --name '^DOSBox' 2>/dev/null | head -1 || true)
      [ -n "$window" ] && break
      kill -0 "$program_pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$window" ] && break
    grep -aq "Can't init SDL" "$work/dosbox.log" || break
    wait "$program_pid" || true
    sleep 1
  done
  [ -n "$window" ] || { tail -c 2000 "$work/dosbox.log" | strings >&2; fail "no DOSBox window on $DISPLAY"; }
}

wait_title() {  # text
  for _ in $(seq 200); do
    xdotool getwindowname "$window" 2>/dev/null | grep -q "$1" && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "DOSBox ended while waiting for '$1'"
    sleep 0.1
  done
  fail "DOSBox caption never showed '$1'"
}

# DOSBox ignores synthetic events: keys go through XTEST to the focused
# window, with the pointer inside it (SDL 1.2 takes no keys otherwise).
keys() {
  xdotool mousemove --window "$window" 320 240 2>/dev/null || true
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.2
  keys_sent_at=$(date +%s.%N)
  xdotool key --delay 80 "$@" 2>/dev/null || true
  sleep 0.3
}

wait_dosbox() {  # [seconds]
  local tenths=$(( ${1:-20} * 10 ))
  for _ in $(seq "$tenths"); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && fail "DOSBox did not end"
  wait "$program_pid" || true
  program_pid=
  # The shell opens each redirection whether or not its condition holds, so
  # every condition writes a file of its own: 0, 1, or 2 for 2 and above.
  exit_code=missing
  local code dir=$drive
  [ -n "$read_only" ] && dir=$work/d
  for code in 2 1 0; do
    if [ -s "$dir/RC$code.TXT" ]; then
      exit_code=$code
      break
    fi
  done
}

# Waits until a file appears in the C: drive and stops growing.
wait_file() {  # name [seconds]
  local tenths=$(( ${2:-20} * 10 ))
  for _ in $(seq "$tenths"); do [ -f "$drive/$1" ] && break; sleep 0.1; done
  [ -f "$drive/$1" ] || fail "no $1 in the DOS folder"
  file_seen_at=$(date +%s.%N)
  sleep 0.3
}

# The DAC shows a 6-bit value v as v * 255 / 63 (42 as 170), where the
# palette says v * 4 (168): each screenshot colour is mapped back to the
# palette index whose 6-bit value it shows.
palette_picture() {  # png output
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
palette = [(0,0,0),(0,0,168),(0,168,0),(0,168,168),(168,0,0),(168,0,168),(168,84,0),(168,168,168),
           (84,84,84),(84,84,252),(84,252,84),(84,252,252),(252,84,84),(252,84,252),(252,252,84),(252,252,252)]
shown = {}
for index, rgb in enumerate(palette):
    shown[bytes((c // 4) * 255 // 63 for c in rgb)] = index
data = sys.stdin.buffer.read()
out = bytearray(len(data) // 3)
for i in range(len(out)):
    out[i] = shown.get(data[3 * i:3 * i + 3], 255)
sys.stdout.buffer.write(out)
' >"$2"
}

# Takes screenshots until the check passes on one ($picture_looks of them,
# 40 by default: about 10 s): the program draws some time after its caption
# appears.
picture_looks=40
until_picture() {  # check command
  local reason
  for _ in $(seq "$picture_looks"); do
    take_shot
    palette_picture "$shot" "$work/shot.idx"
    reason=$("$@" 2>&1) && return 0
    sleep 0.25
  done
  fail "picture: $reason"
}




# Keeps the last screenshot beside the build when a picture check fails.
keep_shot() {  # name
  cp "$shot" "$build/failed-$1.png"
  echo "screenshot kept: $build/failed-$1.png" >&2
}

