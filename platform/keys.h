// The key codes ReadKey delivers (see platform/console.h). A plain key gives
// its character; an extended key gives KEY_EXTENDED and then its scan code.
// Readers that skip the KEY_EXTENDED take the scan code as a character of its
// own: F1 ";" to F10 "D", Up "H", Left "K", Right "M", Down "P".
#pragma once
#include <cstdint>

constexpr int32_t KEY_EXTENDED = 0;  // announces the scan code of an extended key
constexpr int32_t KEY_CTRL_C = 3;
constexpr int32_t KEY_BACKSPACE = 8;
constexpr int32_t KEY_TAB = 9;
constexpr int32_t KEY_ENTER = 13;
constexpr int32_t KEY_ESCAPE = 27;
constexpr int32_t KEY_SPACE = ' ';
// A pointer press among the keys (platform/console.h): above every character
// and scan code, so that no reader can mistake it for a key it acts on.
constexpr int32_t KEY_POINTER = 0x100;

// Scan codes, the second code of an extended key.
constexpr int32_t SCAN_F1 = 59;  // ";"
constexpr int32_t SCAN_F2 = 60;  // "<"
constexpr int32_t SCAN_F3 = 61;  // "="
constexpr int32_t SCAN_F4 = 62;  // ">"
constexpr int32_t SCAN_F5 = 63;  // "?"
constexpr int32_t SCAN_F6 = 64;  // "@"
constexpr int32_t SCAN_F7 = 65;  // "A"
constexpr int32_t SCAN_F8 = 66;  // "B"
constexpr int32_t SCAN_F9 = 67;  // "C"
constexpr int32_t SCAN_F10 = 68; // "D"
constexpr int32_t SCAN_HOME = 71;
constexpr int32_t SCAN_UP = 72;    // "H"
constexpr int32_t SCAN_PAGE_UP = 73;
constexpr int32_t SCAN_LEFT = 75;  // "K"
constexpr int32_t SCAN_RIGHT = 77; // "M"
constexpr int32_t SCAN_END = 79;
constexpr int32_t SCAN_DOWN = 80;  // "P"
constexpr int32_t SCAN_PAGE_DOWN = 81;
constexpr int32_t SCAN_INSERT = 82;
constexpr int32_t SCAN_DELETE = 83;
