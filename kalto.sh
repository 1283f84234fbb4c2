#!/usr/bin/env bash
# The project's two commands:
#   ./kalto.sh play [classic | dos]   installs what is missing, builds kalto (or
#                                     kalto-classic, or KALTO.EXE) in a tree of
#                                     its own (build-play/, build-dos/) and starts
#                                     it: kalto's log and position files land in
#                                     this checkout, kalto-classic's log in
#                                     play-classic/, KALTO.EXE's in play-dos/
#   ./kalto.sh test                   installs what is missing, builds every
#                                     deliverable and runs every test
# Both may run in any order in one checkout: play builds kalto in build-play/,
# which no test uses (play dos builds build-dos/, which has no options to
# differ in), and the test command sets every option of its trees each time,
# so a tree left by hand or by play cannot drop tests.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

play_packages=(g++ cmake make pkg-config libsdl2-dev)
play_dos_packages=(g++ cmake make nasm dosbox)
test_packages=("${play_packages[@]}" googletest libbenchmark-dev g++-multilib libsdl2-dev:i386
               xvfb xdotool x11-utils imagemagick openbox stockfish python3 pgn-extract
               clang-14 libclang-rt-14-dev desktop-file-utils appstream lintian man-db dpkg-dev
               nasm dosbox bc emscripten chromium qemu-system-x86 mtools)
# npm runs the DOS tests' second emulator and the browser test; Debian's
# nodejs and npm unless a Node.js with its own npm is installed already.
command -v npm >/dev/null || test_packages+=(nodejs npm)
fuzz_seconds=60  # each of the three fuzz targets, side by side

# Installs the Debian packages that are missing, as root; as another user,
# prints the exact command to run and stops.
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local need_i386=0
  for package in "${missing[@]}"; do
    case "$package" in *:i386) need_i386=1 ;; esac
  done
  if [ "$(id -u)" -ne 0 ]; then
    echo "Some packages are missing. Run this, then run ./kalto.sh again:"
    if [ $need_i386 -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
      echo "  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    else
      echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    fi
    exit 1
  fi
  if [ $need_i386 -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# Every option of the main project, at the value of an x86-64 tree with its
# tests; the trees below change the ones they differ in by appending. (A
# tree that builds no tests leaves KALTO_IDENTITY_REFERENCE unread, hence
# --no-warn-unused-cli.)
all_options=(-DCMAKE_BUILD_TYPE=Release -DKALTO_TESTS=ON -DKALTO_BENCH=ON -DKALTO_M32=OFF
             -DKALTO_SANITIZE=OFF -DKALTO_FUZZ=OFF -DKALTO_IDENTITY_REFERENCE=)

configure_and_build() {  # build dir, cmake options...
  local dir=$1
  shift
  cmake -S . -B "$dir" --no-warn-unused-cli "$@"
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  play)
    case "${2:-}" in
      "")
        install_missing "${play_packages[@]}"
        configure_and_build build-play "${all_options[@]}" -DKALTO_TESTS=OFF -DKALTO_BENCH=OFF -DKALTO_DOS_EXE=
        exec ./build-play/kalto
        ;;
      classic)
        # Its log, weplayed.txt, is made anew at every start: it gets a
        # folder of its own, apart from KALTO.EXE's.
        install_missing "${play_packages[@]}"
        configure_and_build build-play "${all_options[@]}" -DKALTO_TESTS=OFF -DKALTO_BENCH=OFF -DKALTO_DOS_EXE=
        mkdir -p play-classic
        cd play-classic
        exec ../build-play/kalto-classic
        ;;
      dos)
        # KALTO.EXE in DOSBox: the DOS build's folder is drive C:, play-dos/
        # drive D: and the working directory (WEPLAYED.TXT lands there).
        # Both are named relative to the checkout, so no path goes into a
        # DOSBox command.
        install_missing "${play_dos_packages[@]}"
        cmake -S platform/dos -B build-dos
        cmake --build build-dos -j "$jobs"
        mkdir -p play-dos
        exec dosbox -conf packaging/kalto-dos.conf -c "mount c build-dos" -c "mount d play-dos" -c "d:" \
          -c "c:\\KALTO.EXE" -c "exit"
        ;;
      *)
        echo "usage: ./kalto.sh play [classic | dos] | ./kalto.sh test" >&2
        exit 2
        ;;
    esac
    ;;
  test)
    install_missing "${test_packages[@]}"
    # KALTO.EXE first, where the tree has the DOS build, so that the Linux
    # trees install it and carry it in their packages.
    dos_exe=(-DKALTO_DOS_EXE=)
    if [ -f platform/dos/CMakeLists.txt ]; then
      cmake -S platform/dos -B build-dos -DKALTO_LINUX_BUILD="$PWD/build"
      cmake --build build-dos -j "$jobs"
      dos_exe=(-DKALTO_DOS_EXE="$PWD/build-dos/KALTO.EXE")
    fi
    # x86-64, with the tests, tools and benchmarks.
    configure_and_build build "${all_options[@]}" "${dos_exe[@]}"
    (cd build && ctest --output-on-failure -j "$jobs")
    # The npm packages at the versions of the committed lock files: the DOS
    # tests' second emulator (DOSBox-X, from the package emulators), the web
    # pages' copy of it, and the browser test's driver of Chromium.
    for folder in tests/dos/dosbox-x platform/web tests/web; do
      npm ci --prefix "$folder" --no-audit --no-fund
    done
    # KALTO.EXE and the DOS test programs in DOSBox under Xvfb, compared with
    # the Linux kalto-classic of the x86-64 tree.
    (cd build-dos && ctest --output-on-failure)
    # The web pages: both programs built by emscripten, KALTO.EXE in the
    # emulator of platform/web's npm package, and the pages tested in
    # headless Chromium against the x86-64 tree's headless frames and logs.
    emcmake cmake -S . -B build-web --no-warn-unused-cli "${all_options[@]}" "${dos_exe[@]}"
    cmake --build build-web -j "$jobs"
    node tests/web/browser_test.js build-web build .
    # Touch on the pages: a game and a mate problem by taps.
    node tests/web/pointer_test.js build-web build
    # The same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
    # and the self-play soak of kalto-uci. Leak detection is off because
    # LeakSanitizer stops the process through ptrace when it exits, and
    # containers that forbid ptrace (a common CI setting) then fail every test
    # with a LeakSanitizer error; the shared code allocates nothing on the
    # heap, so there is little for it to find.
    configure_and_build build-sanitize "${all_options[@]}" -DKALTO_DOS_EXE= -DKALTO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs" -LE window)
    # kalto-i386: the same sources for i386, and the same tests; its scripted
    # runs must match the x86-64 build's byte for byte.
    configure_and_build build-i386 "${all_options[@]}" -DKALTO_M32=ON -DKALTO_IDENTITY_REFERENCE="$PWD/build/tests/kalto_identity_runs" "${dos_exe[@]}"
    (cd build-i386 && ctest --output-on-failure -j "$jobs")
    # The fuzz targets (clang, libFuzzer, the sanitizers), each for a minute.
    cmake -S . -B build-fuzz --no-warn-unused-cli "${all_options[@]}" -DKALTO_DOS_EXE= -DKALTO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
    cmake --build build-fuzz -j "$jobs" --target fuzz_posfile fuzz_uci fuzz_keys
    fuzz/run.sh build-fuzz "$fuzz_seconds" build-fuzz/run
    echo "All deliverables built and all tests passed."
    ;;
  *)
    echo "usage: ./kalto.sh play [classic | dos] | ./kalto.sh test" >&2
    exit 2
    ;;
esac
