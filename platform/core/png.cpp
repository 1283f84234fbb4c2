// PNG output and input of pictures in palette indices: 8-bit RGB, one zlib
// stream of stored (uncompressed) deflate blocks, checksums computed here.
// The same picture always gives the same bytes.
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/png.h"

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
constexpr uint32_t IHDR_LENGTH = 13;
constexpr uint8_t BIT_DEPTH = 8;
constexpr uint8_t COLOUR_TYPE_RGB = 2;
constexpr uint8_t FILTER_NONE = 0;
constexpr uint32_t STORED_BLOCK_MAX = 65535;  // deflate's limit for one stored block
constexpr uint32_t STORED_BLOCK_HEADER = 5;   // final flag byte, LEN, NLEN
constexpr uint8_t ZLIB_HEADER[2] = {0x78, 0x01};  // deflate, 32K window, no preset dictionary
constexpr uint32_t ADLER_MODULUS = 65521;
constexpr int MAX_DIMENSION = 16384;          // keeps every size below 2^32
constexpr int OUTPUT_BUFFER_SIZE = 8192;

// Filled by PrepareCrcTable on first use and then kept. UpdateCrc reads it without checking, so
// both the writer and the reader call PrepareCrcTable before their first chunk; an unfilled table
// is all zeros and would give wrong checksums.
uint32_t crcTable[256];
bool crcTableReady = false;

// Each entry is the CRC remainder of one byte value, worked out bit by bit with the lowest bit
// first, so that UpdateCrc needs one lookup per byte instead of eight shifts.
void PrepareCrcTable() {
  if (crcTableReady) return;
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    crcTable[n] = c;
  }
  crcTableReady = true;
}

// Advances a running CRC, so a chunk can be fed in pieces of any size. The caller starts it at all
// ones and inverts the final value.
uint32_t UpdateCrc(uint32_t crc, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

// Buffered writer of one chunk at a time, keeping the chunk's CRC.
struct PngOutput {
  FileHandle file = NO_FILE;
  bool ok = true;
  uint8_t buffer[OUTPUT_BUFFER_SIZE];
  int used = 0;
  uint32_t crc = 0;

  // After a failed write ok stays false and later bytes are dropped, but used still returns to 0,
  // so Raw can go on filling the buffer without running past its end. The failure shows in
  // WritePngOf's result.
  void Flush() {
    if (ok && used > 0) ok = FileWrite(file, buffer, used);
    used = 0;
  }
  void Raw(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (used == OUTPUT_BUFFER_SIZE) Flush();
      buffer[used++] = bytes[i];
    }
  }
  void Data(const uint8_t* bytes, size_t count) {
    crc = UpdateCrc(crc, bytes, count);
    Raw(bytes, count);
  }
  void Byte(uint8_t value) { Data(&value, 1); }
  // counted tells whether the four bytes belong to the chunk's CRC: header fields and the Adler
  // sum do, the chunk's length and the CRC itself do not.
  void BigEndian(uint32_t value, bool counted) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    if (counted) Data(bytes, 4); else Raw(bytes, 4);
  }
  // The length goes out before the data, so the caller must know it exactly in advance. The CRC
  // restarts after the length because it covers only the type and the data.
  void BeginChunk(uint32_t length, const char* type) {
    BigEndian(length, false);
    crc = 0xFFFFFFFFu;
    Data(reinterpret_cast<const uint8_t*>(type), 4);
  }
  void EndChunk() { BigEndian(crc ^ 0xFFFFFFFFu, false); }
};

PngOutput pngOutput;  // WritePng's output state; one PNG is written at a time

