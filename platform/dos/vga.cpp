// The display on DOS: the VGA's 640x480 16-colour mode (12h). Every
// drawing operation reaches video memory at once (drawing.cpp): a span of
// one colour is a few byte writes in the graphics controller's write mode
// 3, where the set/reset register gives all four bit planes the colour and
// each byte written says which of its eight pixels take it (the others keep
// what the latches read). So a span costs no port write but for a change of
// colour. frameBuffer holds the same picture as palette indices, for the
// graphics core's own reads.
#include <cstdint>
#include <cstring>

#include "platform/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/vga.h"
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
// The text screen's shape, beyond its mode number: setting a text mode
// gives 25 rows, where the user may have had 43 or 50 (an 8x8 font in 350
// or 400 scan lines) or 28 (8x14 in 400). The BIOS data area records the
// rows, the character height and the scan lines the next text mode gets.
constexpr uint32_t BIOS_ROWS_LESS_ONE = 0x484;
constexpr uint32_t BIOS_CHARACTER_HEIGHT = 0x485;  // a word
constexpr uint32_t BIOS_VGA_FLAGS = 0x489;
constexpr uint8_t FLAG_400_LINES = 0x10;
constexpr uint8_t FLAG_200_LINES = 0x80;
constexpr uint32_t VIDEO_SELECT_SCAN_LINES = 0x1200;  // AL: 0 200, 1 350, 2 400; BL 30h
constexpr uint32_t SELECT_SCAN_LINES = 0x30;
constexpr uint32_t SCAN_LINES_200 = 0, SCAN_LINES_350 = 1, SCAN_LINES_400 = 2;
// Load the ROM's font of a height and make the rows fit the screen (BL 0).
struct RomFont {
  uint8_t height;
  uint32_t function;
};
constexpr RomFont ROM_FONTS[] = {{8, 0x1112}, {14, 0x1111}, {16, 0x1114}};
constexpr uint32_t MODE_COLOUR_TEXT_LAST = 3, MODE_MONOCHROME_TEXT = 7;
constexpr uint32_t VIDEO_SET_ALL_PALETTE = 0x1002;  // ES:DX: 16 registers and the border
constexpr int ATTRIBUTE_TABLE_BYTES = PALETTE_SIZE + 1;
constexpr uint8_t BORDER_COLOUR = BLACK;

constexpr uint32_t VIDEO_MEMORY = 0xA0000;
constexpr int PIXELS_PER_BYTE = PIXELS_PER_VGA_BYTE;
constexpr int BYTES_PER_ROW = SCREEN_WIDTH / PIXELS_PER_BYTE;  // one bit a pixel in each plane
constexpr uint16_t DAC_WRITE_INDEX = 0x3C8;
constexpr uint16_t DAC_DATA = 0x3C9;
constexpr int DAC_SHIFT = 2;  // the DAC takes 6 bits per primary
// The graphics controller and the registers the spans use; the sequencer's
// map mask stays as the BIOS set it (all planes).
constexpr uint16_t GRAPHICS_INDEX = 0x3CE;
constexpr uint8_t GC_SET_RESET = 0x00;
constexpr uint8_t GC_MODE = 0x05;
constexpr uint8_t WRITE_MODE_3 = 0x03;
constexpr uint8_t BIOS_MODE = 0x00;  // write mode 0, read mode 0: mode 12h as the BIOS sets it
constexpr uint8_t ALL_BITS = 0xFF;
constexpr int UNKNOWN = -1;

bool displayOpen = false;     // mode 12h is on
uint32_t previousMode = 3;    // the video mode to return to
// The text screen's shape at the start, from the BIOS data area: rows less
// one (24, 42, 49...), character height in scan lines (8, 14, 16), the VGA
// flags' scan-line bits.
struct TextShape {
  uint8_t rowsLessOne;
  uint16_t characterHeight;
  uint8_t scanLineFlags;
};
TextShape previousShape{};
// The set/reset colour the spans last set, 0..15, with write mode 3 on;
// UNKNOWN while the graphics controller is as the BIOS set it.
int setResetColour = UNKNOWN;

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

TextShape CurrentTextShape() {
  const volatile uint8_t* height = DosLinear(BIOS_CHARACTER_HEIGHT);
  return TextShape{*DosLinear(BIOS_ROWS_LESS_ONE), static_cast<uint16_t>(height[0] | height[1] << 8),
                   static_cast<uint8_t>(*DosLinear(BIOS_VGA_FLAGS) & (FLAG_400_LINES | FLAG_200_LINES))};
}

