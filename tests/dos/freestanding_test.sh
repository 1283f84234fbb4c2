#!/usr/bin/env bash
# The classic units as built for DOS (-ffreestanding -nostdlib, no
# exceptions or RTTI): linked together, every symbol they still need is
# defined by the DOS platform layer; and KALTO.EXE's code holds no MMX or
# SSE instruction (DOSBox and a 386 or 486 have none).
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/kalto-freestanding-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mapfile -t units <"$build/classic_units.txt"
mapfile -t platform <"$build/dos_platform.txt"
[ ${#units[@]} -gt 10 ] || fail "too few classic units: ${#units[@]}"
ld -m elf_i386 -r -o "$work/units.o" "${units[@]}"
nm -u "$work/units.o" | awk '{print $2}' | sort -u >"$work/needed"
nm --defined-only "${platform[@]}" | awk 'NF == 3 && $2 ~ /[TDBRW]/ {print $3}' | sort -u >"$work/provided"
missing=$(comm -23 "$work/needed" "$work/provided")
[ -z "$missing" ] || fail "the classic units need symbols the platform layer lacks:"$'\n'"$missing"
echo "classic units: ${#units[@]} objects; they take $(wc -l <"$work/needed") symbols from the platform layer"

objdump -d --no-show-raw-insn "$build/kalto.elf" >"$work/code"
if grep -E '%[xy]mm[0-9]|%mm[0-7]|\b(cmov[a-z]*|cpuid|rdtsc)\b' "$work/code" | head -5 | grep .; then
  fail "KALTO.EXE uses instructions beyond the 386 and 387"
fi
echo "KALTO.EXE: 386 and 387 instructions only"
