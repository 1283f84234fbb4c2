#!/usr/bin/env bash
# Complete games of kalto-uci against Debian's stockfish at its lowest Skill
# Level: every move is checked by a referee, kalto-uci's own move lists are
# compared with the referee's in every position, and every game must reach its
# end (mate, stalemate or a draw rule) without an illegal move, a missing answer
# or a loss on time. Nothing is decided by the wall clock, which on a busy
# machine measures the load: stockfish searches a fixed number of nodes a move,
# and kalto-uci plays on a fast game clock charged with its processor time.
set -u
build=$1
source_dir=$2
uci="$build/uci/kalto-uci"
stockfish=$(command -v stockfish || echo /usr/games/stockfish)
[ -x "$uci" ] || { echo "FAIL: no kalto-uci at $uci"; exit 1; }
[ -x "$stockfish" ] || { echo "FAIL: stockfish is not installed"; exit 1; }
python3 "$source_dir/scripts/uci_match.py" --kalto "$uci" --stockfish "$stockfish" \
  --games 3 --jobs 3 --tc 4+0.05 --cpu-clock \
  --opponent-nodes 2000 --skill 0 --max-plies 300 --cross-check
code=$?
[ "$code" = 0 ] || { echo "FAIL: the match runner reported abnormal games (exit $code)"; exit 1; }
echo "PASS"