bool IsTextMode(uint32_t mode) { return mode <= MODE_COLOUR_TEXT_LAST || mode == MODE_MONOCHROME_TEXT; }

// Sets `previousMode` again with the shape `previousShape` recorded: the
// scan lines chosen before the mode set, the ROM font of the height after
// it where the mode alone gave another (a font of the user's own, loaded
// into the planes that mode 12h drew over, is not restored). After an
// abort that DOS carries out itself the image is gone: the stub's
// critical_abort takes the same steps from its own record.
void RestorePreviousMode() {
  if (IsTextMode(previousMode)) {
    const uint8_t lines = previousShape.scanLineFlags;
    const uint32_t select = lines & FLAG_400_LINES   ? SCAN_LINES_400
                            : lines & FLAG_200_LINES ? SCAN_LINES_200
                                                     : SCAN_LINES_350;
    DosRegisters in = DosRegistersFor(VIDEO_SELECT_SCAN_LINES | select);
    in.ebx = SELECT_SCAN_LINES;
    DosInterrupt(BIOS_VIDEO, in);
  }
  DosInterrupt(BIOS_VIDEO, DosRegistersFor(VIDEO_SET_MODE | previousMode));
  if (!IsTextMode(previousMode)) return;
  const TextShape now = CurrentTextShape();
  if (now.rowsLessOne == previousShape.rowsLessOne && now.characterHeight == previousShape.characterHeight) return;
  for (const RomFont& font : ROM_FONTS) {
    if (font.height != previousShape.characterHeight) continue;
    DosRegisters in = DosRegistersFor(font.function);
    in.ebx = 0;
    DosInterrupt(BIOS_VIDEO, in);
  }
}

void GraphicsRegister(uint8_t index, uint8_t value) {
  OutWord(GRAPHICS_INDEX, static_cast<uint16_t>(value << 8 | index));
}

void UseColour(int colour) {
  if (colour == setResetColour) return;
  if (setResetColour == UNKNOWN) GraphicsRegister(GC_MODE, WRITE_MODE_3);
  GraphicsRegister(GC_SET_RESET, static_cast<uint8_t>(colour));
  setResetColour = colour;
}

// Gives the pixels of one byte of video memory that `pixels` selects the
// set/reset colour: the read loads the latches, which keep the others.
void WriteMasked(volatile uint8_t* target, uint8_t pixels) {
  const uint8_t latched = *target;
  asm volatile("" : : "r"(latched));
  *target = pixels;
}

bool Clip(int& low, int& high, int limit) {
  if (low < 0) low = 0;
  if (high >= limit) high = limit - 1;
  return low <= high;
}

// The span on the screen only: frameBuffer already holds it.
void ShowSpan(int y, int left, int right, int colour) {
  UseColour(colour);
  volatile uint8_t* row = DosLinear(VIDEO_MEMORY + y * BYTES_PER_ROW);
  const int first = left / PIXELS_PER_BYTE;
  const int last = right / PIXELS_PER_BYTE;
  const uint8_t firstMask = ALL_BITS >> (left % PIXELS_PER_BYTE);
  const uint8_t lastMask = static_cast<uint8_t>(ALL_BITS << (PIXELS_PER_BYTE - 1 - right % PIXELS_PER_BYTE));
  if (first == last) {
    WriteMasked(row + first, firstMask & lastMask);
    return;
  }
  WriteMasked(row + first, firstMask);
  // Whole bytes take the colour without the latches.
  for (int column = first + 1; column < last; ++column) row[column] = ALL_BITS;
  WriteMasked(row + last, lastMask);
}

}  // namespace

int OpenDisplay(const char*) {
  if (!VgaPresent()) {
    return GR_NOT_DETECTED;
  }
  previousMode = DosInterrupt(BIOS_VIDEO, DosRegistersFor(VIDEO_GET_MODE)).eax & 0x7F;
  previousShape = CurrentTextShape();
  DosInterrupt(BIOS_VIDEO, DosRegistersFor(VIDEO_SET_MODE | VGA_640X480X16));
  LoadPalette();
  // Setting the mode cleared video memory, as InitGraph clears frameBuffer.
  setResetColour = UNKNOWN;
  displayOpen = true;
  return GR_OK;
}

void CloseDisplay() {
  if (!displayOpen) return;
  displayOpen = false;
  RestorePreviousMode();
}

// The library's own text for a missing adapter says it all.
const char* DisplayErrorText() { return ""; }

