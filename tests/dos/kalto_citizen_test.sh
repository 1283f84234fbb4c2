#!/usr/bin/env bash
# The DOS programs leave the machine as they found it, on every way out:
# DOSSTATE.COM records the A20 line, the interrupt masks, the video mode,
# the free conventional and extended memory and the whole vector table
# before and after the program, and both records must agree. A resident
# counter of INT 1Ch calls (the BIOS timer's hook for resident programs)
# runs meanwhile: it must have counted every tick that passed, also while
# the 32-bit program ran.
#
#   KALTO.EXE, a move and its reply, Esc          exit code 0
#   DOSPROBE.EXE, a processor exception           exit code 255
#   KALTO.EXE on a read-only drive (I/O error)    exit code 2
#   KALTO.EXE, a move on a write-protected disk   exit code 2, the I/O error
#     (a critical error, failed by the program's handler: DOSSTATE W plays
#     the disk) reported as such after the text screen is back
build=$1
source "$(dirname "$0")/support/dosbox.sh"

# Runs the program between two records and compares them. The records go
# to D: (always writable).
state_dir=$work/d
before_run=$'DOSSTATE I\nDOSSTATE > D:\\BEFORE.TXT'
after_run='DOSSTATE > D:\AFTER.TXT'
compare_states() { same_machine_state "$state_dir/BEFORE.TXT" "$state_dir/AFTER.TXT" "$1"; }
fresh() { rm -rf "$drive"/* "$state_dir"; mkdir -p "$state_dir"; cp "$build/DOSSTATE.COM" "$drive/"; }

# A game as a user plays it: e2-e4, the reply, Esc; it must end with 0.
play_a_game() {
  run_dosbox "$build/KALTO.EXE"
  wait_title KALTO
  keys Right Right Right Right Up Return Up Up Return
  sleep 2
  keys Escape
  wait_dosbox 30
  [ "$exit_code" = 0 ] || fail "$1: exit code $exit_code"
}

fresh
play_a_game "a game"
compare_states "a game"

# The text screen's rows come back too, not only the mode number: a user's
# 50 rows (8x8 font, 400 scan lines), 43 (8x8, 350 scan lines) or 28
# (8x14, 400 scan lines), set by DOSSTATE L / M / T before the game (the
# record's "text" line: rows less one, character height, scan-line flags).
for shape in "L 31 0008" "M 2A 0008" "T 1B 000E"; do
  read -r letter rows height <<<"$shape"
  fresh
  before_run=$'DOSSTATE I\nDOSSTATE '"$letter"$'\nDOSSTATE > D:\\BEFORE.TXT'
  play_a_game "a game from $rows rows"
  grep -q "^text $rows $height " "$state_dir/BEFORE.TXT" ||
    fail "DOSSTATE $letter did not set the text screen: $(grep '^text' "$state_dir/BEFORE.TXT")"
  compare_states "a game from text rows less one $rows"
done
before_run=$'DOSSTATE I\nDOSSTATE > D:\\BEFORE.TXT'

fresh
run_dosbox "$build/DOSPROBE.EXE"
wait_title DOSPROBE
sleep 1
keys x
wait_dosbox 30
[ "$exit_code" = 2 ] || fail "a processor exception: exit code $exit_code (expected 255)"
compare_states "a processor exception"

fresh
read_only=1
run_dosbox "$build/KALTO.EXE"
wait_dosbox 30
[ "$exit_code" = 2 ] || fail "a read-only drive: exit code $exit_code"
compare_states "an I/O error"

fresh
read_only=
before_run=$'DOSSTATE I\nDOSSTATE W\nDOSSTATE > D:\\BEFORE.TXT'
run_dosbox "$build/KALTO.EXE"
wait_title KALTO
keys Right Right Right Right Up Return Up Up Return
wait_dosbox 30
[ "$exit_code" = 2 ] || fail "a write-protected disk: exit code $exit_code"
report=$(tr -d '\r' <"$drive/OUT.TXT")
[ "$report" = "KALTO 5: I/O error: cannot write to the game log weplayed.txt: Disk is write-protected" ] ||
  fail "a write-protected disk: $(cat -A "$drive/OUT.TXT")"
echo "a write-protected disk: $report"
compare_states "a critical error"

# Where DOS does not allow Fail, the program's handler answers Ignore (the
# write returns as if done, and the program fails it all the same: the
# same report); where DOS allows neither, Abort, and DOS ends the program
# itself: the program's start-up is undone on the way (A20, extended
# memory, the text mode), and the machine is as it was.
fresh
before_run=$'DOSSTATE I\nDOSSTATE V\nDOSSTATE > D:\\BEFORE.TXT'
run_dosbox "$build/KALTO.EXE"
wait_dosbox 30
[ "$exit_code" = 2 ] || fail "a critical error to ignore: exit code $exit_code"
report=$(tr -d '\r' <"$drive/OUT.TXT")
[ "$report" = "KALTO 5: I/O error: cannot write to the game log weplayed.txt: Disk is write-protected" ] ||
  fail "a critical error to ignore: $(cat -A "$drive/OUT.TXT")"
compare_states "a critical error to ignore"

# (From 50 text rows, which the abort keeps.)
fresh
before_run=$'DOSSTATE I\nDOSSTATE L\nDOSSTATE A\nDOSSTATE > D:\\BEFORE.TXT'
run_dosbox "$build/KALTO.EXE"
wait_dosbox 30
grep -q "^text 31 " "$state_dir/BEFORE.TXT" || fail "DOSSTATE L did not set 50 rows"
compare_states "a critical error to abort"
