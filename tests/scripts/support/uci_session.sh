# Shared steps of the scripted UCI sessions. Source it with the program in
# $uci; it gives $work and $transcript, the cleanup on exit, fail, and the
# steps that talk to the engine: start, send, expect_line, quiet_for, last,
# value_after and millis.
work=$(mktemp -d)
transcript="$work/transcript"
engine_pid=
cleanup() {
  if [ -n "$engine_pid" ]; then kill "$engine_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- last lines of the session:"
  tail -40 "$transcript"
  exit 1
}
[ -x "$uci" ] || fail "no $(basename "$uci") at $uci"

start() {
  coproc ENGINE { exec "$uci" 2>>"$work/stderr"; }
  engine_pid=$ENGINE_PID
  echo "--- new run" >>"$transcript"
}
send() {
  printf '%s\n' "$1" >&"${ENGINE[1]}"
  echo "> ${1:0:200}" >>"$transcript"
}
# One line from the engine into `line`, within the timeout. A read that
# times out keeps the characters it has taken of an unfinished line, so
# they are kept for the next read: the engine may be writing at that moment.
partial=
read_line() {  # timeout
  local status=0
  IFS= read -r -t "$1" -u "${ENGINE[0]}" line || status=$?
  if [ "$status" -gt 128 ]; then
    partial+=$line
    return 1
  fi
  [ "$status" = 0 ] || [ -n "$line" ] || return 1
  line=$partial$line
  partial=
  echo "< $line" >>"$transcript"
}
# Reads lines into `got` up to the first that matches the pattern.
expect_line() {
  local pattern=$1 timeout=${2:-60} line
  got=()
  while read_line "$timeout"; do
    got+=("$line")
    [[ $line =~ $pattern ]] && return 0
  done
  fail "no line matching '$pattern' within ${timeout}s"
}
# True when no bestmove comes within the time, in seconds (the lines that
# do come go into `got`). The time counts from the call, not from line to
# line: a search sends progress lines about once a second.
quiet_for() {
  local end line left
  end=$(( $(millis) + $(awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }') ))
  got=()
  while :; do
    left=$(( end - $(millis) ))
    [ "$left" -gt 0 ] || return 0
    read_line "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))" || return 0
    got+=("$line")
    [[ $line == bestmove* ]] && return 1
  done
}
last() { printf '%s' "${got[${#got[@]}-1]}"; }
value_after() {  # value_after <key> <line>
  local key=$1 line=$2
  [[ " $line " =~ \ $key\ ([^ ]+) ]] && printf '%s' "${BASH_REMATCH[1]}"
}
millis() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