// DOS has no window to title.
void SetDisplayTitle(const char*) {}

bool DosDisplayIsOpen() { return displayOpen; }

void VgaSpan(int y, int left, int right, int colour) {
  if (y < 0 || y >= SCREEN_HEIGHT || !Clip(left, right, SCREEN_WIDTH)) return;
  colour &= PALETTE_SIZE - 1;
  std::memset(&frameBuffer[y][left], colour, right - left + 1);
  if (displayOpen) ShowSpan(y, left, right, colour);
}

void VgaColumn(int x, int top, int bottom, int colour) {
  if (x < 0 || x >= SCREEN_WIDTH || !Clip(top, bottom, SCREEN_HEIGHT)) return;
  colour &= PALETTE_SIZE - 1;
  for (int y = top; y <= bottom; ++y) frameBuffer[y][x] = static_cast<uint8_t>(colour);
  if (!displayOpen) return;
  UseColour(colour);
  const uint8_t pixel = static_cast<uint8_t>(0x80 >> (x % PIXELS_PER_BYTE));
  volatile uint8_t* target = DosLinear(VIDEO_MEMORY + top * BYTES_PER_ROW + x / PIXELS_PER_BYTE);
  for (int y = top; y <= bottom; ++y, target += BYTES_PER_ROW) WriteMasked(target, pixel);
}

void VgaPaintByte(int y, int column, uint8_t pixels, int colour) {
  colour &= PALETTE_SIZE - 1;
  uint8_t* shadow = &frameBuffer[y][column * PIXELS_PER_BYTE];
  for (int bit = 0; bit < PIXELS_PER_BYTE; ++bit)
    if ((pixels << bit) & 0x80) shadow[bit] = static_cast<uint8_t>(colour);
  if (!displayOpen) return;
  UseColour(colour);
  WriteMasked(DosLinear(VIDEO_MEMORY + y * BYTES_PER_ROW + column), pixels);
}

namespace {

// Bit 3 of the result for the first of four pixel bytes (the lowest
// address) down to bit 0 for the last: which of them equal the colour.
// Pixels are 0..15, so each byte of `differ` is below 0x80 and setting its
// top bit keeps the subtraction from borrowing across bytes; a byte's top
// bit survives it exactly when the byte is not 0. The multiplication moves
// the four flags to the top nibble (its other products land below bit 28
// without carries).
uint8_t SameColourNibble(uint32_t fourPixels, uint32_t colourBytes) {
  const uint32_t differ = fourPixels ^ colourBytes;
  const uint32_t same = ~((differ | 0x80808080u) - 0x01010101u) & 0x80808080u;
  return static_cast<uint8_t>(((same >> 7) * 0x80402010u) >> 28);
}

}  // namespace

void VgaShowColour(int left, int top, int right, int bottom, int colour) {
  if (!displayOpen || !Clip(left, right, SCREEN_WIDTH) || !Clip(top, bottom, SCREEN_HEIGHT)) return;
  colour &= PALETTE_SIZE - 1;
  UseColour(colour);
  const uint32_t colourBytes = static_cast<uint32_t>(colour) * 0x01010101u;
  const int first = left / PIXELS_PER_BYTE;
  const int last = right / PIXELS_PER_BYTE;
  const uint8_t firstMask = ALL_BITS >> (left % PIXELS_PER_BYTE);
  const uint8_t lastMask = static_cast<uint8_t>(ALL_BITS << (PIXELS_PER_BYTE - 1 - right % PIXELS_PER_BYTE));
  for (int y = top; y <= bottom; ++y) {
    volatile uint8_t* row = DosLinear(VIDEO_MEMORY + y * BYTES_PER_ROW);
    for (int column = first; column <= last; ++column) {
      uint32_t words[2];
      __builtin_memcpy(words, &frameBuffer[y][column * PIXELS_PER_BYTE], sizeof words);  // two loads
      uint8_t mask = static_cast<uint8_t>(SameColourNibble(words[0], colourBytes) << 4 |
                                          SameColourNibble(words[1], colourBytes));
      if (column == first) mask &= firstMask;
      if (column == last) mask &= lastMask;
      if (mask) WriteMasked(row + column, mask);
    }
  }
}

// Waits and the BIOS find the graphics controller as the BIOS left it.
void PresentFrame() {
  if (!displayOpen || setResetColour == UNKNOWN) return;
  GraphicsRegister(GC_MODE, BIOS_MODE);
  GraphicsRegister(GC_SET_RESET, 0);
  setResetColour = UNKNOWN;
}
