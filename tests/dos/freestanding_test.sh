#!/usr/bin/env bash
# The classic units as built for DOS (-ffreestanding -nostdlib, no
# exceptions or RTTI): linked together, every symbol they still need is
# defined by the DOS platform layer; and KALTO.EXE's code holds no MMX,
# SSE or x87 instruction (DOSBox and a 386 or 486 have no MMX or SSE, a 386
# or 486SX without a coprocessor no x87).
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
  fail "KALTO.EXE uses instructions beyond the 386"
fi
# Nor any of the coprocessor's (every x87 mnemonic begins with f, and no
# other does), which a 386 or 486SX without a 387 cannot run.
if awk '$1 ~ /^[0-9a-f]+:$/ && $2 ~ /^f/' "$work/code" | head -5 | grep .; then
  fail "KALTO.EXE uses x87 instructions"
fi
echo "KALTO.EXE: 386 instructions only, no x87"

# The stub's way to the 386 check, and the refusal it leads to, hold 8086
# instructions only, so that an 8086 or 80186 ends with the message: no
# opcode of the 80186 and later (push of an immediate, shift by a count,
# pusha, enter...), no two-byte opcode of the 286 and later, no 386 prefix.
nasm -f bin -I"$(dirname "$0")/../../platform/dos/" -DIMAGE="\"$build/kalto.img\"" \
  -l "$work/stub.lst" -o "$work/stub.bin" "$(dirname "$0")/../../platform/dos/stub.asm"
python3 - "$work/stub.lst" <<'PY' || fail "the stub runs a post-8086 instruction before its 386 check"
import re, sys
SEGMENT_PREFIXES = {0x26, 0x2E, 0x36, 0x3E}
LATER = {0x0F, 0x64, 0x65, 0x66, 0x67, 0xC0, 0xC1, 0xC8, 0xC9} | set(range(0x60, 0x70))
inside, seen, bad = False, 0, []
for line in open(sys.argv[1]):
    fields = re.match(r"\s*\d+\s+([0-9A-F]{8})\s+([0-9A-F\[\]()]+)\s+(.*)", line)
    source = line.split(None, 1)[1] if len(line.split(None, 1)) > 1 else ""
    if re.search(r"^\s*fail:", source) or re.search(r"\bfail:", line):
        inside = True
    if inside and fields:
        code = bytes.fromhex(re.sub(r"[\[\]()]", "", fields.group(2)))
        opcode = next((b for b in code if b not in SEGMENT_PREFIXES), None)
        seen += 1
        if opcode in LATER:
            bad.append(line.rstrip())
    if re.search(r"\.is386:", line):
        break
if seen < 20 or bad:
    sys.exit("\n".join(bad) or f"only {seen} instructions found")
print(f"stub: {seen} instructions up to the 386 check, all 8086")
PY
