// The few routines the compiler and the shared units expect of a C library,
// for the freestanding DOS program: memory and string primitives. Nothing
// else of a C or C++ library is linked.
#include <cstddef>
#include <cstdint>

extern "C" {

// Memory and string primitives, followed by the 64-bit division helpers that 32-bit code calls.
// Copies and fills go four bytes at a time through string instructions, then finish the odd bytes
// singly. The four division entry points share one unsigned routine; the signed pair hands it
// magnitudes and restores the sign afterwards. Nothing here keeps state between calls.
void* memcpy(void* destination, const void* source, size_t count) {
  uint8_t* to = static_cast<uint8_t*>(destination);
  const uint8_t* from = static_cast<const uint8_t*>(source);
  size_t words = count / 4;
  // Leaves both pointers just past the words copied, where the byte copy carries on: 11 bytes go
  // as 2 words and 3 bytes.
  asm volatile("rep movsl" : "+D"(to), "+S"(from), "+c"(words) : : "memory");
  size_t rest = count % 4;
  asm volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(rest) : : "memory");
  return destination;
}

void* memmove(void* destination, const void* source, size_t count) {
  uint8_t* to = static_cast<uint8_t*>(destination);
  const uint8_t* from = static_cast<const uint8_t*>(source);
  // An overlap with the destination lower is fine for memcpy because it copies upwards; with the
  // destination inside the source, the loop below must run from the end, or it would overwrite
  // bytes not yet read.
  if (to <= from || to >= from + count) return memcpy(destination, source, count);
  while (count--) to[count] = from[count];
  return destination;
}

void* memset(void* destination, int value, size_t count) {
  uint8_t* to = static_cast<uint8_t*>(destination);
  const uint32_t byte = static_cast<uint8_t>(value);
  size_t words = count / 4;
  // The multiplication repeats the low byte in all four: 0xAB becomes 0xABABABAB.
  asm volatile("rep stosl" : "+D"(to), "+c"(words) : "a"(byte * 0x01010101u) : "memory");
  size_t rest = count % 4;
  asm volatile("rep stosb" : "+D"(to), "+c"(rest) : "a"(byte) : "memory");
  return destination;
}

int memcmp(const void* left, const void* right, size_t count) {
  const uint8_t* a = static_cast<const uint8_t*>(left);
  const uint8_t* b = static_cast<const uint8_t*>(right);
  for (size_t i = 0; i < count; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

int strcmp(const char* left, const char* right) {
  while (*left && *left == *right) ++left, ++right;
  // Compared as unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
  return static_cast<uint8_t>(*left) - static_cast<uint8_t>(*right);
}

int strncmp(const char* left, const char* right, size_t count) {
  for (; count > 0; --count, ++left, ++right) {
    if (*left != *right) return static_cast<uint8_t>(*left) - static_cast<uint8_t>(*right);
    if (!*left) return 0;
  }
  return 0;
}

// Pads with zeros up to count, but leaves no terminator when the source has count or more
// characters.
char* strncpy(char* destination, const char* source, size_t count) {
  size_t i = 0;
  for (; i < count && source[i]; ++i) destination[i] = source[i];
  for (; i < count; ++i) destination[i] = '\0';
  return destination;
}

// The count limits the characters taken, not the size of the destination, which also needs room
// for its present text and the terminator.
char* strncat(char* destination, const char* source, size_t count) {
  char* end = destination + strlen(destination);
  size_t i = 0;
  for (; i < count && source[i]; ++i) end[i] = source[i];
  end[i] = '\0';
  return destination;
}

}  // extern "C"

// 64-bit division for the 32-bit code, which the compiler leaves to these
// routines: shift and subtract, with the processor's own division when
// both values fit in 32 bits.
namespace {

uint64_t DivideUnsigned(uint64_t dividend, uint64_t divisor, uint64_t* remainder) {
  if (divisor == 0) {  // the processor would fault; give a defined result instead
    if (remainder) *remainder = dividend;
    return ~uint64_t{0};
  }
  // Both operands must be narrowed first: a 64-bit division here would call __udivdi3 and so
  // recurse.
  if ((dividend >> 32) == 0 && (divisor >> 32) == 0) {
    const uint32_t a = static_cast<uint32_t>(dividend);
    const uint32_t b = static_cast<uint32_t>(divisor);
    if (remainder) *remainder = a % b;
    return a / b;
  }
  uint64_t quotient = 0;
  uint64_t rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    // The shift cannot lose a bit: before the last step rest is at most the dividend's top 63
    // bits. For 2^32 / 3, the first subtraction comes at bit 30, where rest is 4, and the result
    // is 0x55555555, rest 1.
    rest = (rest << 1) | ((dividend >> bit) & 1);
    if (rest >= divisor) {
      rest -= divisor;
      quotient |= uint64_t{1} << bit;
    }
  }
  if (remainder) *remainder = rest;
  return quotient;
}

// Negating in unsigned arithmetic keeps the lowest int64_t defined: it gives 2^63.
uint64_t Magnitude(int64_t value) { return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value); }

}  // namespace

extern "C" {

uint64_t __udivdi3(uint64_t a, uint64_t b) { return DivideUnsigned(a, b, nullptr); }

uint64_t __umoddi3(uint64_t a, uint64_t b) {
  uint64_t rest;
  DivideUnsigned(a, b, &rest);
  return rest;
}

int64_t __divdi3(int64_t a, int64_t b) {
  const uint64_t quotient = DivideUnsigned(Magnitude(a), Magnitude(b), nullptr);
  // Truncates towards zero: -7 / 2 divides 7 by 2 and negates the 3.
  return static_cast<int64_t>((a < 0) != (b < 0) ? 0 - quotient : quotient);
}

int64_t __moddi3(int64_t a, int64_t b) {
  uint64_t rest;
  DivideUnsigned(Magnitude(a), Magnitude(b), &rest);
  // The remainder takes the dividend's sign, whatever the divisor's: -7 % 2 is -1, 7 % -2 is 1.
  return static_cast<int64_t>(a < 0 ? 0 - rest : rest);
}

}  // extern "C"
