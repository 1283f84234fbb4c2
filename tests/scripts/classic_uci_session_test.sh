#!/usr/bin/env bash
# A scripted UCI session with kalto-classic-uci: every command, the limits
# (depth, nodes, movetime, the clock, infinite with stop), the mate solver
# behind "go mate N", repeatable searches with Randomness 0, a move beyond
# the 250-move list accepted, and bad input answered with "info string".
set -u
build=$1
uci="$build/classic/kalto-classic-uci"
source "$(dirname "${BASH_SOURCE[0]}")/support/uci_session.sh"
# The line before the last: a search's final info line before its bestmove.
final() { printf '%s' "${got[${#got[@]}-2]}"; }
# One search: every line an iteration report, the final line, a bestmove.
search() {  # search <position command> <go command> [timeout]
  send "$1"
  send "$2"
  expect_line '^bestmove' "${3:-120}"
  [[ $(last) =~ ^bestmove\ ([a-h][1-8][a-h][1-8]q?)(\ ponder\ [a-h][1-8][a-h][1-8]q?)?$ ]] ||
    fail "$1 / $2: malformed bestmove: $(last)"
  bestmove=${BASH_REMATCH[1]}
  [[ $(final) =~ ^info\ depth\ [0-9]+\ score\ (cp\ -?[0-9]+|mate\ -?[0-9]+)\ nodes\ [0-9]+\ time\ [0-9]+\ nps\ [0-9]+\ pv\ $bestmove$ ]] ||
    fail "$1 / $2: malformed final line: $(final)"
  local line
  for line in "${got[@]:0:${#got[@]}-2}"; do
    [[ $line =~ ^info\ depth\ [0-9]+(\ multipv\ [0-9]+)?\ score\ (cp\ -?[0-9]+|mate\ -?[0-9]+)\ nodes\ [0-9]+(\ time\ [0-9]+)?\ pv\ [a-h][1-8][a-h][1-8]q?$ ]] ||
      [[ $line =~ ^info\ depth\ [0-9]+\ nodes\ [0-9]+\ nps\ [0-9]+\ time\ [0-9]+(\ currmove\ [a-h][1-8][a-h][1-8]q?\ currmovenumber\ [0-9]+)?$ ]] ||
      [[ $line == "info string no mate in "* ]] || fail "$1 / $2: unexpected line: $line"
  done
}

start
# 1. uci, isready.
send "uci"
expect_line '^uciok$' 10
printf '%s\n' "${got[@]}" | grep -qx "id name KALTO 5 classic" || fail "no id name"
printf '%s\n' "${got[@]}" | grep -qx "option name Randomness type spin default 1 min 0 max 1" || fail "no Randomness option"
send "isready"
expect_line '^readyok$' 10

