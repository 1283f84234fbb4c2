// Console services on DOS: keys from the BIOS keyboard, the time of day and
// delays on the timer's own clock (the BIOS ticks and channel 0's count
// within the tick), the PC speaker through the timer's channel 2, standard output through DOS handles, and the process
// end. Also the real-mode call that every DOS and BIOS service goes through.
#include <cstring>

#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/mouse.h"
#include "platform/keys.h"

namespace {

constexpr uint8_t BIOS_KEYBOARD = 0x16;
constexpr uint8_t DOS = 0x21;
// A multitasker's (or an emulator's) release of the time slice: INT 2Fh
// AX=1680h, answered with AL 0 where something else may run meanwhile; a
// machine without one leaves AL as it was.
constexpr uint8_t DOS_MULTIPLEX = 0x2F;
constexpr uint32_t RELEASE_TIME_SLICE = 0x1680;
constexpr uint32_t RELEASE_ANSWERED = 0x00;
constexpr uint32_t DOS_WRITE = 0x4000;
constexpr uint32_t DOS_IOCTL_GET_INFO = 0x4400;
constexpr uint32_t DEVICE_BIT = 0x80;  // IOCTL info: the handle is a device
constexpr uint32_t KEY_READ = 0x0000;
constexpr uint32_t KEY_PEEK = 0x0100;
constexpr uint8_t EXTENDED_PREFIX = 0xE0;  // grey keys of an enhanced keyboard
constexpr uint16_t STDOUT_HANDLE = 1;
constexpr uint16_t STDERR_HANDLE = 2;

// Timer and speaker ports.
constexpr uint32_t PIT_HERTZ = 1193182;
constexpr uint16_t PIT_CONTROL = 0x43;
constexpr uint16_t PIT_CHANNEL2 = 0x42;
constexpr uint8_t PIT_CHANNEL2_SQUARE_WAVE = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint16_t SPEAKER_PORT = 0x61;
constexpr uint8_t SPEAKER_BITS = 0x03;              // timer gate and speaker data
constexpr uint32_t MAX_DIVISOR = 0xFFFF;

constexpr uint32_t BIOS_TICK_ADDRESS = 0x46C;
// The clock: channel 0 of the timer counts PIT_HERTZ down from 65536 (the
// BIOS's divisor) for each BIOS tick, by one in mode 2 and by two for each
// half of the tick in mode 3, where its output is high in the first half.
// The read-back command latches its count and status together.
constexpr uint16_t PIT_CHANNEL0 = 0x40;
constexpr uint8_t PIT_READ_BACK_CHANNEL0 = 0xC2;
constexpr uint8_t PIT_STATUS_OUTPUT = 0x80;
// Low byte then high byte, as the BIOS programs channel 0: a status without
// it is none (an 8253 has no read-back command).
constexpr uint8_t PIT_STATUS_ACCESS = 0x30;
constexpr int PIT_STATUS_MODE_SHIFT = 1;
constexpr uint8_t PIT_STATUS_MODE_BITS = 0x03;  // modes 6 and 7 are 2 and 3 again
constexpr uint8_t PIT_RATE_GENERATOR = 2;
constexpr uint8_t PIT_SQUARE_WAVE = 3;
constexpr uint32_t COUNTS_PER_TICK = 65536;
constexpr uint64_t COUNTS_PER_DAY = uint64_t{TICKS_PER_DAY} * COUNTS_PER_TICK;
// The interrupt controller's request register: a tick whose interrupt is
// still to be taken, so that the BIOS has not counted it yet.
constexpr uint16_t PIC_COMMAND = 0x20;
constexpr uint8_t PIC_READ_REQUESTS = 0x0A;  // the setting the BIOS leaves
constexpr uint8_t TIMER_REQUEST = 0x01;
constexpr uint32_t HUNDREDTHS_PER_SECOND = 100;
constexpr uint32_t MILLISECONDS_PER_SECOND = 1000;
constexpr uint32_t MICROSECONDS_PER_SECOND = 1000000;
// Longer delays are cut to this: less than a day of the clock, so that the
// time a delay has waited is its clock's advance modulo a day.
constexpr uint32_t MAX_DELAY_MILLISECONDS = 86000000;
// The BIOS's wait (INT 15h function 86h, CX:DX microseconds) ends a delay
// within a tick: it sleeps on the real-time clock's interrupt, where the
// timer's next one may be 55 ms away.
constexpr uint8_t BIOS_SYSTEM = 0x15;
constexpr uint32_t BIOS_WAIT = 0x8600;

constexpr int EXCEPTION_EXIT_CODE = 255;
constexpr int LATE_TEXT_CAPACITY = 1024;  // console text held back while the picture is shown

int pendingScanCode = -1;    // second half of an extended key, -1 when none
// Whether the machine answers the release of the time slice: asked at the
// first wait for a key; a machine that does not is not asked again.
enum class Release : uint8_t { UNKNOWN, ANSWERED, UNANSWERED };
Release release = Release::UNKNOWN;
// The program's own key buffer: the BIOS's key words, moved here from the
// BIOS's buffer (15 words) at every keyboard interrupt, so that keys typed
// ahead while the program draws or thinks are kept, in their order. Filled
// at the interrupt and by the readers, both with interrupts off.
constexpr uint32_t KEY_BUFFER_WORDS = 256;  // a power of two
uint16_t keyBuffer[KEY_BUFFER_WORDS];
volatile uint32_t keyHead = 0;  // next word to read; keyHead..keyTail-1 (mod the size) wait
volatile uint32_t keyTail = 0;  // next free slot; a full buffer drops the newest key, as the BIOS does
uint32_t lastPresentTick = 0;  // DosTicks at the last PresentFrame of KeyPressed
// The last reading of the clock, 0..COUNTS_PER_DAY - 1: no reading goes back
// behind it (but for midnight).
uint64_t lastClock = 0;
// Text for the console written while the graphics mode was on: the mode
// switch at the end would wipe it, so it is shown again afterwards.
char lateText[LATE_TEXT_CAPACITY];
int lateTextLength = 0;     // 0..LATE_TEXT_CAPACITY - 1

bool HandleIsDevice(uint16_t handle) {
  DosRegisters in = DosRegistersFor(DOS_IOCTL_GET_INFO);
  in.ebx = handle;
  const DosRegisters out = DosInterrupt(DOS, in);
  return !(out.flags & CARRY_FLAG) && (out.edx & DEVICE_BIT);
}

// Writes to a DOS handle through the transfer buffer, turning each line end
// into CR LF.
void WriteHandle(uint16_t handle, const char* text) {
  uint8_t* buffer = DosTransferBuffer();
  const uint32_t capacity = DosTransferSize();
  while (*text) {
    uint32_t used = 0;
    while (*text && used + 2 <= capacity) {
      if (*text == '\n') buffer[used++] = '\r';
      buffer[used++] = static_cast<uint8_t>(*text++);
    }
    DosRegisters in = DosRegistersFor(DOS_WRITE);
    in.ebx = handle;
    in.ecx = used;
    in.edx = 0;
    DosInterrupt(DOS, in);
  }
}

void WriteConsole(uint16_t handle, const char* text) {
  if (DosDisplayIsOpen() && HandleIsDevice(handle)) {
    while (*text && lateTextLength < LATE_TEXT_CAPACITY - 1) lateText[lateTextLength++] = *text++;
    lateText[lateTextLength] = '\0';
  }
  WriteHandle(handle, text);
}

// Key codes from one BIOS keyboard word: a character, or 0 and the scan
// code for an extended key. Returns false for a word that is no key
// (Ctrl-Break leaves 0 in the buffer).
bool TakeKeyWord(uint32_t word, int& key) {
  const uint8_t character = word & 0xFF;
  const uint8_t scan = (word >> 8) & 0xFF;
  if (character == 0 && scan == 0) return false;
  if (character == 0 || (character == EXTENDED_PREFIX && scan != 0)) {
    pendingScanCode = scan;
    key = 0;
  } else {
    key = character;
  }
  return true;
}

// Moves the key words waiting in the BIOS buffer into the program's own
// (the BIOS's reads, so its translation of extended keys holds); a word
// that is no key is dropped. Interrupts must be off.
void MoveBiosKeys() {
  for (;;) {
    const DosRegisters peek = DosInterrupt(BIOS_KEYBOARD, DosRegistersFor(KEY_PEEK));
    if (peek.flags & ZERO_FLAG) return;
    const uint16_t word = DosInterrupt(BIOS_KEYBOARD, DosRegistersFor(KEY_READ)).eax & 0xFFFF;
    if (word == 0) continue;
    if (keyTail - keyHead < KEY_BUFFER_WORDS) {
      keyBuffer[keyTail % KEY_BUFFER_WORDS] = word;
      keyTail = keyTail + 1;
    }
  }
}

// The next key word of the program's buffer into `word`, taken when `take`;
// false when none waits. Keys that reached the BIOS while the program was
// in real mode (during a BIOS or DOS call) are moved first.
bool NextKeyWord(uint16_t& word, bool take) {
  uint32_t flags;
  asm volatile("pushfl; popl %0; cli" : "=r"(flags) : : "memory");
  MoveBiosKeys();
  const bool waiting = keyHead != keyTail;
  if (waiting) {
    word = keyBuffer[keyHead % KEY_BUFFER_WORDS];
    if (take) keyHead = keyHead + 1;
  }
  asm volatile("pushl %0; popfl" : : "r"(flags) : "memory", "cc");
  return waiting;
}

// Waits for a key without using the processor: where a multitasker or an
// emulator answers the release of the time slice, the program gives it the
// processor (other programs, or the host, run meanwhile) and looks again
// when it comes back; else the processor halts until the next interrupt
// (the keyboard's, the timer's at the latest). A key that arrives during
// the release reaches the BIOS's buffer in real mode, from where the next
// look moves it into the program's own, so none is lost.
void WaitWithoutProcessor() {
  if (release != Release::UNANSWERED) {
    const DosRegisters out = DosInterrupt(DOS_MULTIPLEX, DosRegistersFor(RELEASE_TIME_SLICE));
    release = (out.eax & 0xFF) == RELEASE_ANSWERED ? Release::ANSWERED : Release::UNANSWERED;
    if (release == Release::ANSWERED) return;
  }
  WaitForInterrupt();
}

}  // namespace

