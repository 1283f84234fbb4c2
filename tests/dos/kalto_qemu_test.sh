#!/usr/bin/env bash
# KALTO.EXE on a real BIOS and DOS kernel: QEMU's PC booting FreeDOS from a
# floppy, with FreeDOS HIMEM as the XMS driver (support/qemu.sh).
#   - the start screen equals the Linux headless frame; e2-e4 with the arrow
#     keys and Enter, the book's reply, White's side of the board as on
#     Linux; Esc ends it with exit code 0, the text mode back;
#   - WEPLAYED.TXT on the floppy holds the Linux game but for Black's
#     (random) reply, in CR LF lines;
#   - DOSSTATE.COM's records before and after agree, and INT 1Ch ran at
#     every tick;
#   - a mate in two typed in the editor and solved as on Linux;
#   - on a 386 without a coprocessor (CR0.EM set), a random position and
#     exit code 0;
#   - with FreeDOS EMM386 loaded (virtual 8086 mode, no VCPI), the program
#     refuses with its message and exit code 1, and leaves the machine as
#     it found it.
build=$1
linux_build=$2
source "$(dirname "$0")/support/qemu.sh"

headless_frame "" "$work/start.idx"
headless_frame '\0M\0M\0M\0M\0H\r\0H\0H\r' "$work/moved.idx"
(cd "$work/headless" && rm -f weplayed.txt && "$linux_build/classic_frame" frame.png '\0M\0M\0M\0M\0H\r\0H\0H\r\x1b') ||
  fail "classic_frame failed"

state_before=$'DOSSTATE I\nDOSSTATE > BEFORE.TXT'
state_after='DOSSTATE > AFTER.TXT'
compare_states() {
  floppy_file BEFORE.TXT >"$work/before.txt"
  floppy_file AFTER.TXT >"$work/after.txt"
  same_machine_state "$work/before.txt" "$work/after.txt" "$1"
}

floppy_with "$build/KALTO.EXE" "$build/DOSSTATE.COM"
run_program KALTO.EXE "$state_before" "$state_after"
until_screen same_picture "$work/start.idx"
echo "start screen: equal to the headless frame"
sendkeys right right right right up ret up up ret
# Black's reply moves a piece off rank 8 or 7 (y 40..139); ranks 1 to 4
# (y 240..439) hold White's move and the cursor on e4, as on Linux.
black_moved() { ! same_picture "$work/start.idx" 120 40 520 140 >/dev/null; }
until_screen black_moved
same_picture "$work/moved.idx" 120 240 520 440 || fail "White's side of the board differs from Linux's"
echo "a move and the book's reply: White's side as on Linux"
sendkeys esc
wait_end
[ "$exit_code" = 0 ] || fail "a game: exit code $exit_code"
[ "$end_screen_size" = 720x400 ] || fail "after the game the screen is $end_screen_size, not the text mode"
compare_states "a game"
[ "$(grep '^mode' "$work/after.txt" | tr -d '\r')" = "mode 03" ] || fail "a game: $(grep '^mode' "$work/after.txt")"

floppy_file WEPLAYED.TXT >"$work/log.txt"
log=$work/log.txt
[ "$(tr -cd '\n' <"$log" | wc -c)" = "$(grep -c $'\r$' "$log")" ] || fail "WEPLAYED.TXT has a line without CR LF"
reply=' \{5,6\}[KQRBN]\?[a-h][1-8][-x][a-h][1-8]'
normal() { tr -d '\r' <"$1" | sed "s/^  1\.  e2-e4$reply/  1.  e2-e4 REPLY/"; }
grep -q "^  1\.  e2-e4$reply"$'\r$' "$log" || fail "no move line in WEPLAYED.TXT: $(cat -A "$log")"
diff <(normal "$work/headless/weplayed.txt") <(normal "$log") >&2 || fail "WEPLAYED.TXT differs from the Linux log"
echo "game log: $(grep -c . "$log") lines, as on Linux"

drivers='\FDOS\HIMEM.EXE \FDOS\EMM386.EXE'
floppy_with "$build/KALTO.EXE" "$build/DOSSTATE.COM"
run_program KALTO.EXE "$state_before" "$state_after"
wait_end
[ "$exit_code" = 1 ] || fail "under EMM386: exit code $exit_code"
refusal=$(floppy_file OUT.TXT | tr -d '\r')
[ "$refusal" = "This program cannot run in virtual 8086 mode (remove EMM386 or similar)." ] ||
  fail "under EMM386: $(floppy_file OUT.TXT | cat -A)"
echo "under EMM386: $refusal"
compare_states "under EMM386"

