// The display on DOS: the VGA's 640x480 16-colour mode (12h). The shared
// graphics core draws into frameBuffer; PresentFrame copies the rows that
// changed into the four bit planes of video memory, written plane by plane
// through the sequencer's map mask. Besides the program's waits, the timer
// presents whatever was drawn since, so the screen stays live while the
// engine computes between its looks at the keyboard.
#include <cstring>

#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/graphics.h"

namespace {

constexpr uint8_t BIOS_VIDEO = 0x10;
constexpr uint32_t VIDEO_DISPLAY_COMBINATION = 0x1A00;
constexpr uint8_t DISPLAY_COMBINATION_SUPPORTED = 0x1A;
constexpr uint8_t VGA_MONOCHROME = 0x07;
constexpr uint8_t VGA_COLOUR = 0x08;
constexpr uint32_t VIDEO_GET_MODE = 0x0F00;
constexpr uint32_t VIDEO_SET_MODE = 0x0000;
constexpr uint32_t VGA_640X480X16 = 0x12;
constexpr uint32_t VIDEO_SET_ALL_PALETTE = 0x1002;  // ES:DX: 16 registers and the border
constexpr int ATTRIBUTE_TABLE_BYTES = PALETTE_SIZE + 1;
constexpr uint8_t BORDER_COLOUR = BLACK;

constexpr uint32_t VIDEO_MEMORY = 0xA0000;
constexpr int PLANES = 4;
constexpr int BYTES_PER_PLANE_ROW = SCREEN_WIDTH / 8;
constexpr uint16_t SEQUENCER_INDEX = 0x3C4;
constexpr uint8_t SEQUENCER_MAP_MASK = 0x02;
constexpr uint16_t DAC_WRITE_INDEX = 0x3C8;
constexpr uint16_t DAC_DATA = 0x3C9;
constexpr int DAC_SHIFT = 2;  // the DAC takes 6 bits per primary

bool displayOpen = false;     // mode 12h is on
// The rows drawn since the last present took them: drawnTop..drawnBottom,
// none while drawnTop > drawnBottom. Changed with interrupts off.
int drawnTop = SCREEN_HEIGHT;  // 0..SCREEN_HEIGHT
int drawnBottom = -1;          // -1..SCREEN_HEIGHT - 1
// True while a present runs: the timer's must not interleave with the
// program's (both set the sequencer's map mask).
volatile bool presenting = false;
// Ticks the timer leaves to the program before presenting again: 1 after a
// present that ran into the next tick, else 0.
int timerPresentPause = 0;
uint32_t previousMode = 3;    // the video mode to return to
// What video memory shows, as palette indices: rows that differ from
// frameBuffer are copied at the next PresentFrame.
uint8_t shownFrame[SCREEN_HEIGHT][SCREEN_WIDTH];
// A palette index spread over the four plane bytes of a word: bit p of the
// index becomes bit 0 of byte p.
uint32_t planeSpread[PALETTE_SIZE];

bool VgaPresent() {
  const DosRegisters out = DosInterrupt(BIOS_VIDEO, DosRegistersFor(VIDEO_DISPLAY_COMBINATION));
  const uint8_t active = out.ebx & 0xFF;
  return (out.eax & 0xFF) == DISPLAY_COMBINATION_SUPPORTED && (active == VGA_COLOUR || active == VGA_MONOCHROME);
}

// Attribute registers 0..15 select DAC entries 0..15, and those entries
// get the palette's colours.
void LoadPalette() {
  uint8_t* table = DosTransferBuffer();
  for (int index = 0; index < PALETTE_SIZE; ++index) table[index] = static_cast<uint8_t>(index);
  table[PALETTE_SIZE] = BORDER_COLOUR;
  static_assert(ATTRIBUTE_TABLE_BYTES == PALETTE_SIZE + 1);
  DosRegisters in = DosRegistersFor(VIDEO_SET_ALL_PALETTE);
  in.edx = 0;
  DosInterrupt(BIOS_VIDEO, in);
  OutByte(DAC_WRITE_INDEX, 0);
  for (int index = 0; index < PALETTE_SIZE; ++index)
    for (int primary = 0; primary < 3; ++primary) OutByte(DAC_DATA, PALETTE_RGB[index][primary] >> DAC_SHIFT);
}

void PresentRow(int y) {
  uint32_t planeBytes[PLANES][BYTES_PER_PLANE_ROW / 4];
  uint8_t* planes = reinterpret_cast<uint8_t*>(planeBytes);
  const uint8_t* row = frameBuffer[y];
  for (int column = 0; column < BYTES_PER_PLANE_ROW; ++column) {
    uint32_t word = 0;
    for (int bit = 0; bit < 8; ++bit) word |= planeSpread[row[column * 8 + bit] & (PALETTE_SIZE - 1)] << (7 - bit);
    for (int plane = 0; plane < PLANES; ++plane)
      planes[plane * BYTES_PER_PLANE_ROW + column] = static_cast<uint8_t>(word >> (8 * plane));
  }
  volatile uint32_t* target =
      reinterpret_cast<volatile uint32_t*>(DosLinear(VIDEO_MEMORY + y * BYTES_PER_PLANE_ROW));
  for (int plane = 0; plane < PLANES; ++plane) {
    OutWord(SEQUENCER_INDEX, static_cast<uint16_t>((1u << plane) << 8 | SEQUENCER_MAP_MASK));
    for (int word = 0; word < BYTES_PER_PLANE_ROW / 4; ++word) target[word] = planeBytes[plane][word];
  }
  std::memcpy(shownFrame[y], row, SCREEN_WIDTH);
}

// Whether a row of frameBuffer differs from what video memory shows: one
// string compare of whole words, so that a look at an unchanged picture
// (once a tick while the engine thinks) costs the engine little.
bool RowChanged(int y) {
  const void* shown = shownFrame[y];
  const void* drawn = frameBuffer[y];
  uint32_t words = SCREEN_WIDTH / 4;
  bool equal;
  asm volatile("cld; repe cmpsl" : "=@ccz"(equal), "+S"(shown), "+D"(drawn), "+c"(words) : : "memory");
  return !equal;
}

}  // namespace