DosRegisters DosRegistersFor(uint32_t eax) {
  DosRegisters registers{};
  registers.eax = eax;
  registers.ds = dosImageHeader.transferSegment;
  registers.es = dosImageHeader.transferSegment;
  return registers;
}

DosRegisters DosInterrupt(uint8_t vector, DosRegisters registers) {
  DosRegisters* block = reinterpret_cast<DosRegisters*>(static_cast<uintptr_t>(dosImageHeader.registers));
  registers.vector = vector;
  registers.request = 0;
  std::memcpy(block, &registers, sizeof registers);
  asm volatile("" ::: "memory");
  DosRealModeCall();
  asm volatile("" ::: "memory");
  DosRegisters result;
  std::memcpy(&result, block, sizeof result);
  return result;
}

uint8_t* DosTransferBuffer() { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(dosImageHeader.transfer)); }
uint32_t DosTransferSize() { return dosImageHeader.transferSize; }

uint32_t DosTicks() { return *reinterpret_cast<volatile uint32_t*>(DosLinear(BIOS_TICK_ADDRESS)); }

int ReadKey() {
  if (pendingScanCode >= 0) {
    const int scan = pendingScanCode;
    pendingScanCode = -1;
    return scan;
  }
  PresentFrame();
  DosMouseCursor(true);  // shown while the program waits, hidden before it draws again
  for (;;) {
    uint16_t word = 0;
    int key = 0;
    if (NextKeyWord(word, true) && TakeKeyWord(word, key)) {
      DosMouseCursor(false);
      return key;
    }
    if (DosMousePressWaiting()) {
      DosMouseCursor(false);
      DosMouseTakePress();
      return KEY_POINTER;
    }
    WaitWithoutProcessor();
  }
}

