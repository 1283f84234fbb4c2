// The mouse through INT 33h. Presses are taken from the driver's counts:
// function 5 gives the presses of the left button since the last call and
// where the last one went down, function 6 the releases and where the last
// one came up; a release after a press is one PointerPress. The driver's
// range is set to the picture's 640x480 points, so its positions are
// picture points already.
#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/mouse.h"
#include "platform/graphics.h"

namespace {

constexpr uint8_t MOUSE = 0x33;
constexpr uint32_t MOUSE_RESET = 0x0000;        // AX 0xFFFF when a driver is installed
constexpr uint32_t MOUSE_SHOW = 0x0001;
constexpr uint32_t MOUSE_HIDE = 0x0002;
constexpr uint32_t MOUSE_PRESSES = 0x0005;      // BX button in; BX count, CX x, DX y out
constexpr uint32_t MOUSE_RELEASES = 0x0006;
constexpr uint32_t MOUSE_X_RANGE = 0x0007;      // CX lowest, DX highest
constexpr uint32_t MOUSE_MOTION = 0x000B;       // CX, DX: mickeys moved since the last call
constexpr uint32_t MOUSE_Y_RANGE = 0x0008;
constexpr uint32_t DRIVER_INSTALLED = 0xFFFF;
constexpr uint32_t LEFT_BUTTON = 0;
constexpr uint32_t VECTOR_TABLE_ENTRY = MOUSE * 4;  // linear address of INT 33h's offset and segment
constexpr uint8_t IRET_OPCODE = 0xCF;               // a vector that only returns: no driver behind it

enum class Driver : uint8_t { UNKNOWN, PRESENT, ABSENT };
Driver driver = Driver::UNKNOWN;  // asked once, with the picture on the screen
bool cursorShown = false;         // the driver's cursor is on the screen
bool programWaits = false;        // ReadKey waits: the cursor belongs on the screen
bool mouseUsed = false;           // moved or pressed since the start: the cursor may be shown
bool buttonDown = false;          // a press has gone down and not come up yet
int16_t downX = 0;                // where it went down, in picture points
int16_t downY = 0;
bool pressWaiting = false;        // waitingPress has come up and is not taken
PointerPress waitingPress{};
PointerPress lastPress{};         // the press ReadKey gave last
uint32_t lastPollTick = 0;        // DosTicks at the last question to the driver
bool polledOnce = false;

DosRegisters callMouse(uint32_t function, uint32_t bx = 0, uint32_t cx = 0, uint32_t dx = 0) {
  DosRegisters in = DosRegistersFor(function);
  in.ebx = bx;
  in.ecx = cx;
  in.edx = dx;
  return DosInterrupt(MOUSE, in);
}

// A vector of 0000:0000, or one pointing at a bare IRET, has no driver: an
// INT 33h through the first would run whatever lies at address 0.
bool vectorLeadsSomewhere() {
  volatile uint8_t* entry = DosLinear(VECTOR_TABLE_ENTRY);
  const uint32_t offset = entry[0] | (entry[1] << 8);
  const uint32_t segment = entry[2] | (entry[3] << 8);
  if (offset == 0 && segment == 0) return false;
  return *DosLinear(segment * 16 + offset) != IRET_OPCODE;
}

bool started() {
  if (driver != Driver::UNKNOWN) return driver == Driver::PRESENT;
  if (!DosDisplayIsOpen()) return false;  // the driver reads the video mode at its reset
  driver = Driver::ABSENT;
  if (!vectorLeadsSomewhere()) return false;
  if ((callMouse(MOUSE_RESET).eax & 0xFFFF) != DRIVER_INSTALLED) return false;
  driver = Driver::PRESENT;
  callMouse(MOUSE_X_RANGE, 0, 0, SCREEN_WIDTH - 1);
  callMouse(MOUSE_Y_RANGE, 0, 0, SCREEN_HEIGHT - 1);
  return true;
}

void showCursor(bool shown) {
  if (shown == cursorShown) return;
  callMouse(shown ? MOUSE_SHOW : MOUSE_HIDE);
  cursorShown = shown;
}

// Steps: 1. presses since the last question: the last one's point; 2.
// releases: one that ends a press makes the waiting press; 3. the first
// motion or press shows the cursor if the program waits.
void poll() {
  const DosRegisters moved = callMouse(MOUSE_MOTION);
  if ((moved.ecx & 0xFFFF) != 0 || (moved.edx & 0xFFFF) != 0) mouseUsed = true;
  // 1.
  const DosRegisters pressed = callMouse(MOUSE_PRESSES, LEFT_BUTTON);
  if ((pressed.ebx & 0xFFFF) != 0) {
    buttonDown = true;
    downX = static_cast<int16_t>(pressed.ecx & 0xFFFF);
    downY = static_cast<int16_t>(pressed.edx & 0xFFFF);
  }
  // 2.
  const DosRegisters released = callMouse(MOUSE_RELEASES, LEFT_BUTTON);
  if ((released.ebx & 0xFFFF) != 0 && buttonDown) {
    buttonDown = false;
    waitingPress = PointerPress{downX, downY, static_cast<int16_t>(released.ecx & 0xFFFF),
                                static_cast<int16_t>(released.edx & 0xFFFF)};
    pressWaiting = true;
  }
  if (buttonDown || pressWaiting) mouseUsed = true;
  // 3.
  if (mouseUsed && programWaits) showCursor(true);
}

}  // namespace

bool DosMousePressWaiting() {
  if (pressWaiting) return true;
  if (!started()) return false;
  const uint32_t now = DosTicks();
  if (polledOnce && now == lastPollTick) return false;
  polledOnce = true;
  lastPollTick = now;
  poll();
  return pressWaiting;
}

void DosMouseTakePress() {
  lastPress = waitingPress;
  pressWaiting = false;
}

PointerPress LastPointerPress() { return lastPress; }

void DosMouseCursor(bool waiting) {
  programWaits = waiting;
  if (!started()) return;
  showCursor(waiting && mouseUsed);
}

void DosMouseEnd() {
  if (driver != Driver::PRESENT) return;
  showCursor(false);
  callMouse(MOUSE_RESET);
  driver = Driver::ABSENT;
}
