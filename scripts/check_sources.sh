#!/usr/bin/env bash
# Checks that every source file of the program's folders is built
# (usage: check_sources.sh [source dir]).
#
# The build names its units in written-out lists (CMakeLists.txt, the
# *.cmake lists of classic/ and the DOS and web builds), never by globs, so
# a unit that is added to a folder but to no list would be silently left
# out. Here each .cpp must be named in a CMake file: by its path from the
# top (after a variable such as ${CMAKE_SOURCE_DIR}/), or by its path from
# a folder above it in that folder's CMakeLists.txt (after
# ${CMAKE_CURRENT_SOURCE_DIR}/, or bare). Each .h must be included by some
# file. NOT_BUILT lists the files that are kept out on purpose, with the
# reason. The test folders (tests/, uci/tests/, bench/) take their sources
# by globs of whole folders, and fuzz/ names each target's unit after the
# target, so they are not checked.
# Exit status 0 when every file is built, 1 with the list of those that are
# not.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

PROGRAM_FOLDERS="platform engine display game classic uci tools packaging"
# Files of those folders that no build compiles, and why.
NOT_BUILT=(
)

cmake_files=$(find . \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o \
                \( -name CMakeLists.txt -o -name '*.cmake' \) -print | sort)
unlisted=0
while IFS= read -r file; do
  [[ " ${NOT_BUILT[*]} " == *" $file "* ]] && continue
  case $file in
    */tests/*) continue ;;
    *.cpp)
      pattern=${file//./\\.}
      # shellcheck disable=SC2086
      if grep -qE "\}/$pattern([[:space:])]|\$)" $cmake_files; then continue; fi
      listed=0
      dir=$(dirname "$file")
      while [[ $dir != . ]]; do
        relative=${pattern#"${dir//./\\.}"/}
        if [[ -f $dir/CMakeLists.txt ]] &&
           grep -qE "(^|[[:space:](]|\}/)$relative([[:space:])]|\$)" "$dir/CMakeLists.txt"; then
          listed=1
          break
        fi
        dir=$(dirname "$dir")
      done
      [[ $listed -eq 1 ]] && continue
      echo "not in any source list: $file"
      unlisted=1
      ;;
    *.h)
      # Included by its full name, or by its bare name from beside it.
      if grep -rqF --include='*.cpp' --include='*.h' --include='*.c' "#include \"$file\"" . 2>/dev/null; then continue; fi
      dir=$(dirname "$file")
      if grep -qF "#include \"$(basename "$file")\"" "$dir"/*.cpp "$dir"/*.h 2>/dev/null; then continue; fi
      echo "included by no file: $file"
      unlisted=1
      ;;
  esac
done < <(find $PROGRAM_FOLDERS \( -name node_modules -o -name tests \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print 2>/dev/null | sort)
[[ $unlisted -eq 0 ]] && echo "source files: every one in a list"
exit $unlisted
