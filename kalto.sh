#!/usr/bin/env bash
# The project's two commands:
#   ./kalto.sh play   installs what is missing, builds kalto and starts it
#   ./kalto.sh test   installs what is missing, builds every deliverable and runs every test
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

play_packages=(g++ cmake make pkg-config libsdl2-dev)
test_packages=("${play_packages[@]}" googletest libbenchmark-dev g++-multilib libsdl2-dev:i386
               xvfb xdotool x11-utils imagemagick stockfish python3 nasm dosbox bc)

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

configure_and_build() {  # build dir, cmake options...
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  play)
    install_missing "${play_packages[@]}"
    configure_and_build build -DKALTO_TESTS=OFF -DKALTO_BENCH=OFF
    exec ./build/kalto
    ;;
  test)
    install_missing "${test_packages[@]}"
    # x86-64, with the tests, tools and benchmarks.
    configure_and_build build
    (cd build && ctest --output-on-failure -j "$jobs")
    # The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
    configure_and_build build-sanitize -DKALTO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs" -LE window)
    # kalto-i386: the same sources for i386, and the same tests.
    configure_and_build build-i386 -DKALTO_M32=ON
    (cd build-i386 && ctest --output-on-failure -j "$jobs")
    # The DOS programs (KALTO.EXE): freestanding 32-bit code in an MZ
    # executable, tested in DOSBox under Xvfb.
    cmake -S platform/dos -B build-dos
    cmake --build build-dos -j "$jobs"
    (cd build-dos && ctest --output-on-failure)
    echo "All deliverables built and all tests passed."
    ;;
  *)
    echo "usage: ./kalto.sh play | ./kalto.sh test" >&2
    exit 2
    ;;
esac