# 2. go depth: one line per complete iteration, the last at the depth asked.
send "setoption name Randomness value 0"
send "ucinewgame"
search "position startpos moves e2e4 e7e5" "go depth 3"
[[ ${got[${#got[@]}-3]} == "info depth 3 "* ]] || fail "the last iteration is not depth 3"
first_best=$bestmove
first_nodes=$(value_after nodes "$(final)")
# Randomness 0: the same search again gives the same move and count.
search "position startpos moves e2e4 e7e5" "go depth 3"
[ "$bestmove" = "$first_best" ] || fail "Randomness 0 gave $bestmove, then $first_best"
[ "$(value_after nodes "$(final)")" = "$first_nodes" ] || fail "Randomness 0: node counts differ"

# 3. go nodes stops at the first poll (every 1000 generations) at or after the count.
search "position startpos" "go nodes 30000"
nodes=$(value_after nodes "$(final)")
{ [ "$nodes" -ge 30000 ] && [ "$nodes" -lt 32000 ]; } || fail "go nodes 30000 searched $nodes"

# 4. Time limits in whole seconds: movetime, the clock.
# (Lower bounds only: a busy machine makes every search take longer.)
begin=$(millis)
search "position startpos moves d2d4" "go movetime 2000"
elapsed=$(( $(millis) - begin ))
[ "$elapsed" -ge 900 ] || fail "movetime 2000 took ${elapsed} ms"
# The clock's share, 30000 / 30 - 30 = 970 ms, is the front end's deadline.
search "position startpos moves d2d4 d7d5" "go wtime 30000 btime 30000"
used=$(value_after time "$(final)")
[ "$used" -ge 970 ] || fail "30 seconds on the clock gave a move of $used ms"

# 5. go infinite: isready is answered during the search, stop ends it.
send "position startpos moves g1f3"
send "go infinite"
sleep 0.3
send "isready"
expect_line '^readyok$' 5
printf '%s\n' "${got[@]}" | grep -q '^bestmove' && fail "bestmove before stop"
quiet_for 1 || fail "an infinite search ended without stop"
send "stop"
expect_line '^bestmove' 10

# 6. go mate: the key move announced at depth 3 as a mate in 2, then played.
search "position fen kbK5/pp6/1P6/8/8/8/8/R7 w - - 0 1" "go mate 2"
printf '%s\n' "${got[@]}" | grep -Eq '^info depth 3 multipv 1 score mate 2 nodes [0-9]+ time [0-9]+ pv a1a6$' || fail "no announcement of a1a6"
[ "$bestmove" = a1a6 ] || fail "go mate 2 played $bestmove"
# Two mates in one: each announced as a line of its own, in table order, the first played.
search "position fen 6k1/5ppp/8/8/8/8/8/RR4K1 w - - 0 1" "go mate 1"
[ "$(printf '%s\n' "${got[@]}" | grep -E '^info depth 1 multipv [12] score mate 1 ' | sed -E 's/^info depth 1 (multipv [12]) .* pv /\1 /' | tr '\n' ,)" = "multipv 1 a1a8,multipv 2 b1b8," ] ||
  fail "the two mates in one were not both announced as lines 1 and 2"
[ "$bestmove" = a1a8 ] || fail "go mate 1 played $bestmove"
# The same for Black.
search "position fen r7/8/8/8/8/1p6/PP6/KBk5 b - - 0 1" "go mate 3"
printf '%s\n' "${got[@]}" | grep -Eq '^info depth 3 multipv 1 score mate 2 nodes [0-9]+ time [0-9]+ pv a8a3$' || fail "no announcement of a8a3"
# No mate within N: said so, and the best move by the scores.
search "position startpos" "go mate 1"
printf '%s\n' "${got[@]}" | grep -qx 'info string no mate in 1 found; the best move by the scores' || fail "no 'no mate' line"
# The mate search leaves the normal search as it was.
search "position startpos moves e2e4 e7e5" "go depth 3"
[ "$bestmove" = "$first_best" ] && [ "$(value_after nodes "$(final)")" = "$first_nodes" ] ||
  fail "a normal search after go mate differs"

# 7. A move the 250-move list has no room for is still legal: the king of
#    the ring of queens is generated last.
send "position fen kpQQQQQQ/ppQ4Q/QQ5Q/Q6Q/Q6Q/Q6Q/Q6Q/QQQQQQQK w - - 0 1 moves h1g2"
send "d"
expect_line '^info string position ' 10
[[ $(last) == *"/QQQQQQQ1 b "* ]] || fail "h1g2 was refused: $(last)"
printf '%s\n' "${got[@]}" | grep -q 'illegal move' && fail "h1g2 was called illegal"

# 8. Bad input: an info string, and the game goes on.
send "frobnicate"
expect_line '^info string unknown command: frobnicate$' 5
send "position startpos moves e2e5"
expect_line '^info string illegal move, the moves stop before it: e2e5$' 5
send "position fen 8/8/8/8/8/8/8/8 w - - 0 1"
expect_line '^info string invalid FEN: White must have exactly one king$' 5
send "setoption name Randomness value 7"
expect_line '^info string Randomness needs a value from 0 to 1$' 5
send "go nodes -5 depth 2"
expect_line '^info string go: nodes must be at least 1; ignored$' 5
expect_line '^bestmove' 60
send "isready"
expect_line '^readyok$' 5
# No legal move: mated, stalemated.
send "position fen 6k1/5ppp/8/8/8/8/5PPP/3r2K1 w - - 0 1"
send "go depth 3"
expect_line '^bestmove' 10
[ "$(last)" = "bestmove 0000" ] && [ "$(final)" = "info depth 0 score mate 0" ] || fail "mated: $(last)"
send "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"
send "go movetime 100"
expect_line '^bestmove' 10
[ "$(last)" = "bestmove 0000" ] && [ "$(final)" = "info depth 0 score cp 0" ] || fail "stalemate: $(last)"

# 9. quit during a search ends the engine.
send "position startpos"
send "go infinite"
sleep 0.3
send "quit"
for _ in $(seq 50); do kill -0 "$engine_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$engine_pid" 2>/dev/null && fail "quit during a search did not end the engine"
engine_pid=
echo "classic UCI session: all checks passed"
