#!/usr/bin/env bash
# One game of a KALTO 5 UCI engine against Debian's stockfish inside a real
# GUI: xboard under Xvfb, each engine behind its own polyglot adapter, both
# pondering, on a game clock. Leaves the game, screenshots, both adapters'
# logs of the UCI traffic, and a summary of the pondering (go ponder,
# ponderhit, stop) and of how the game ended.
#
#   scripts/uci_xboard_match.sh <engine> <output dir> [minutes:seconds [increment [skill]]]
#
# <engine> is kalto-uci or kalto-classic-uci; the clock is 0:10 + 0.1 s by
# default, stockfish's Skill Level 0 by default. KALTO 5 plays White.
set -u
engine=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(mkdir -p "$2" && cd "$2" && pwd)
clock=${3:-0:10}
increment=${4:-0.1}
skill=${5:-0}
[ -x "$engine" ] || { echo "no engine at $engine" >&2; exit 1; }
export PATH="$PATH:/usr/games"
for tool in Xvfb xboard polyglot stockfish import xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

# 1. polyglot's settings for both engines, each with a log of every UCI line.
cat >"$out/kalto.ini" <<INI
[PolyGlot]
EngineName = KALTO 5
EngineCommand = $engine
EngineDir = $out
Log = true
LogFile = $out/kalto-polyglot.log
[Engine]
INI
cat >"$out/stockfish.ini" <<INI
[PolyGlot]
EngineName = Stockfish
EngineCommand = $(command -v stockfish)
EngineDir = $out
Log = true
LogFile = $out/stockfish-polyglot.log
[Engine]
Skill Level = $skill
INI
rm -f "$out"/*-polyglot.log "$out/game.pgn" "$out"/shot-*.png

# 2. A private X display, on a number Xvfb picks itself.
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

# 3. xboard: one game (KALTO 5 White), both engines pondering. The game
# file is written when the game ends; then xboard is closed.
(cd "$out" && DISPLAY=$display exec xboard -fcp "polyglot $out/kalto.ini" -fd "$out" \
  -scp "polyglot $out/stockfish.ini" -sd "$out" -initialMode TwoMachines -tc "$clock" -inc "$increment" \
  -ponderNextMove true -showThinking true -soundProgram true -autoCallFlag true -saveGameFile "$out/game.pgn" \
  >"$out/xboard.log" 2>&1) &
xboard_pid=$!
# A screenshot every two seconds while the game goes on: the last ones show its end.
shot=0
while kill -0 "$xboard_pid" 2>/dev/null && ! grep -q '^\[Result "[012]' "$out/game.pgn" 2>/dev/null; do
  sleep 2
  shot=$((shot + 1))
  DISPLAY=$display import -window root "$out/shot-$(printf %03d $shot).png" 2>/dev/null || true
done
sleep 1
DISPLAY=$display import -window root "$out/shot-end.png" 2>/dev/null || true

# 4. What happened.
log=$out/kalto-polyglot.log
count() { grep -c "$1" "$2" || true; }
echo "game: $(grep -h '^\[Result\|^\[Termination\|{' "$out/game.pgn" | tr '\n' ' ' | cut -c1-300)"
echo "KALTO 5: go $(count 'Adapter->Engine: go ' "$log"), go ponder $(count 'Adapter->Engine: go .*ponder' "$log"), ponderhit $(count 'Adapter->Engine: ponderhit' "$log"), stop $(count 'Adapter->Engine: stop' "$log"), bestmove $(count 'Engine->Adapter: bestmove' "$log")"
echo "Stockfish: go ponder $(count 'Adapter->Engine: go .*ponder' "$out/stockfish-polyglot.log"), ponderhit $(count 'Adapter->Engine: ponderhit' "$out/stockfish-polyglot.log")"
echo "screenshots: $(ls "$out"/shot-*.png 2>/dev/null | wc -l) in $out (the end: $out/shot-end.png)"
