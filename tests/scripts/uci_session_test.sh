#!/usr/bin/env bash
# A scripted UCI session with kalto-uci: every command, isready answered
# during a search, stop ending an infinite search, quit during a search, and
# bad input answered with "info string" without harm to the game.
set -u
build=$1
uci="$build/uci/kalto-uci"
source "$(dirname "${BASH_SOURCE[0]}")/support/uci_session.sh"
# The legal moves of a position, from the engine's own perft.
legal_moves() {
  send "$1"
  send "go perft 1"
  expect_line '^Nodes searched' 60
  legal=" "
  local line
  for line in "${got[@]}"; do [[ $line =~ ^([a-h][1-8][a-h][1-8][qrbn]?):\ 1$ ]] && legal+="${BASH_REMATCH[1]} "; done
}
shown_fen() {
  send "d"
  expect_line '^info string position ' 10
  fen=$(last)
  fen=${fen#info string position }
}
# Checks one finished search: info lines, the final line and a legal bestmove.
check_search() {  # check_search <position command> <what>
  local line final best
  best=$(last)
  [[ $best =~ ^bestmove\ ([a-h][1-8][a-h][1-8][qrbn]?)(\ ponder\ ([a-h][1-8][a-h][1-8][qrbn]?))?$ ]] ||
    fail "$2: malformed bestmove: $best"
  local move=${BASH_REMATCH[1]} reply=${BASH_REMATCH[3]}
  final=${got[${#got[@]}-2]}
  [[ $final =~ ^info\ depth\ [0-9]+\ score\ (cp\ -?[0-9]+|mate\ -?[0-9]+)\ nodes\ [0-9]+\ time\ [0-9]+\ nps\ [0-9]+\ pv\ ([^ ]+)(\ ([^ ]+))?$ ]] ||
    fail "$2: malformed final info line: $final"
  [ "${BASH_REMATCH[2]}" = "$move" ] || fail "$2: the final pv does not start with the best move"
  [ "${BASH_REMATCH[4]}" = "$reply" ] || fail "$2: the final pv's reply is not the ponder move"
  for line in "${got[@]:0:${#got[@]}-2}"; do
    [[ $line =~ ^info\ depth\ [0-9]+\ score\ (cp\ -?[0-9]+|mate\ -?[0-9]+)\ nodes\ [0-9]+\ time\ [0-9]+\ pv\ [a-h][1-8][a-h][1-8][qrbn]?(\ [a-h][1-8][a-h][1-8][qrbn]?)?$ ]] && continue
    # A progress line, about once a second.
    [[ $line =~ ^info\ depth\ [0-9]+\ nodes\ [0-9]+\ nps\ [0-9]+\ time\ [0-9]+(\ currmove\ [a-h][1-8][a-h][1-8][qrbn]?\ currmovenumber\ [0-9]+)?$ ]] && continue
    if [[ $line =~ ^info\ depth\ ([0-9]+)\ currmove\ [a-h][1-8][a-h][1-8][qrbn]?\ currmovenumber\ [0-9]+$ ]]; then
      [ "${BASH_REMATCH[1]}" -ge 3 ] || fail "$2: currmove before depth 3: $line"
      continue
    fi
    fail "$2: unexpected line during the search: $line"
  done
  local saved=("${got[@]}")
  legal_moves "$1"
  [[ $legal == *" $move "* ]] || fail "$2: bestmove $move is not legal in: $1"
  got=("${saved[@]}")
  bestmove=$move
}
search() {  # search <position command> <go command> [timeout]
  send "$1"
  send "$2"
  expect_line '^bestmove' "${3:-120}"
  check_search "$1" "$1 / $2"
}

start
# 1. uci, isready.
send "uci"
expect_line '^uciok$' 10
printf '%s\n' "${got[@]}" | grep -qx "id name KALTO 5" || fail "no id name"
printf '%s\n' "${got[@]}" | grep -qx "id author the KALTO 5 developers" || fail "no author line"
printf '%s\n' "${got[@]}" | grep -qx "option name Randomness type spin default 4 min 0 max 4" || fail "no Randomness option"
send "isready"
expect_line '^readyok$' 10

# 2. go depth: new-best lines, currmove from depth 3 on, the final line and bestmove.
send "setoption name Randomness value 0"
send "ucinewgame"
search "position startpos moves e2e4 e7e5" "go depth 4"
printf '%s\n' "${got[@]}" | grep -q '^info depth 3 currmove ' || fail "no currmove lines at depth 3"
printf '%s\n' "${got[@]}" | grep -q '^info depth 4 currmove .* currmovenumber 1$' || fail "currmovenumber does not start at 1"
printf '%s\n' "${got[@]}" | grep -q '^info depth 4 score ' || fail "no new best at depth 4"

# 3. go nodes stops at the first clock poll after the count (polls every 500).
search "position startpos" "go nodes 20000"
nodes=$(value_after nodes "${got[${#got[@]}-2]}")
{ [ "$nodes" -ge 20000 ] && [ "$nodes" -lt 21000 ]; } || fail "go nodes 20000 searched $nodes"

# 4. Time limits: movetime, the clock, and five seconds without any limit.
search "position startpos moves d2d4" "go movetime 300"
used=$(value_after time "${got[${#got[@]}-2]}")
[ "$used" -ge 250 ] || fail "movetime 300 took ${used} ms"
search "position startpos moves d2d4 d7d5" "go wtime 3000 btime 3000 winc 0 binc 0"
used=$(value_after time "${got[${#got[@]}-2]}")
[ "$used" -lt 1500 ] || fail "3 seconds on the clock gave a move of $used ms"
search "position startpos moves d2d4" "go wtime 60000 btime 1000"
used=$(value_after time "${got[${#got[@]}-2]}")
[ "$used" -lt 1000 ] || fail "White's clock was used for Black ($used ms)"
search "position startpos" "go"
used=$(value_after time "${got[${#got[@]}-2]}")
{ [ "$used" -ge 4500 ] && [ "$used" -lt 8000 ]; } || fail "go without limits took $used ms, not about 5 s"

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
check_search "position startpos moves g1f3" "go infinite + stop"
# An infinite search that finds a mate waits for stop before its answer.
send "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1"
send "go infinite"
quiet_for 1.5 || fail "the infinite search answered before stop"
send "stop"
expect_line '^bestmove' 10
check_search "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1" "go infinite, mate"
[ "$bestmove" = d1d8 ] || fail "mate in one not found: $bestmove"

# 6. Scores from the side to move; mates in moves; promotions with their piece.
search "position fen 4k2q/8/8/8/8/8/8/4K3 b - - 0 1" "go depth 3"
[[ ${got[${#got[@]}-2]} =~ score\ cp\ ([0-9]+)\  ]] && [ "${BASH_REMATCH[1]}" -gt 500 ] || fail "Black a queen up is not ahead"
search "position fen 4k2q/8/8/8/8/8/8/4K3 w - - 0 1" "go depth 3"
[[ ${got[${#got[@]}-2]} =~ score\ cp\ -([0-9]+)\  ]] && [ "${BASH_REMATCH[1]}" -gt 500 ] || fail "White a queen down is not behind"
search "position fen 6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1" "go depth 3"
[[ ${got[${#got[@]}-2]} == *" score mate 1 "* ]] || fail "no 'score mate 1'"
search "position fen 8/P7/8/8/8/8/6k1/K7 w - - 0 1" "go depth 4"
[ "$bestmove" = a7a8q ] || fail "promotion written as $bestmove"
send "position fen 8/P7/8/8/8/8/6k1/K7 w - - 0 1 moves a7a8n"
shown_fen
[[ $fen == N7/8/* ]] || fail "a7a8n did not make a knight: $fen"
# No legal move: mated, stalemated.
send "position fen 6k1/5ppp/8/8/8/8/5PPP/3r2K1 w - - 0 1"
send "go depth 3"
expect_line '^bestmove' 10
[ "$(last)" = "bestmove 0000" ] && [ "${got[${#got[@]}-2]}" = "info depth 0 score mate 0" ] || fail "mated: $(last)"
send "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"
send "go movetime 100"
expect_line '^bestmove' 10
[ "$(last)" = "bestmove 0000" ] && [ "${got[${#got[@]}-2]}" = "info depth 0 score cp 0" ] || fail "stalemate: $(last)"

# 7. perft: a count per root move and the total.
send "position startpos"
send "go perft 3"
expect_line '^Nodes searched' 60
[ "$(last)" = "Nodes searched: 8902" ] || fail "perft 3: $(last)"
[ "$(printf '%s\n' "${got[@]}" | grep -c '^[a-h][1-8][a-h][1-8]: [0-9]*$')" = 20 ] || fail "perft 3 did not list 20 root moves"
send "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
send "go perft 2"
expect_line '^Nodes searched' 60
[ "$(last)" = "Nodes searched: 2039" ] || fail "perft 2 of the castling test position: $(last)"

# 8. Positions and moves: the moves apply as played; the move number sets the ply.
send "position startpos moves e2e4 c7c5 g1f3"
shown_fen
[ "$fen" = "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 2" ] || fail "moves: $fen"
send "position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 12 moves e1g1 e8c8"
shown_fen
[ "$fen" = "2kr3r/8/8/8/8/8/8/R4RK1 w - - 0 13" ] || fail "castling moves: $fen"

# 9. Bad input: answered with info string; the game stays as it was.
send "position startpos moves d2d4"
expect_bad() {  # expect_bad <line> <text the answer must contain>
  send "$1"
  expect_line '^info string ' 10
  [[ $(last) == *"$2"* ]] || fail "'${1:0:60}' answered: $(last)"
}
expect_bad "foo bar" "unknown command: foo"
expect_bad "position" "position needs"
expect_bad "position fen" "invalid FEN"
expect_bad "position fen rnbqkbnr/pppppppp/8/8/8/8 w - - 0 1" "invalid FEN"
expect_bad "position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1" "invalid FEN"
expect_bad "position fen 8/8/8/8/8/8/8/8 w - - 0 1" "White must have exactly one king"
expect_bad "position fen 4k3/8/8/8/8/8/8/4KK2 w - - 0 1" "White must have exactly one king"
expect_bad "position fen 4k3/8/8/8/8/8/8/4R1K1 w - - 0 1" "the side not to move is in check"
expect_bad "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra" "invalid FEN"
expect_bad "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1 mvoes e1e2" "invalid FEN"
expect_bad "position middle" "position needs 'startpos' or 'fen <FEN>', not: middle"
shown_fen
[ "$fen" = "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1" ] || fail "a refused FEN changed the position: $fen"
# An illegal move ends the list: the position is the one before it.
illegal_cases=(
  "position startpos moves e2e4 e7e9 d2d4|e7e9|rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
  "position startpos moves e7e5|e7e5|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
  "position startpos moves e2e4 e7e5 e1g1 b8c6|e1g1|rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"
  "position startpos moves g1f3q|g1f3q|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
  "position startpos moves e2e4 e4|e4|rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
  "position fen 8/P7/8/8/8/8/6k1/K7 w - - 0 1 moves a7a8k|a7a8k|8/P7/8/8/8/8/6k1/K7 w - - 0 1"
  "position startpos junk e2e4|expected 'moves', not: junk|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
)
for case in "${illegal_cases[@]}"; do
  IFS='|' read -r command word expected <<<"$case"
  expect_bad "$command" "$word"
  shown_fen
  [ "$fen" = "$expected" ] || fail "after '$command' the position is $fen"
done
# go with bad words still searches, within the valid limits.
for go in "go depth x movetime 100" "go nodes -5 movetime 100" "go foo movetime 100" "go movetime"; do
  send "position startpos"
  send "$go"
  expect_line '^info string ' 10
  expect_line '^bestmove' 30
  check_search "position startpos" "$go"
done
expect_bad "go perft 99" "perft depth"
expect_bad "setoption name Randomness value 9" "Randomness needs a value from 0 to 4"
expect_bad "setoption name Randomness value" "Randomness needs a value from 0 to 4"
expect_bad "setoption name Hash value 16" "unknown option: Hash"
expect_bad "setoption" "setoption needs"
expect_bad "$(head -c 140000 /dev/zero | tr '\0' x)" "line too long"
expect_bad $'\x01\xff\x7f junk' "unknown command"
send ""
send "   "
send "isready"
expect_line '^readyok$' 10
[ "${#got[@]}" = 1 ] || fail "blank lines were answered: ${got[*]}"
send "ucinewgame"
shown_fen
[ "$fen" = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" ] || fail "ucinewgame: $fen"

# 10. bench: the same signature as a command and from the command line; the game is kept.
send "position startpos moves e2e4"
send "bench"
expect_line '^Nodes/second: [0-9]+$' 300
signature=${got[${#got[@]}-2]}
[[ $signature =~ ^Nodes\ searched:\ [0-9]+$ ]] || fail "bench: $signature"
[ "$(printf '%s\n' "${got[@]}" | grep -c '^info string bench [0-9]*: bestmove [a-h][1-8][a-h][1-8][qrbn]\? score [a-z]* -\?[0-9]* nodes [0-9]*$')" -ge 6 ] ||
  fail "bench did not report its positions"
shown_fen
[ "$fen" = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1" ] || fail "bench changed the game: $fen"
[ "$("$uci" bench | grep '^Nodes searched')" = "$signature" ] || fail "kalto-uci bench gives another signature"

# 11. quit during a search ends the run at once.
send "go infinite"
sleep 0.3
send "quit"
wait "$engine_pid"
code=$?
engine_pid=
[ "$code" = 0 ] || fail "quit during a search ended with code $code"

# 12. The end of the input: a limited search still finishes, an infinite one stops.
out=$(printf 'position startpos\ngo depth 3\n' | timeout 60 "$uci")
[ $? = 0 ] || fail "end of input after go depth 3"
[[ $(tail -1 <<<"$out") =~ ^bestmove\ [a-h][1-8] ]] || fail "a depth search did not finish at the end of input"
out=$(printf 'position startpos\ngo infinite\n' | timeout 20 "$uci")
[ $? = 0 ] || fail "end of input during an infinite search"
[[ $(tail -1 <<<"$out") =~ ^bestmove\ [a-h][1-8] ]] || fail "an infinite search did not answer at the end of input"
# Commands that arrive during searches wait their turn: none is lost.
out=$(for i in $(seq 40); do echo "position startpos moves e2e4"; echo "go movetime 20"; echo "d"; done | timeout 120 "$uci")
[ "$(grep -c '^bestmove' <<<"$out")" = 40 ] && [ "$(grep -c '^info string position' <<<"$out")" = 40 ] ||
  fail "commands sent during searches were lost"
# An over-long line during a search is dropped; what follows it still counts.
# (An infinite search, so that the answer cannot come before the isready
# however slowly a busy machine delivers the lines.)
out=$( (printf 'go infinite\n'; sleep 0.1; head -c 140000 /dev/zero | tr '\0' x; printf '\nisready\nstop\n') | timeout 30 "$uci")
grep -q '^info string line too long' <<<"$out" && grep -q '^readyok$' <<<"$out" && grep -q '^bestmove' <<<"$out" ||
  fail "an over-long line during a search: $(tail -3 <<<"$out")"
[ "$(grep -n '^readyok$' <<<"$out" | cut -d: -f1)" -lt "$(grep -n '^bestmove' <<<"$out" | cut -d: -f1)" ] ||
  fail "isready after an over-long line was not answered during the search"
out=$(printf 'uci\nisready' | timeout 10 "$uci")  # a last line without its line end
[ "$(tail -1 <<<"$out")" = readyok ] || fail "the last line without a line end was not read"
"$uci" extra 2>/dev/null
[ $? = 2 ] || fail "an unknown argument was accepted"

echo "PASS"
