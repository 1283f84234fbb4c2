#!/usr/bin/env bash
# Installs the build tree into a temporary root (DESTDIR, prefix /usr) and
# checks what landed there: every file and nothing else, the desktop entries
# (desktop-file-validate), the AppStream metadata (appstreamcli validate),
# each manual page (man renders it without a warning, and it names what it
# must), the icons, the installed programs without a window, and the DOS
# launcher against a stand-in dosbox.
set -euo pipefail
build=$1
source=$2
source "$source/tests/scripts/support/installed_files.sh"
work=$(mktemp -d /tmp/kalto-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. Every expected file, and no other.
DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
prefix=$work/root/usr
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/actual.txt"
expected_installed_files "$build" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/actual.txt" || fail "the installed files differ from the expected ones"
for program in $(installed_programs "$build"); do
  [ -x "$prefix/games/$program" ] || fail "$program is not executable"
done

# 2. Manual pages: rendered without a warning, and saying what they must. The
#    rendered page is taken as one line with single spaces, so that each
#    phrase pairs a key or a file with the start of what the page says of it.
declare -A must_say=(
  [kalto]="Enter, arrow keys Start entering a move|F1 New game|F2 Make move|F3 Turn the board|F4 Sound on or off|F5 Show or hide the computer's thinking|F6 Set up a position|F7 Next colour scheme|F8 Two-player analysis mode|Backspace Take back your last move|+ and - More or fewer seconds per move|S or s Save the position|L or l Load a position|Space While the computer thinks: move now|Esc or Ctrl-C End the program|games.txt The game log|name.k5g A saved position|EXIT STATUS 0 The run ended|1 The window could not be opened"
  [kalto-uci]="uci Answers with|isready Answers \"readyok\"|ucinewgame Forgets|position startpos [moves ...] position fen FEN [moves ...] The initial position|movetime|wtime|nodes N|depth D|infinite|go perft D Each root move|stop Ends the running search|quit Ends the run|bench The fixed search set|Randomness (spin, 0 to 4, default 4) The range|Ponder (check, default false)|MultiPV (spin, 1 to 200, default 1)|ponderhit During a ponder search|EXIT STATUS 0 After quit"
  [kalto-classic]="Enter, arrow keys Move entry|F1 New game|F2 Make move|F3 Turn the board|F4 Sound on or off|F5 Show or hide the computer's scores|F6 Set up a position|+ and - More or fewer seconds per move|Space While the computer thinks: move now|Esc End the program|Search mates only?|weplayed.txt The game log|EXIT STATUS 0 The run ended"
  [kalto-classic-uci]="uci The engine's name|isready \"readyok\"|position startpos|go mate N Searches only for forced mates|go perft D Each root move|stop Ends the running search|quit Ends the run|d Prints the position|Randomness (spin, 0 to 1, default 1) 1 gives|Ponder (check, default false)|EXIT STATUS 0 After quit|2 Any argument"
  [kalto-pgn]="kalto-pgn [file | -]|games.txt|weplayed.txt|.k5g|EXIT STATUS 0 Every game was converted|1 Some game was skipped|2 Bad arguments"
  [kalto-dos]="KALTO.EXE|dosbox|WEPLAYED.TXT The game log|EXIT STATUS"
)
for program in $(installed_programs "$build"); do
  page=$prefix/share/man/man6/$program.6.gz
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings --nh -l "$page" >"$work/page.txt" 2>"$work/warnings.txt" ||
    fail "man cannot render $program.6"
  [ ! -s "$work/warnings.txt" ] || { cat "$work/warnings.txt" >&2; fail "man warns about $program.6"; }
  # Plain hyphens, whatever glyph man chose (it breaks no word: --nh).
  text=$(sed 's/‐/-/g; s/−/-/g' "$work/page.txt" | tr -s ' \n' '  ')
  IFS='|' read -r -a phrases <<<"${must_say[$program]}"
  for phrase in "${phrases[@]}"; do
    [[ "$text" == *"$phrase"* ]] || fail "$program.6 does not say \"$phrase\""
  done
done

# 3. Desktop entries: valid, starting an installed program, with the icon.
for entry in "$prefix"/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $(basename "$entry")"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/games/$exec_program" ] || fail "$(basename "$entry") starts $exec_program, which is not installed"
  grep -qx 'Icon=kalto' "$entry" || fail "$(basename "$entry") has not the kalto icon"
  grep -q '^Categories=.*Game;' "$entry" || fail "$(basename "$entry") is not in the Game category"