int OpenDisplay(const char*) {
  if (!VgaPresent()) {
    return GR_NOT_DETECTED;
  }
  for (int index = 0; index < PALETTE_SIZE; ++index) {
    planeSpread[index] = 0;
    for (int plane = 0; plane < PLANES; ++plane)
      if (index & (1 << plane)) planeSpread[index] |= 1u << (8 * plane);
  }
  previousMode = DosInterrupt(BIOS_VIDEO, DosRegistersFor(VIDEO_GET_MODE)).eax & 0x7F;
  DosInterrupt(BIOS_VIDEO, DosRegistersFor(VIDEO_SET_MODE | VGA_640X480X16));
  LoadPalette();
  // Setting the mode cleared video memory.
  std::memset(shownFrame, BLACK, sizeof shownFrame);
  displayOpen = true;
  return GR_OK;
}

void CloseDisplay() {
  if (!displayOpen) return;
  displayOpen = false;
  DosInterrupt(BIOS_VIDEO, DosRegistersFor(VIDEO_SET_MODE | previousMode));
}

// The library's own text for a missing adapter says it all.
const char* DisplayErrorText() { return ""; }

// DOS has no window to title.
void SetDisplayTitle(const char*) {}

bool DosDisplayIsOpen() { return displayOpen; }

namespace {

// Interrupts off for a change of the drawn rows, as they were afterwards.
uint32_t InterruptsOff() {
  uint32_t flags;
  asm volatile("pushfl; popl %0; cli" : "=r"(flags) : : "memory");
  return flags;
}
void InterruptsRestore(uint32_t flags) { asm volatile("pushl %0; popfl" : : "r"(flags) : "memory", "cc"); }

void MarkRows(int top, int bottom) {
  if (top < 0) top = 0;
  if (bottom >= SCREEN_HEIGHT) bottom = SCREEN_HEIGHT - 1;
  if (top > bottom) return;
  const uint32_t flags = InterruptsOff();
  if (top < drawnTop) drawnTop = top;
  if (bottom > drawnBottom) drawnBottom = bottom;
  InterruptsRestore(flags);
}

// Takes the drawn rows for a present: top..bottom, false when none.
bool TakeDrawnRows(int& top, int& bottom) {
  const uint32_t flags = InterruptsOff();
  top = drawnTop;
  bottom = drawnBottom;
  drawnTop = SCREEN_HEIGHT;
  drawnBottom = -1;
  InterruptsRestore(flags);
  return top <= bottom;
}

// Leave the map mask as the BIOS expects it: all planes.
void RestoreMapMask() { OutWord(SEQUENCER_INDEX, static_cast<uint16_t>(0x0F << 8 | SEQUENCER_MAP_MASK)); }

}  // namespace

void PresentFrame() {
  if (!displayOpen || presenting) return;
  presenting = true;
  int top, bottom;
  TakeDrawnRows(top, bottom);
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    if (RowChanged(y)) PresentRow(y);
  RestoreMapMask();
  presenting = false;
}

void DosRowsDrawn(int top, int bottom) { MarkRows(top, bottom); }

void DosPresentIfDrawn() {
  if (!displayOpen || presenting) return;
  if (timerPresentPause > 0) {
    --timerPresentPause;
    return;
  }
  int top, bottom;
  if (!TakeDrawnRows(top, bottom)) return;
  presenting = true;
  const uint32_t startTick = DosTicks();
  int y = top;
  for (; y <= bottom; ++y) {
    if (DosTicks() != startTick) break;
    if (RowChanged(y)) PresentRow(y);
  }
  RestoreMapMask();
  presenting = false;
  if (y <= bottom) {
    MarkRows(y, bottom);
    timerPresentPause = 1;
  }
}
