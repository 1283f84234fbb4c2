// Console services on DOS: keys from the BIOS keyboard, the time of day
// from DOS, delays on the BIOS timer ticks, the PC speaker through the
// timer's channel 2, standard output through DOS handles, and the process
// end. Also the real-mode call that every DOS and BIOS service goes through.
#include <cstring>

#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/mouse.h"
#include "platform/keys.h"

namespace {

constexpr uint8_t BIOS_KEYBOARD = 0x16;
constexpr uint8_t DOS = 0x21;
constexpr uint32_t DOS_GET_TIME = 0x2C00;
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
// Ticks per millisecond as 10/549 (18.2065 a second): exact to 0.02 %.
constexpr uint32_t TICK_NUMERATOR = 10;
constexpr uint32_t TICK_DENOMINATOR = 549;
constexpr uint32_t MAX_DELAY_MILLISECONDS = 86400000;  // a day; keeps the product in 32 bits

constexpr int EXCEPTION_EXIT_CODE = 255;
constexpr int LATE_TEXT_CAPACITY = 1024;  // console text held back while the picture is shown

int pendingScanCode = -1;    // second half of an extended key, -1 when none
uint32_t lastPresentTick = 0;  // DosTicks at the last PresentFrame of KeyPressed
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

// True when a key word waits in the BIOS buffer; a word that is no key is
// dropped.
bool BiosKeyWaiting() {
  for (;;) {
    const DosRegisters peek = DosInterrupt(BIOS_KEYBOARD, DosRegistersFor(KEY_PEEK));
    if (peek.flags & ZERO_FLAG) return false;
    if (peek.eax & 0xFFFF) return true;
    DosInterrupt(BIOS_KEYBOARD, DosRegistersFor(KEY_READ));
  }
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
    if (BiosKeyWaiting()) {
      int key = 0;
      if (!TakeKeyWord(DosInterrupt(BIOS_KEYBOARD, DosRegistersFor(KEY_READ)).eax, key)) continue;
      DosMouseCursor(false);
      return key;
    }
    if (DosMousePressWaiting()) {
      DosMouseCursor(false);
      DosMouseTakePress();
      return KEY_POINTER;
    }
    // The keyboard's interrupt (or the timer's, at the latest) ends the wait.
    WaitForInterrupt();
  }
}

// Polled by the searches: the picture is brought up to date at most once a
// tick, which keeps the thinking display live without slowing the search.
bool KeyPressed() {
  if (pendingScanCode >= 0) return true;
  const uint32_t now = DosTicks();
  if (now != lastPresentTick) {
    lastPresentTick = now;
    PresentFrame();
  }
  return BiosKeyWaiting() || DosMousePressWaiting();
}

void Delay(uint32_t milliseconds) {
  PresentFrame();
  if (milliseconds > MAX_DELAY_MILLISECONDS) milliseconds = MAX_DELAY_MILLISECONDS;
  const uint32_t ticks = (milliseconds * TICK_NUMERATOR + TICK_DENOMINATOR - 1) / TICK_DENOMINATOR;
  const uint32_t start = DosTicks();
  for (;;) {
    const uint32_t elapsed = (DosTicks() + TICKS_PER_DAY - start) % TICKS_PER_DAY;
    if (elapsed >= ticks) break;
    WaitForInterrupt();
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

void GetTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  const DosRegisters out = DosInterrupt(DOS, DosRegistersFor(DOS_GET_TIME));
  hours = (out.ecx >> 8) & 0xFF;
  minutes = out.ecx & 0xFF;
  seconds = (out.edx >> 8) & 0xFF;
  hundredths = out.edx & 0xFF;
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
  // A stack that reached its guard has overwritten whatever lies below.
  for (uint32_t i = STACK_GUARD_WORDS - STACK_GUARD_CHECKED_WORDS; i < STACK_GUARD_WORDS; ++i)
    if (dosStackGuard[i] != STACK_GUARD_WORD) EndWithFault("KALTO 5: stack overflow\n");
  asm volatile("sti" ::: "memory");
  DosPresentIfDrawn();
  asm volatile("cli" ::: "memory");
}
