// DOSPROBE.EXE: the DOS platform layer on its own. It draws a few lines
// and texts in mode 12h, reads one key ("x", "d" and "s" fault on purpose), measures the clock over a delay and
// over a stretch of pure computation, and writes what it saw to PROBE.TXT
// (CR LF lines) for the test script to read back.
#include <cstdint>

#include "engine/fixedtext.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/dos/dos.h"
#include "tests/support/day_clock.h"

namespace {

constexpr uint32_t DELAY_MILLISECONDS = 2000;
// Rounds of the busy loop, each of which reads no clock and calls nothing.
constexpr uint32_t BUSY_ROUNDS = 60000000;
constexpr int IOPL_SHIFT = 12;   // the flags' I/O privilege level, 2 bits
constexpr uint32_t NESTED_TASK_FLAG = 1u << 14;
// Conventional memory: DOS's memory control block of the program (the
// paragraph before its PSP, its size at offset 3), and the largest free
// block (INT 21h function 48h asked for all of it).
constexpr uint32_t MCB_SIZE_OFFSET = 3;
constexpr uint32_t DOS_ALLOCATE_ALL = 0x4800;
constexpr uint32_t ALL_PARAGRAPHS = 0xFFFF;
constexpr int32_t PARAGRAPHS_PER_KB = 64;
// The VCPI server's free pages (INT 67h function DE03h), where INT 67h has
// a handler and the server answers DE00h: under a server without XMS the
// program's own memory is its pages.
constexpr uint8_t EMS_VECTOR = 0x67;
constexpr uint32_t VCPI_DETECT = 0xDE00;
constexpr uint32_t VCPI_FREE_PAGES = 0xDE03;
constexpr uint32_t VECTOR_BYTES = 4;

// "s": 63 levels of a kilobyte each: past the 64 KB stack by about a
// kilobyte or two (its 4 KB guard below takes them), then a wait of a
// second, within which the timer must find the guard overwritten.
constexpr uint32_t OVERFLOW_LEVELS = 62;
constexpr int OVERFLOW_LEVEL_BYTES = 1024;
constexpr uint32_t OVERFLOW_WAIT_MILLISECONDS = 1000;

[[gnu::noinline]] uint32_t OverflowStack(uint32_t levels) {
  volatile uint8_t level[OVERFLOW_LEVEL_BYTES];
  for (int i = 0; i < OVERFLOW_LEVEL_BYTES; ++i) level[i] = static_cast<uint8_t>(levels);
  if (levels == 0) {
    Delay(OVERFLOW_WAIT_MILLISECONDS);
    return level[0];
  }
  return OverflowStack(levels - 1) + level[levels % OVERFLOW_LEVEL_BYTES];
}


void WriteLine(FileHandle file, const char* text) {
  FixedText line;
  line.append(text).append("\r\n");
  if (!FileWrite(file, line.c_str(), static_cast<int32_t>(line.length))) EndProcess(3);
}

}  // namespace

