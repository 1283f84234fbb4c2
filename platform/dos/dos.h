// The DOS platform layer's own services for its backend units: real-mode
// BIOS and DOS calls, the transfer buffer below 1 MB, linear addresses, and
// the machine's I/O ports. The program runs as a 32-bit protected-mode image
// in extended memory (see platform/dos/stub.asm and start.asm).
#pragma once
#include <cstdint>

// The image header as the stub leaves it (layout in platform/dos/layout.inc).
struct DosImageHeader {
  uint32_t magic;
  uint32_t entry;
  uint32_t resume;
  uint32_t loadSize;
  uint32_t totalSize;          // bytes of the image with its data and stacks
  uint32_t stackTop;
  uint32_t idt;
  uint32_t imageBase;          // linear address of image address 0
  uint32_t stubLinear;
  uint32_t registers;          // the register block, as an image address
  uint32_t transfer;           // the transfer buffer, as an image address
  uint16_t transferSegment;    // its real-mode segment, offset 0
  uint16_t transferSize;       // its size in bytes
  uint16_t pspSegment;
  uint16_t extendedKilobytes;  // extended memory taken, from XMS or as a VCPI server's pages
};
extern "C" DosImageHeader dosImageHeader;

// Registers of a real-mode interrupt call, in and out.
struct DosRegisters {
  uint32_t eax, ebx, ecx, edx, esi, edi, ebp;
  uint16_t ds, es;
  uint16_t flags;  // after the call
  uint8_t vector;
  uint8_t request;
  // CRITICAL_SEEN | DOS's critical error code (0 write-protected, 2 drive
  // not ready...) when the call met a critical error, which the stub's
  // handler failed; 0 otherwise.
  uint16_t criticalError;
  uint16_t unused;
};
static_assert(sizeof(DosRegisters) == 40, "the stub's register block is 40 bytes");

constexpr uint16_t CARRY_FLAG = 0x0001;
constexpr uint16_t ZERO_FLAG = 0x0040;
constexpr uint16_t CRITICAL_SEEN = 0x8000;
constexpr uint16_t CRITICAL_CODE_MASK = 0x00FF;

// Calls real-mode interrupt `vector` with the given registers (DS and ES
// default to the transfer buffer's segment) and returns them as the
// interrupt left them. Interrupts are on during the call.
DosRegisters DosInterrupt(uint8_t vector, DosRegisters registers);
DosRegisters DosRegistersFor(uint32_t eax);

// The transfer buffer: memory below 1 MB that DOS and the BIOS can read
// and write, at DS:0 / ES:0 of a call.
uint8_t* DosTransferBuffer();
uint32_t DosTransferSize();

// An image pointer to a linear address (video memory, the BIOS data area).
inline volatile uint8_t* DosLinear(uint32_t linear) {
  return reinterpret_cast<volatile uint8_t*>(static_cast<uintptr_t>(linear - dosImageHeader.imageBase));
}

inline void OutByte(uint16_t port, uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }
inline void OutWord(uint16_t port, uint16_t value) { asm volatile("outw %0, %1" : : "a"(value), "Nd"(port)); }
inline uint8_t InByte(uint16_t port) {
  uint8_t value;
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}
// Waits for the next interrupt (the timer's at the latest) without using
// the processor.
inline void WaitForInterrupt() { asm volatile("sti; hlt" ::: "memory"); }

// BIOS timer ticks since midnight (18.2 a second), kept advancing by the
// timer interrupt in either mode.
uint32_t DosTicks();
constexpr uint32_t TICKS_PER_DAY = 0x1800B0;

// True from a successful OpenDisplay to CloseDisplay: mode 12h is on.
bool DosDisplayIsOpen();

// Called whenever the program waits: what was drawn is on the screen
// already (drawing.cpp), and the graphics controller gets back the state
// the BIOS gave it.
void PresentFrame();

extern "C" {
[[noreturn]] void DosExitToDos(int code);
void DosRealModeCall();
[[noreturn]] void DosCpuException(uint32_t vector, uint32_t errorCode, uint32_t address);
// Each timer tick in protected mode, after the BIOS's own tick: checks the
// stack's guard. Interrupts are off on entry and on return.
void DosTimerTick();
// After each keyboard interrupt in protected mode, the BIOS's INT 09h
// having put the key into its buffer: moves the BIOS's key words into the
// program's own buffer (ReadKey and KeyPressed read from there). Interrupts
// are off.
void DosKeyboardInterrupt();
// STACK_GUARD_WORDS words below the program's stack, filled with
// STACK_GUARD_WORD at the start (start.asm); the stack must never reach them.
extern uint32_t dosStackGuard[];
}
constexpr uint32_t STACK_GUARD_WORDS = 4096 / 4;   // layout.inc: STACK_GUARD_SIZE
constexpr uint32_t STACK_GUARD_WORD = 0x4B355354;  // layout.inc: STACK_GUARD_WORD
