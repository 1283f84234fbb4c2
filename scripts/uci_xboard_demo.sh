#!/usr/bin/env bash
# kalto-uci inside a real GUI: xboard under Xvfb, with Debian's polyglot
# adapter between xboard's protocol and UCI, playing a game against fairymax
# on a 20-second clock. Leaves a screenshot, the game and polyglot's log of
# the UCI traffic in the output directory.
#
#   scripts/uci_xboard_demo.sh <build dir> <output dir> [seconds before the screenshot]
set -eu
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
seconds=${3:-20}
uci="$build/uci/kalto-uci"
[ -x "$uci" ] || { echo "no kalto-uci at $uci" >&2; exit 1; }
export PATH="$PATH:/usr/games"
for tool in Xvfb xboard polyglot fairymax import; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

# 1. polyglot's settings: which engine, where, and a log of every UCI line.
cat >"$out/kalto.ini" <<INI
[PolyGlot]
EngineName = KALTO 5
EngineCommand = $uci
EngineDir = $out
Log = true
LogFile = $out/polyglot.log
[Engine]
Randomness = 4
INI
rm -f "$out/polyglot.log" "$out/game.pgn"

# 2. A private X display, on a number Xvfb picks itself and writes to a pipe:
# a guessed number could belong to another X server on the same machine.
fifo=$(mktemp -u /tmp/kalto-displayfd-XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
number=
read -r -t 20 number <"$fifo" || number=
rm -f "$fifo"
[ -n "$number" ] || { echo "Xvfb reported no display" >&2; kill "$xvfb_pid" 2>/dev/null; exit 1; }
display=:$number
xboard_pid=
# xboard may ignore SIGTERM; without its display it ends in any case, and
# polyglot and kalto-uci end with their input.
cleanup() {
  if [ -n "$xboard_pid" ]; then
    kill "$xboard_pid" 2>/dev/null || true
    sleep 0.5
    kill -9 "$xboard_pid" 2>/dev/null || true
  fi
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# 3. xboard: KALTO 5 (through polyglot) as White against fairymax.
(cd "$out" && DISPLAY=$display exec xboard -fcp "polyglot $out/kalto.ini" -fd "$out" -scp fairymax -sd "$out" \
  -initialMode TwoMachines -tc 0:20 -inc 0 -showThinking true -soundProgram true \
  -saveGameFile "$out/game.pgn" >"$out/xboard.log" 2>&1) &
xboard_pid=$!
sleep "$seconds"

# 4. The picture, and proof from the log that the engine was asked and answered.
DISPLAY=$display import -window root "$out/xboard-shot.png"
asked=$(grep -c 'Adapter->Engine: go ' "$out/polyglot.log" || true)
answered=$(grep -c 'Engine->Adapter: bestmove ' "$out/polyglot.log" || true)
echo "screenshot: $out/xboard-shot.png"
echo "kalto-uci was asked for $asked moves and answered $answered (log: $out/polyglot.log)"
[ "$answered" -gt 0 ] || { echo "kalto-uci gave no move" >&2; exit 1; }