int main() {
  InitGraph(VGA, VGAHI, "");
  if (GraphResult() != GR_OK) {
    WriteStdout("EGA/VGA: ");
    WriteStdout(GraphErrorMsg(GraphResult()));
    WriteStdout("\n");
    EndProcess(1);
  }
  for (int colour = 0; colour < PALETTE_SIZE; ++colour) {
    SetColor(colour);
    for (int y = 0; y < 20; ++y) Line(colour * 40, 100 + y, colour * 40 + 39, 100 + y);
  }
  SetColor(WHITE);
  Line(0, 0, 639, 479);
  Line(0, 479, 639, 0);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  SetColor(YELLOW);
  OutTextXY(16, 16, "DOS probe: press a key");

  FixedText keys;
  keys.set("keys");
  const int key = ReadKey();
  // "x" runs an undefined instruction: the processor exception must end
  // the program with its report and exit code 255, not hang or reset.
  if (key == 'x') asm volatile("ud2");
  // "d" raises vector 8 with the timer's interrupt not in service, as a
  // double fault does (which shares the vector with IRQ0): the same report
  // and exit code, not a timer tick.
  if (key == 'd') asm volatile("int $8");
  // "s" overflows the stack: the report ("stack overflow") and exit code
  // 255, not a corrupted interrupt table.
  if (key == 's') OverflowStack(OVERFLOW_LEVELS);
  keys.append(' ').appendInt(key);
  if (key == 0) keys.append(' ').appendInt(ReadKey());
  SetColor(LIGHTRED);
  OutTextXY(16, 40, "measuring the clock");

  const int32_t delayStart = Hundredths();
  Delay(DELAY_MILLISECONDS);
  FixedText delayed;
  delayed.set("delay ");
  delayed.appendInt(Since(delayStart));

  const int32_t busyStart = Hundredths();
  volatile uint32_t sink = 0;
  uint32_t value = 1;
  for (uint32_t round = 0; round < BUSY_ROUNDS; ++round) value = value * 1103515245u + 12345u;
  sink = value;
  FixedText busy;
  busy.set("busy ");
  busy.appendInt(Since(busyStart));
  (void)sink;

  // The flags the program runs with: IOPL 0 and no nested task, though the
  // stub's processor check tries both (and DOSBox starts programs with both).
  uint32_t flags;
  asm volatile("pushfl; popl %0" : "=r"(flags));
  FixedText flagsLine;
  flagsLine.set("flags iopl ");
  flagsLine.appendInt(static_cast<int32_t>((flags >> IOPL_SHIFT) & 3)).append(" nt ");
  flagsLine.appendInt((flags & NESTED_TASK_FLAG) ? 1 : 0);

  // What the program holds of conventional memory while it runs, in KB.
  const uint32_t mcb = (static_cast<uint32_t>(dosImageHeader.pspSegment) - 1) * 16;
  const volatile uint8_t* size = DosLinear(mcb + MCB_SIZE_OFFSET);
  const int32_t heldParagraphs = size[0] | (size[1] << 8);
  DosRegisters allocate = DosRegistersFor(DOS_ALLOCATE_ALL);
  allocate.ebx = ALL_PARAGRAPHS;
  const int32_t freeParagraphs = DosInterrupt(0x21, allocate).ebx & 0xFFFF;
  FixedText memoryLine;
  memoryLine.set("memory held ");
  memoryLine.appendInt((heldParagraphs + PARAGRAPHS_PER_KB - 1) / PARAGRAPHS_PER_KB).append(" free ");
  memoryLine.appendInt(freeParagraphs / PARAGRAPHS_PER_KB);

  FixedText vcpiLine;
  vcpiLine.set("vcpi ");
  const volatile uint8_t* vector = DosLinear(EMS_VECTOR * VECTOR_BYTES);
  const bool emsVector = (vector[0] | vector[1] | vector[2] | vector[3]) != 0;
  if (emsVector && (DosInterrupt(EMS_VECTOR, DosRegistersFor(VCPI_DETECT)).eax & 0xFF00) == 0) {
    const DosRegisters pages = DosInterrupt(EMS_VECTOR, DosRegistersFor(VCPI_FREE_PAGES));
    vcpiLine.append("free ").appendInt(static_cast<int32_t>(pages.edx));
  } else {
    vcpiLine.append("none");
  }

  const FileHandle file = FileCreate("PROBE.TXT");
  if (file == NO_FILE) EndProcess(2);
  WriteLine(file, "probe");
  WriteLine(file, keys.c_str());
  WriteLine(file, delayed.c_str());
  WriteLine(file, busy.c_str());
  WriteLine(file, flagsLine.c_str());
  WriteLine(file, memoryLine.c_str());
  WriteLine(file, vcpiLine.c_str());
  if (!FileClose(file)) EndProcess(2);

  OutTextXY(16, 64, "done: press a key");
  ReadKey();
  CloseGraph();
  WriteStdout("probe done\n");
  EndProcess(0);
}
