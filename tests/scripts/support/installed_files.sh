# What an installation of a build tree must hold. Source it, then:
#   installed_programs <build dir>        the programs the tree has built, one a line
#   expected_installed_files <build dir>  every file below the prefix, sorted
#   check_programs_answer <games dir> <build dir> <scratch dir>
#                                         the programs without a window answer
# The programs are found in the tree itself, not asked of the install rules;
# KALTO.EXE comes from the DOS build, named in the tree's cache.

installed_programs() {
  local build=$1 program
  echo kalto
  echo kalto-uci
  for program in kalto-classic kalto-classic-uci kalto-pgn; do
    if [ -n "$(find "$build" -type f -perm -u+x \( -name "$program" -o -name "$program-i386" \) -print -quit)" ]; then
      echo "$program"
    fi
  done
  if [ -n "$(dos_exe "$build")" ]; then
    echo kalto-dos
  fi
}

# The programs with a window, and so with a desktop entry.
windowed_program() {
  case $1 in kalto | kalto-classic | kalto-dos) return 0 ;; *) return 1 ;; esac
}

# The KALTO.EXE the tree was configured to install, or nothing.
dos_exe() {
  sed -n 's/^KALTO_DOS_EXE:[A-Z]*=//p' "$1/CMakeCache.txt"
}

# The pictures the installed README links (docs/<name>.png beside it), one a
# line: a link to a picture that docs/ lacks, or a picture there that the
# README does not show, makes the installation differ from the expected one.
readme_pictures() {
  local source
  source=$(sed -n 's/^kalto_SOURCE_DIR:STATIC=//p' "$1/CMakeCache.txt")
  grep -o '](docs/[^)]*)' "$source/README.md" | sed 's/^](\(.*\))$/\1/' | LC_ALL=C sort -u
}

appstream_id() {
  sed -n 's/^KALTO_APPSTREAM_ID:[A-Z]*=//p' "$1/CMakeCache.txt"
}

expected_installed_files() {
  local build=$1 program size
  {
    for program in $(installed_programs "$build"); do
      echo "games/$program"
      echo "share/man/man6/$program.6.gz"
      if windowed_program "$program"; then echo "share/applications/$program.desktop"; fi
      if [ "$program" = kalto-dos ]; then
        echo share/games/kalto/KALTO.EXE
        echo share/games/kalto/kalto-dos.conf
      fi
    done
    for size in 16 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/kalto.png"; done
    echo "share/metainfo/$(appstream_id "$build").metainfo.xml"
    for file in README.md README.kalto-uci.md changelog.gz copyright; do echo "share/doc/kalto/$file"; done
    for file in $(readme_pictures "$build"); do echo "share/doc/kalto/$file"; done
  } | LC_ALL=C sort
}

# Each program without a window, run from where it was installed, answers a
# first request. Prints what went wrong and returns 1 on the first failure.
check_programs_answer() {
  local games=$1 build=$2 scratch=$3 program
  for program in $(installed_programs "$build"); do
    case $program in
      kalto-uci | kalto-classic-uci)
        printf 'uci\nisready\nquit\n' | "$games/$program" >"$scratch/answer.txt" 2>&1 || { echo "$program failed"; return 1; }
        grep -qx uciok "$scratch/answer.txt" && grep -qx readyok "$scratch/answer.txt" ||
          { echo "$program did not answer uciok and readyok"; return 1; }
        ;;
      kalto-pgn)
        printf '' | "$games/$program" >"$scratch/answer.txt" 2>&1 || { echo "$program failed on an empty log"; return 1; }
        "$games/$program" --help | grep -q '^usage: kalto-pgn' || { echo "$program --help gave no usage"; return 1; }
        ;;
    esac
  done
}