void DosKeyboardInterrupt() { MoveBiosKeys(); }

// Polled by the searches: the picture is brought up to date at most once a
// tick, which keeps the thinking display live without slowing the search.
bool KeyPressed() {
  if (pendingScanCode >= 0) return true;
  const uint32_t now = DosTicks();
  if (now != lastPresentTick) {
    lastPresentTick = now;
    PresentFrame();
  }
  uint16_t word = 0;
  return NextKeyWord(word, false) || DosMousePressWaiting();
}

namespace {

uint32_t InterruptsOff() {
  uint32_t flags;
  asm volatile("pushfl; popl %0; cli" : "=r"(flags) : : "memory");
  return flags;
}
void InterruptsRestore(uint32_t flags) { asm volatile("pushl %0; popfl" : : "r"(flags) : "memory", "cc"); }

// The timer's counts since midnight, 0..COUNTS_PER_DAY - 1: the BIOS ticks
// and channel 0's count within the current tick, read together with
// interrupts off. In a mode other than 2 and 3 (which the BIOS never sets),
// or without a read-back status, the count is left out and the clock
// advances by ticks.
uint64_t ClockCounts() {
  const uint32_t flags = InterruptsOff();
  uint32_t ticks = DosTicks();
  OutByte(PIT_CONTROL, PIT_READ_BACK_CHANNEL0);
  const uint8_t status = InByte(PIT_CHANNEL0);
  const uint32_t low = InByte(PIT_CHANNEL0);
  const uint32_t high = InByte(PIT_CHANNEL0);
  OutByte(PIC_COMMAND, PIC_READ_REQUESTS);
  const bool tickUncounted = InByte(PIC_COMMAND) & TIMER_REQUEST;
  InterruptsRestore(flags);
  const uint32_t count = (high << 8 | low) == 0 ? COUNTS_PER_TICK : (high << 8 | low);
  uint32_t withinTick = 0;
  const bool hasStatus = (status & PIT_STATUS_ACCESS) == PIT_STATUS_ACCESS;
  const int mode = hasStatus ? (status >> PIT_STATUS_MODE_SHIFT) & PIT_STATUS_MODE_BITS : 0;
  switch (mode) {
    case PIT_RATE_GENERATOR: withinTick = COUNTS_PER_TICK - count; break;
    case PIT_SQUARE_WAVE:
      withinTick = (COUNTS_PER_TICK - count) / 2 + ((status & PIT_STATUS_OUTPUT) ? 0 : COUNTS_PER_TICK / 2);
      break;
    default: break;
  }
  // The counter started this tick when it raised the interrupt.
  if (tickUncounted) ticks = (ticks + 1) % TICKS_PER_DAY;
  return uint64_t{ticks} * COUNTS_PER_TICK + withinTick;
}

// ClockCounts, never behind the reading before (the BIOS and the counter
// may disagree for a moment around a tick) but for midnight.
uint64_t Clock() {
  const uint64_t now = ClockCounts();
  const bool behind = now < lastClock && lastClock - now < COUNTS_PER_DAY / 2;
  if (!behind) lastClock = now;
  return lastClock;
}

// Sleeps for the counts, at most a tick's, in the BIOS; false when the BIOS
// has no such wait (or one is under way already).
bool BiosWait(uint64_t counts) {
  const uint32_t microseconds = static_cast<uint32_t>(counts * MICROSECONDS_PER_SECOND / PIT_HERTZ);
  DosRegisters in = DosRegistersFor(BIOS_WAIT);
  in.ecx = microseconds >> 16;
  in.edx = microseconds & 0xFFFF;
  return !(DosInterrupt(BIOS_SYSTEM, in).flags & CARRY_FLAG);
}

}  // namespace

