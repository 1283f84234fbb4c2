#!/usr/bin/env bash
# Installs the build tree into a temporary root (DESTDIR, prefix /usr) and
# checks what landed there: every file and nothing else, the desktop entries
# (desktop-file-validate), the AppStream metadata (appstreamcli validate),
# each manual page (man renders it without a warning, and it names what it
# must), the icons, the installed kalto-uci, and the DOS launcher against a
# stand-in dosbox.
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

# 2. Manual pages: rendered without a warning, and naming what each must.
declare -A must_name=(
  [kalto]="F1|F2|F3|F4|F5|F6|F7|F8|Enter|arrow keys|Backspace|Space|Esc|Ctrl-C|S or s|L or l|+ and -|games.txt|.k5g|EXIT STATUS"
  [kalto-uci]="uci|isready|ucinewgame|position startpos|position fen|movetime|wtime|nodes|depth|infinite|go perft|stop|quit|bench|setoption name Randomness|EXIT STATUS"
  [kalto-classic]="F1|F2|F3|F4|F5|F6|Enter|Space|Esc|+ and -|Search mates only|weplayed.txt|EXIT STATUS"
  [kalto-classic-uci]="uci|isready|position startpos|go mate|stop|quit|setoption name Randomness|EXIT STATUS"
  [kalto-pgn]="games.txt|weplayed.txt|EXIT STATUS"
  [kalto-dos]="KALTO.EXE|dosbox|WEPLAYED.TXT|EXIT STATUS"
)
for program in $(installed_programs "$build"); do
  page=$prefix/share/man/man6/$program.6.gz
  LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt" ||
    fail "man cannot render $program.6"
  [ ! -s "$work/warnings.txt" ] || { cat "$work/warnings.txt" >&2; fail "man warns about $program.6"; }
  # Plain hyphens for the comparison, whatever glyph man chose.
  sed -i 's/‐/-/g; s/−/-/g' "$work/page.txt"
  IFS='|' read -r -a words <<<"${must_name[$program]}"
  for word in "${words[@]}"; do
    grep -qF -- "$word" "$work/page.txt" || fail "$program.6 does not name \"$word\""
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

# 6. The installed engine runs from its installed place.
printf 'uci\nquit\n' | "$prefix/games/kalto-uci" >"$work/uci.txt" || fail "the installed kalto-uci failed"
grep -qx uciok "$work/uci.txt" || fail "the installed kalto-uci did not answer uciok"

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
