# Steps shared by the tests that run a DOS program in an emulator (DOSBox,
# QEMU): pictures as palette indices compared with the Linux kalto-classic's
# headless frames, and DOSSTATE.COM's records compared. Sourced with $work
# (the test's own folder), $linux_build and a fail function set.
#   exact_picture PNG OUT        a headless PNG as palette indices
#   same_picture INDICES [box]   the last screenshot ($work/shot.idx) agrees
#   headless_frame KEYS OUT      the Linux headless frame after KEYS
#   same_machine_state B A WHAT  DOSSTATE.COM's records before and after agree

# Exact palette indices of a PNG written by the headless backend.
exact_picture() {  # png output
  convert "$1" -depth 8 rgb:- | python3 -c '
import sys
palette = [(0,0,0),(0,0,168),(0,168,0),(0,168,168),(168,0,0),(168,0,168),(168,84,0),(168,168,168),
           (84,84,84),(84,84,252),(84,252,84),(84,252,252),(252,84,84),(252,84,252),(252,252,84),(252,252,252)]
index = {bytes(rgb): i for i, rgb in enumerate(palette)}
data = sys.stdin.buffer.read()
sys.stdout.buffer.write(bytes(index.get(data[3 * i:3 * i + 3], 254) for i in range(len(data) // 3)))
' >"$2"
}

# Compares the last screenshot ($work/shot.idx) with the palette indices of
# a file, within the rectangle x0 y0 x1 y1 (exclusive; the whole screen by
# default) and outside the rectangles in $skip (groups of four numbers);
# prints the differing pixels' count and box and fails when any differ.
skip=
same_picture() {  # indices [x0 y0 x1 y1]
  python3 - "$work/shot.idx" "$skip" "$@" <<'PY'
import sys
shot = open(sys.argv[1], "rb").read()
numbers = [int(v) for v in sys.argv[2].split()]
skipped = [numbers[i:i + 4] for i in range(0, len(numbers), 4)]
want = open(sys.argv[3], "rb").read()
x0, y0, x1, y1 = (int(v) for v in sys.argv[4:8]) if len(sys.argv) > 4 else (0, 0, 640, 480)
if len(shot) != 640 * 480 or len(want) != 640 * 480:
    sys.exit("pictures are not 640x480")
def kept(x, y):
    return not any(a <= x < c and b <= y < d for a, b, c, d in skipped)
diff = [(x, y) for y in range(y0, y1) for x in range(x0, x1)
        if shot[y * 640 + x] != want[y * 640 + x] and kept(x, y)]
if diff:
    xs = [x for x, _ in diff]
    ys = [y for _, y in diff]
    sys.exit(f"{len(diff)} pixels differ within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}")
PY
}

# The Linux kalto-classic's headless picture after the given keys (see
# tests/frames/headless_frame.cpp), as palette indices.
headless_frame() {  # keys output
  local dir=$work/headless
  mkdir -p "$dir"
  (cd "$dir" && "$linux_build/classic_frame" "$dir/frame.png" "$1") || fail "classic_frame failed"
  exact_picture "$dir/frame.png" "$2"
}

# DOSSTATE.COM's records (tests/dos/dosstate.asm) from before and after a
# program: equal but for the clock and the count of releases of the time
# slice (which the program makes while it waits), and the resident counter
# of INT 1Ch calls counted every tick that passed (one either way for a
# tick between the two readings).
same_machine_state() {  # before after what
  local before=$1 after=$2
  [ -s "$before" ] && [ -s "$after" ] || fail "$3: no machine state recorded"
  diff <(grep -v '^ticks\|^releases' "$before") <(grep -v '^ticks\|^releases' "$after") >&2 || fail "$3: the machine state changed"
  grep -q '^a20 ' "$before" || fail "$3: no A20 state"
  # ticks TTTTTTTT count CCCCCCCC, in hex.
  local t0 c0 t1 c1
  read -r _ t0 _ c0 < <(grep '^ticks' "$before" | tr -d '\r')
  read -r _ t1 _ c1 < <(grep '^ticks' "$after" | tr -d '\r')
  local ticks=$(( 16#$t1 - 16#$t0 )) calls=$(( 16#$c1 - 16#$c0 ))
  echo "$3: machine state unchanged ($(grep '^a20' "$before" | tr -d '\r')); $ticks ticks, $calls INT 1Ch calls"
  [ "$ticks" -gt 0 ] || fail "$3: no tick passed"
  [ $(( ticks - calls )) -ge -1 ] && [ $(( ticks - calls )) -le 1 ] ||
    fail "$3: $ticks timer ticks but $calls INT 1Ch calls"
}