// Timed on the clock to the millisecond: whole ticks wait with hlt, the rest
// in the BIOS's wait, so that no delay runs into the tick after its end.
void Delay(uint32_t milliseconds) {
  PresentFrame();
  if (milliseconds > MAX_DELAY_MILLISECONDS) milliseconds = MAX_DELAY_MILLISECONDS;
  const uint64_t length = uint64_t{milliseconds} * PIT_HERTZ / MILLISECONDS_PER_SECOND;
  const uint64_t start = Clock();
  for (;;) {
    const uint64_t waited = (Clock() + COUNTS_PER_DAY - start) % COUNTS_PER_DAY;
    if (waited >= length) break;
    // The keyboard's interrupt, or the timer's, ends a wait for the next.
    if (length - waited > COUNTS_PER_TICK || !BiosWait(length - waited)) WaitForInterrupt();
  }
}

void Sound(uint32_t hertz) {
  if (hertz == 0) {
    NoSound();
    return;
  }
  uint32_t divisor = PIT_HERTZ / hertz;
  if (divisor > MAX_DIVISOR) divisor = MAX_DIVISOR;
  if (divisor < 1) divisor = 1;
  OutByte(PIT_CONTROL, PIT_CHANNEL2_SQUARE_WAVE);
  OutByte(PIT_CHANNEL2, divisor & 0xFF);
  OutByte(PIT_CHANNEL2, (divisor >> 8) & 0xFF);
  OutByte(SPEAKER_PORT, InByte(SPEAKER_PORT) | SPEAKER_BITS);
}