done

# The entries of programs this tree does not build are checked too, so that
# they are sound before their programs arrive.
for entry in "$source"/packaging/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects packaging/$(basename "$entry")"
done

# 4. Icons: the size in the name, the dark square at the corner, and at the
#    largest size the white king filling much of it.
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kalto.png
  [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || fail "the ${size}-pixel icon has another size"
  corner=$(convert "$icon" -crop 1x1+0+0 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1)
  [ "$corner" = "#545454" ] || fail "the ${size}-pixel icon's corner is $corner, not the dark square"
done
white=$(convert "$prefix/share/icons/hicolor/256x256/apps/kalto.png" -depth 8 txt:- | grep -c '#FCFCFC' || true)
[ "$white" -gt 10000 ] || fail "the 256-pixel icon has only $white white pixels: no king"

# 5. AppStream metadata, launching the installed entry.
metainfo=$(echo "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt" >&2; fail "appstreamcli rejects the metadata"; }
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ -f "$prefix/share/applications/$launchable" ] || fail "the metadata launches $launchable, which is not installed"

# 5b. The metadata's and the changelog's lists of programs are the installed
#     programs, no more and no fewer.
installed=$(installed_programs "$build" | LC_ALL=C sort)
listed=$(sed -n 's|^ *<binary>\(.*\)</binary>$|\1|p' "$metainfo" | LC_ALL=C sort)
[ "$listed" = "$installed" ] || fail "the metadata provides \"$(echo $listed)\", the package installs \"$(echo $installed)\""
listed=$(gzip -dc "$prefix/share/doc/kalto/changelog.gz" | sed -n 's|^    - \([a-z0-9-]*\): .*|\1|p' | LC_ALL=C sort)
[ "$listed" = "$installed" ] || fail "the changelog names \"$(echo $listed)\", the package installs \"$(echo $installed)\""

# 6. The programs without a window answer from their installed place.
problem=$(check_programs_answer "$prefix/games" "$build" "$work") || fail "installed: $problem"

# 7. The DOS launcher, with a stand-in dosbox that records how it was called,
#    in a tree laid out as an installation (it is made in every build tree).
fake=$work/dos-tree
mkdir -p "$fake/games" "$fake/share/games/kalto" "$work/bin" "$work/data"
cp "$build/packaging/generated/kalto-dos" "$fake/games/kalto-dos"
chmod +x "$fake/games/kalto-dos"
cat >"$work/bin/dosbox" <<STUB
#!/bin/sh
pwd >"$work/dosbox-cwd.txt"
for argument in "\$@"; do printf '%s\n' "\$argument"; done >"$work/dosbox-args.txt"
STUB
chmod +x "$work/bin/dosbox"
code=0
PATH=$work/bin:$PATH XDG_DATA_HOME=$work/data "$fake/games/kalto-dos" 2>"$work/err.txt" || code=$?
[ "$code" = 1 ] && grep -q 'KALTO.EXE is missing' "$work/err.txt" || fail "without KALTO.EXE the launcher did not say so (code $code)"
touch "$fake/share/games/kalto/KALTO.EXE"
# A PATH with only the tools the launcher needs, and no dosbox.
mkdir "$work/no-dosbox"
for tool in dirname readlink mkdir; do ln -s "$(command -v "$tool")" "$work/no-dosbox/$tool"; done
code=0
PATH=$work/no-dosbox XDG_DATA_HOME=$work/data "$fake/games/kalto-dos" 2>"$work/err.txt" || code=$?
[ "$code" = 1 ] && grep -q 'dosbox is not installed' "$work/err.txt" || fail "without dosbox the launcher did not say so (code $code)"
PATH=$work/bin:$PATH XDG_DATA_HOME=$work/data "$fake/games/kalto-dos" || fail "the launcher failed"
[ "$(cat "$work/dosbox-cwd.txt")" = "$work/data/kalto-dos" ] || fail "dosbox did not start in the user's folder"
exe_dir=$fake/share/games/kalto
cat >"$work/expected-args.txt" <<ARGS
-conf
$exe_dir/kalto-dos.conf
-c
mount c "$exe_dir"
-c
mount d .
-c
d:
-c
c:\\KALTO.EXE
-c
exit
ARGS
diff -u "$work/expected-args.txt" "$work/dosbox-args.txt" || fail "dosbox was called with other arguments"
echo "install test passed"