uint32_t ReadBigEndian(const uint8_t* bytes) {
  return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
         (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

// Writes either palette indices (pixels) or RGB triples (rgbPixels); the other is null.
bool WritePngOf(const char* path, const uint8_t* pixels, const uint8_t* rgbPixels, int width, int height) {
  if ((!pixels && !rgbPixels) || width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION)
    return false;
  PrepareCrcTable();
  // For 640x480 a row is 1 + 1920 = 1921 bytes and the picture 922080, which needs 15 stored
  // blocks; the IDAT length is then 2 + 15 * 5 + 922080 + 4 = 922161.
  const uint32_t rowBytes = 1 + static_cast<uint32_t>(width) * 3;
  const uint32_t rawBytes = rowBytes * static_cast<uint32_t>(height);
  const uint32_t blocks = (rawBytes + STORED_BLOCK_MAX - 1) / STORED_BLOCK_MAX;
  const uint32_t idatLength = sizeof ZLIB_HEADER + blocks * STORED_BLOCK_HEADER + rawBytes + 4;

  PngOutput& out = pngOutput;
  out.file = FileCreate(path);
  if (out.file == NO_FILE) return false;
  // pngOutput outlives the call, so a failure or leftover count from an earlier picture must be
  // cleared here.
  out.ok = true;
  out.used = 0;
  // 1. Signature and header.
  out.Raw(PNG_SIGNATURE, sizeof PNG_SIGNATURE);
  out.BeginChunk(IHDR_LENGTH, "IHDR");
  out.BigEndian(static_cast<uint32_t>(width), true);
  out.BigEndian(static_cast<uint32_t>(height), true);
  const uint8_t format[5] = {BIT_DEPTH, COLOUR_TYPE_RGB, 0, 0, 0};  // no compression choice, filter, interlace
  out.Data(format, sizeof format);
  out.EndChunk();
  // 2. The image data: rows of filter byte and RGB triples, cut into stored blocks.
  out.BeginChunk(idatLength, "IDAT");
  out.Data(ZLIB_HEADER, sizeof ZLIB_HEADER);
  uint32_t adlerLow = 1, adlerHigh = 0;
  uint32_t blockLeft = 0;     // bytes still to come in the current stored block
  uint32_t rawLeft = rawBytes;
  for (int y = 0; y < height; ++y) {
    // Column -1 stands for the filter byte that precedes the pixels of each row.
    for (int x = -1; x < width; ++x) {
      uint8_t triple[3];
      int count = 1;
      if (x < 0) {
        triple[0] = FILTER_NONE;
      } else {
        const size_t at = static_cast<size_t>(y) * width + x;
        const uint8_t* rgb = pixels ? PALETTE_RGB[pixels[at] & (PALETTE_SIZE - 1)] : rgbPixels + 3 * at;
        std::memcpy(triple, rgb, 3);
        count = 3;
      }
      for (int i = 0; i < count; ++i) {
        // Blocks are cut by byte count alone, so one may end inside a row or even inside a pixel's
        // triple. For 640x480 there are 14 full blocks and a last one of 4590 bytes.
        if (blockLeft == 0) {
          blockLeft = rawLeft < STORED_BLOCK_MAX ? rawLeft : STORED_BLOCK_MAX;
          const uint16_t length = static_cast<uint16_t>(blockLeft);
          // The first byte is 1 only for the block that takes all remaining bytes. Deflate stores
          // the length and its complement low byte first, unlike PNG's own numbers: 4590 (0x11EE)
          // gives 01 EE 11 11 EE.
          const uint8_t header[STORED_BLOCK_HEADER] = {
              static_cast<uint8_t>(rawLeft == blockLeft ? 1 : 0), static_cast<uint8_t>(length),
              static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(~length),
              static_cast<uint8_t>(static_cast<uint16_t>(~length) >> 8)};
          out.Data(header, sizeof header);
        }
        out.Byte(triple[i]);
        // The Adler sum covers the raw row bytes, not the block headers. Reducing at each byte
        // keeps both halves below 65521, so they fit the 16 bits each gets in the packed value.
        adlerLow = (adlerLow + triple[i]) % ADLER_MODULUS;
        adlerHigh = (adlerHigh + adlerLow) % ADLER_MODULUS;
        --blockLeft;
        --rawLeft;
      }
    }
  }
  out.BigEndian((adlerHigh << 16) | adlerLow, true);
  out.EndChunk();
  // 3. The end.
  out.BeginChunk(0, "IEND");
  out.EndChunk();
  out.Flush();
  // Closed even after a failed write, so the descriptor is released. A failure leaves the
  // incomplete file in place, since FileCreate has already emptied the target.
  const bool closed = FileClose(out.file);
  return out.ok && closed;
}

}  // namespace

bool WritePng(const char* path, const uint8_t* pixels, int width, int height) {
  return pixels && WritePngOf(path, pixels, nullptr, width, height);
}

bool WriteRgbPng(const char* path, const uint8_t* rgb, int width, int height) {
  return rgb && WritePngOf(path, nullptr, rgb, width, height);
}

// Reads a PNG as WritePng writes it: 8-bit RGB, stored deflate blocks, no
// filters; each colour must be one of the palette's.
bool ReadPng(const char* path, uint8_t* pixels, int width, int height) {
  // width and height are what the caller expects, not results: pixels must have room for width *
  // height bytes, and a file of another size is refused.
  if (!pixels || width <= 0 || height <= 0 || width > MAX_DIMENSION || height > MAX_DIMENSION)
    return false;
  PrepareCrcTable();
  // 1. The whole file.
  const FileHandle file = FileOpenRead(path);
  if (file == NO_FILE) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[OUTPUT_BUFFER_SIZE];
  for (;;) {
    const int32_t got = FileRead(file, chunk, sizeof chunk);
    if (got < 0) {
      FileClose(file);
      return false;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  FileClose(file);
  // 2. Chunks: the header must match, the data chunks are joined.
  if (bytes.size() < sizeof PNG_SIGNATURE || std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE))
    return false;
  std::vector<uint8_t> zlib;
  bool headerSeen = false, endSeen = false;
  size_t at = sizeof PNG_SIGNATURE;
  while (!endSeen) {
    // 12 bytes are the least a chunk takes: length, type and CRC. A file that stops before IEND
    // fails here. Comparing against the bytes left, instead of adding to the length, keeps a huge
    // length from overflowing.
    if (bytes.size() - at < 12) return false;
    const uint32_t length = ReadBigEndian(&bytes[at]);
    if (length > bytes.size() - at - 12) return false;
    const uint8_t* type = &bytes[at + 4];
    const uint8_t* data = &bytes[at + 8];
    const uint32_t crc = UpdateCrc(0xFFFFFFFFu, type, 4 + static_cast<size_t>(length)) ^ 0xFFFFFFFFu;
    if (crc != ReadBigEndian(data + length)) return false;
    if (!std::memcmp(type, "IHDR", 4)) {
      if (length != IHDR_LENGTH || ReadBigEndian(data) != static_cast<uint32_t>(width) ||
          ReadBigEndian(data + 4) != static_cast<uint32_t>(height) || data[8] != BIT_DEPTH ||
          data[9] != COLOUR_TYPE_RGB || data[12] != 0)
        return false;
      headerSeen = true;
    } else if (!std::memcmp(type, "IDAT", 4)) {
      zlib.insert(zlib.end(), data, data + length);
    } else if (!std::memcmp(type, "IEND", 4)) {
      endSeen = true;
    }
    // Chunks of other types are passed over once their CRC has matched.
    at += 12 + static_cast<size_t>(length);
  }
  if (!headerSeen || zlib.size() < sizeof ZLIB_HEADER) return false;
  // 3. Stored blocks into raw rows.
  std::vector<uint8_t> raw;
  size_t z = sizeof ZLIB_HEADER;
  bool finalBlock = false;
  while (!finalBlock) {
    // z never passes the end of zlib, because each block's length is checked before z moves, so
    // this subtraction cannot wrap.
    if (zlib.size() - z < STORED_BLOCK_HEADER) return false;
    const uint8_t flags = zlib[z];
    if ((flags >> 1) != 0) return false;  // only stored blocks
    finalBlock = flags & 1;
    const uint32_t length = zlib[z + 1] | (zlib[z + 2] << 8);
    const uint32_t check = zlib[z + 3] | (zlib[z + 4] << 8);
    if ((length ^ 0xFFFFu) != check || length > zlib.size() - z - STORED_BLOCK_HEADER) return false;
    raw.insert(raw.end(), zlib.begin() + static_cast<long>(z + STORED_BLOCK_HEADER),
               zlib.begin() + static_cast<long>(z + STORED_BLOCK_HEADER + length));
    z += STORED_BLOCK_HEADER + length;
  }
  const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
  // The exact size is what lets the loop below index every row without further checks.
  if (raw.size() != rowBytes * static_cast<size_t>(height)) return false;
  // 4. Colours back to palette indices.
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = &raw[static_cast<size_t>(y) * rowBytes];
    if (row[0] != FILTER_NONE) return false;
    for (int x = 0; x < width; ++x) {
      const uint8_t* rgb = row + 1 + 3 * x;
      int index = 0;
      while (index < PALETTE_SIZE && std::memcmp(PALETTE_RGB[index], rgb, 3)) ++index;
      // A colour outside the palette ends the reading with the earlier pixels already stored, so
      // the contents of pixels count only when the result is true.
      if (index == PALETTE_SIZE) return false;
      pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(index);
    }
  }
  return true;
}