void NoSound() { OutByte(SPEAKER_PORT, InByte(SPEAKER_PORT) & ~SPEAKER_BITS); }

// The time of day on the clock, to the hundredth (DOS's own advances by the
// tick, five or six hundredths at a time).
void GetTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  const uint32_t sinceMidnight = static_cast<uint32_t>(Clock() * HUNDREDTHS_PER_SECOND / PIT_HERTZ);
  hundredths = sinceMidnight % HUNDREDTHS_PER_SECOND;
  const uint32_t totalSeconds = sinceMidnight / HUNDREDTHS_PER_SECOND;
  seconds = totalSeconds % 60;
  minutes = totalSeconds / 60 % 60;
  hours = totalSeconds / 3600;
}

void EndProcess(int code) {
  NoSound();
  DosMouseEnd();
  if (DosDisplayIsOpen()) {
    PresentFrame();
    CloseDisplay();
    if (lateTextLength > 0) WriteHandle(STDOUT_HANDLE, lateText);
  }
  DosExitToDos(code);
}

void ReportFault(const char* text) { WriteConsole(STDERR_HANDLE, text ? text : ""); }

void WriteStdout(const char* text) { WriteConsole(STDOUT_HANDLE, text ? text : ""); }
void WriteStderr(const char* text) { WriteConsole(STDERR_HANDLE, text ? text : ""); }

namespace {

// A fault of the program: the text screen, the report, and exit code 255.
[[noreturn]] void EndWithFault(const char* report) {
  NoSound();
  if (DosDisplayIsOpen()) CloseDisplay();
  WriteHandle(STDERR_HANDLE, report);
  DosExitToDos(EXCEPTION_EXIT_CODE);
}

}  // namespace

void DosCpuException(uint32_t vector, uint32_t errorCode, uint32_t address) {
  constexpr int REPORT_CAPACITY = 96;
  char report[REPORT_CAPACITY];
  int length = 0;
  const auto text = [&](const char* part) {
    while (*part && length < REPORT_CAPACITY - 1) report[length++] = *part++;
  };
  const auto hex = [&](uint32_t value, int digits) {
    static const char HEX_DIGITS[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0 && length < REPORT_CAPACITY - 1; shift -= 4)
      report[length++] = HEX_DIGITS[(value >> shift) & 0xF];
  };
  text("KALTO 5: processor exception ");
  hex(vector, 2);
  text(", code ");
  hex(errorCode, 8);
  text(", at ");
  hex(address, 8);
  text("\n");
  report[length] = '\0';
  EndWithFault(report);
}

void DosTimerTick() {
  // A stack that reached its guard has overwritten whatever lies below. The
  // whole guard is checked: a frame that jumped over its top words (a large
  // local array) shows only further down.
  for (uint32_t i = 0; i < STACK_GUARD_WORDS; ++i)
    if (dosStackGuard[i] != STACK_GUARD_WORD) EndWithFault("KALTO 5: stack overflow\n");
}
