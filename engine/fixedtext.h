// A text of fixed capacity: 255 characters and a terminating zero, no heap.
// Appending beyond the capacity drops the excess characters.
#pragma once
#include <cstdint>

constexpr int32_t TEXT_CAPACITY = 255;

struct FixedText {
  char chars[TEXT_CAPACITY + 1] = {};
  int32_t length = 0;

  void clear() { length = 0; chars[0] = 0; }
  const char* c_str() const { return chars; }
  bool operator==(const char* other) const {
    int32_t i = 0;
    for (; other[i] != 0; ++i)
      if (i >= length || chars[i] != other[i]) return false;
    return i == length;
  }
  FixedText& append(char c) {
    if (length < TEXT_CAPACITY) { chars[length++] = c; chars[length] = 0; }
    return *this;
  }
  FixedText& append(const char* text) {
    for (int32_t i = 0; text[i] != 0; ++i) append(text[i]);
    return *this;
  }
  // Decimal, with a leading "-" for negative values.
  FixedText& appendInt(int64_t value) {
    char digits[24];
    int32_t n = 0;
    bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do { digits[n++] = static_cast<char>('0' + magnitude % 10); magnitude /= 10; } while (magnitude != 0);
    if (negative) append('-');
    while (n > 0) append(digits[--n]);
    return *this;
  }
  // Decimal, right-aligned in a field of at least width characters.
  FixedText& appendIntRight(int64_t value, int32_t width) {
    FixedText number;
    number.appendInt(value);
    for (int32_t i = number.length; i < width; ++i) append(' ');
    return append(number.chars);
  }
  void set(const char* text) { clear(); append(text); }
};