# A mate in two (kalto_mate_test's) typed in the editor and solved: the
# announcement and the played key move as on Linux, but for the thinking
# texts, which depend on the clock. It starts from a text screen of 50 rows
# (DOSSTATE L: the 8x8 font in 400 scan lines), which comes back with the
# rest of the machine's state.
mate='\0@886B13N44R33k1N281K6wy\0<'
headless_frame "$mate" "$work/announced.idx"
headless_frame "$mate " "$work/played.idx"
skip="0 272 120 320  0 428 120 440"
drivers='\FDOS\HIMEM.EXE'
floppy_with "$build/KALTO.EXE" "$build/DOSSTATE.COM"
run_program KALTO.EXE $'DOSSTATE I\nDOSSTATE L\nDOSSTATE > BEFORE.TXT' "$state_after"
until_screen same_picture "$work/start.idx"
sendkeys f6 8 8 6 shift-b 1 3 shift-n 4 4 shift-r 3 3 k 1 shift-n 2 8 1 shift-k 6 w y f2
until_screen same_picture "$work/announced.idx"
sendkeys spc
until_screen same_picture "$work/played.idx"
sendkeys esc
wait_end
[ "$exit_code" = 0 ] || fail "a mate solved: exit code $exit_code"
floppy_file WEPLAYED.TXT | grep -q 'Kb1-a2' || fail "a mate solved: the key move is not in the log"
compare_states "a mate solved from 50 text rows"
grep -q '^text 31 0008 ' "$work/before.txt" || fail "DOSSTATE L did not set 50 rows: $(grep '^text' "$work/before.txt")"
echo "a mate in two solved: the announcement and the key move as on Linux, exit code 0"

# A 386 without a coprocessor (DOSSTATE E sets CR0's EM bit: every x87
# instruction faults, and the program would end with exit code 255): the
# program starts, the editor's random position ("?") is drawn, the game
# goes on and ends with exit code 0.
headless_frame '\0@' "$work/empty.idx"
floppy_with "$build/KALTO.EXE" "$build/DOSSTATE.COM"
run_program KALTO.EXE 'DOSSTATE E'
until_screen same_picture "$work/start.idx"
sendkeys f6
until_screen same_picture "$work/empty.idx"
sendkeys shift-slash
placed() { ! same_picture "$work/empty.idx" 120 40 520 440 >/dev/null; }
until_screen placed
sendkeys b n n n n n n n esc
wait_end
[ "$exit_code" = 0 ] || fail "without a coprocessor: exit code $exit_code"
echo "without a coprocessor: a random position drawn, exit code 0"

# Another driver's interrupt while the program computes: IRQPROBE.COM's
# handler of the clock's periodic IRQ 8 (1024 a second) counts its calls
# across a game with a 5-second search. IRQ 8 served at once, it runs once a
# period: about 56 calls a timer tick, as with DOS alone. Held back until
# the program's next real-mode call, the requests of a tick merge and
# about a quarter of them arrive. The measure is a ratio of two of the
# emulated PC's clocks, which both lose requests alike when the host
# stalls the emulator. The longest gap between calls (time-stamp counts
# against the ticks) is shown too, for DOS alone and for the program.
floppy_with "$build/KALTO.EXE" "$build/IRQPROBE.COM" "$build/DOSSTATE.COM"
run_program KALTO.EXE $'IRQPROBE I\nIRQPROBE > START.TXT\nDOSSTATE > NUL\nDOSSTATE > NUL\nIRQPROBE > DOS.TXT' 'IRQPROBE > PROGRAM.TXT'
until_screen same_picture "$work/start.idx"
# 8/3k4/8/8/8/8/PPPPPPPP/4K3, White to move, no mate search, the sound
# off; F2 hands White to the computer (5 seconds a move).
sendkeys f4 f6 8 3 k 4 8 8 8 8 shift-p shift-p shift-p shift-p shift-p shift-p shift-p shift-p 4 shift-k 3 w n
headless_frame '\0>\0@83k48888PPPPPPPP4K3wn' "$work/quiet.idx"
until_screen same_picture "$work/quiet.idx"
sendkeys f2
white_moved() { ! same_picture "$work/quiet.idx" 120 340 520 440 >/dev/null; }
until_screen white_moved
sendkeys esc
wait_end
[ "$exit_code" = 0 ] || fail "the search: exit code $exit_code"
served() {  # name file
  local calls gap stamps ticks
  read -r _ calls gap stamps ticks < <(floppy_file "$2" | tr -d '\r')
  [ -n "$ticks" ] || fail "$1: no IRQPROBE figures"
  calls=$((16#$calls)) gap=$((16#$gap)) stamps=$((16#$stamps)) ticks=$((16#$ticks))
  [ "$ticks" -gt 0 ] || fail "$1: no tick passed"
  # 1024 a second, 1193182 / 65536 ticks a second.
  percent=$(( calls * 100 * 1193182 / (ticks * 1024 * 65536) ))
  echo "$1: IRQ 8 served $calls times in $ticks ticks ($percent % of its periods);" \
       "longest gap $(( gap * 1000000 * ticks / stamps * 65536 / 1193182 )) microseconds"
}
served "DOS alone" DOS.TXT
served "KALTO.EXE searching" PROGRAM.TXT
[ "$percent" -ge 50 ] || fail "other drivers' interrupts wait for the program: $percent % of IRQ 8 served"
