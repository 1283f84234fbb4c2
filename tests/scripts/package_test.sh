#!/usr/bin/env bash
# Builds the Debian package of the build tree with CPack and checks it: the
# control fields and the declared dependencies (dpkg-deb -I), the files
# (dpkg-deb -c, the same list an installation holds), lintian with no error,
# apt's dependency check, and the programs unpacked into a temporary folder
# (dpkg-deb -x): the UCI programs answer uci, kalto-pgn reads an empty log,
# and kalto, started by the Exec line of its desktop entry under Xvfb, shows
# its window and ends on Esc.
set -euo pipefail
build=$1
source_dir=$2
source "$source_dir/tests/scripts/support/installed_files.sh"
source "$source_dir/tests/scripts/support/x11.sh"  # starts Xvfb; gives $work, fail, start_program ...

arch=amd64
[ -x "$build/kalto-i386" ] && arch=i386

# 1. The package, with the name Debian's tools give it.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack did not write exactly one package: ${debs[*]}"
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[ "$(basename "$deb")" = "kalto_${version}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"

# 2. Control fields: a table of field and what it must hold.
dpkg-deb -I "$deb" >"$work/info.txt" || fail "dpkg-deb -I cannot read the package"
expect_field() {  # field, extended regular expression
  field "$1" | grep -Eq "$2" || fail "$1 is \"$(field "$1")\", expected /$2/"
}
expect_field Package '^kalto$'
expect_field Architecture "^$arch\$"
expect_field Section '^games$'
expect_field Maintainer '^[^<]+ <[^@ ]+@[^> ]+>$'
expect_field Depends '(^|, )libsdl2-2\.0-0 \(>= [0-9.]+\)(,|$)'
expect_field Depends '(^|, )libc6 \(>= [0-9.]+\)(,|$)'
if installed_programs "$build" | grep -qx kalto-dos; then
  expect_field Recommends '(^|, )dosbox(,|$)'
fi

# 3. The files: those of an installation below /usr, owned by root.
dpkg-deb -c "$deb" >"$work/contents.txt" || fail "dpkg-deb -c cannot list the package"
awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$work/contents.txt" | LC_ALL=C sort >"$work/actual.txt"
expected_installed_files "$build" >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/actual.txt" || fail "the package's files differ from the expected ones"
awk '$2 != "root/root" { bad = 1; print } END { exit bad }' "$work/contents.txt" || fail "files not owned by root"
grep -q '^-rwxr-xr-x .* \./usr/games/kalto$' "$work/contents.txt" || fail "kalto is not an executable in /usr/games"

# 4. lintian: warnings are shown, errors fail.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -q '^E: ' "$work/lintian.txt"; then fail "lintian reports errors"; fi

# 5. apt finds every dependency (a simulation: nothing is installed).
if command -v apt-get >/dev/null; then
  apt-get install -s "$deb" >"$work/apt.txt" 2>&1 || { cat "$work/apt.txt" >&2; fail "apt cannot install the package"; }
fi

# 6. The programs without a window, unpacked and run from there.
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
problem=$(check_programs_answer "$root/usr/games" "$build" "$work") || fail "unpacked: $problem"

# 7. kalto from its desktop entry's Exec line, found on a PATH that leads
#    with the unpacked games folder; the field codes (%f ...) are dropped.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/kalto.desktop")
read -r -a exec_words <<<"${exec_line//%[a-zA-Z]/}"
program=$(PATH=$root/usr/games:$PATH command -v "${exec_words[0]}") || fail "Exec names ${exec_words[0]}, which is not in the package"
[ "$program" = "$root/usr/games/kalto" ] || fail "Exec starts $program, not the unpacked kalto"
start_program
take_shot
[ "$(pixel 120 40)" = "FCFCFC" ] || fail "the window shows no board grid"
[ "$(pixel 130 400)" = "545454" ] || fail "a1 is not DarkGray in the window"
send_keys Escape
wait_program
[ "$exit_code" = 0 ] || fail "Esc ended the unpacked kalto with code $exit_code"
echo "package test passed"
