// The random generator, the file services and the PNG writer and reader.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/png.h"
#include "platform/random.h"
#include "support/program_run.h"

namespace {

// Exercises the services beneath the program: random numbers, files, and PNG pictures written and
// read back. The generator keeps its state between calls, so the random tests seed it first. The
// file tests use relative names both in the services and in direct system calls, so the scratch
// folder has to be the current directory while they run. A failed call shows as NO_FILE, false or
// -1, and where the reason matters the test reads FileErrorText straight afterwards.
TEST(RandomTest, SeedGivesAPinnedSequence) {
  // These values are the same on every architecture and must never change:
  // tests of the program rely on the sequences of their seeds.
  SeedRandom(1);
  const int32_t expectedFor1[] = {566, 745, 971, 444, 444, 762, 877, 523};
  for (int32_t value : expectedFor1) EXPECT_EQ(Random(1000), value);
  // This seed needs 48 bits, so the second sequence also covers a seed wider than 32 bits. The
  // values depend on the order of draws: an extra call to Random after seeding would shift them
  // all.
  SeedRandom(0xDEADBEEFCAFEull);
  const int32_t expectedForBig[] = {287034015, 1965249037, 1487470150, 161042298};
  for (int32_t value : expectedForBig) EXPECT_EQ(Random(2147483647), value);
}

TEST(RandomTest, ValuesStayInRangeAndCoverIt) {
  SeedRandom(99);
  for (int32_t n : {1, 2, 6, 264, 1000, 2147483647}) {
    SCOPED_TRACE(n);
    bool seenLow = false, seenHigh = false;
    for (int i = 0; i < 4000; ++i) {
      const int32_t value = Random(n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
      // Above 1000 the 4000 draws cannot be expected to hit one particular value, so both flags
      // are simply set. At exactly 1000 an end would be missed in about 2 of 100 runs, but the
      // fixed seed makes the outcome repeatable.
      seenLow |= value == 0 || n > 1000;
      seenHigh |= value == n - 1 || n > 1000;
    }
    EXPECT_TRUE(seenLow && seenHigh);
  }
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
  // A range with no values in it gives 0.
  for (int32_t n : {0, -1, -2147483647 - 1}) EXPECT_EQ(Random(n), 0);
}

TEST(RandomTest, SmallRangesAreRoughlyUniform) {
  SeedRandom(7);
  int counts[6] = {};
  // Each face is expected 10000 times with a standard deviation of about 91, so the margin of 500
  // is more than five deviations wide. The result is used as an index, so it has to stay within 0
  // to 5.
  for (int i = 0; i < 60000; ++i) ++counts[Random(6)];
  for (int count : counts) {
    EXPECT_GT(count, 9500);
    EXPECT_LT(count, 10500);
  }
}

// The editor draws its random position in units of 2^-53 (no floating
// point on a DOS machine without a 387): each comparison must decide as the
// real draw would. Bounds where the ceiling matters (0.2 and its
// neighbours are not multiples of 2^-53; 0.5, 0 and 1 are), and a bound
// one unit above a multiple.
TEST(RandomTest, RealUnitsDecideAsTheRealDraws) {
  constexpr double UNIT = 1.0 / REAL_UNITS_PER_ONE;
  static_assert(RealUnitsBelow(0.5) == 4503599627370496ull);
  static_assert(RealUnitsBelow(0.2) == 1801439850948199ull);
  const double bounds[] = {0.0, 0.2, 0.5, 1.0, 0.7, std::nextafter(0.2, 0.0), std::nextafter(0.2, 1.0),
                           std::nextafter(0.5, 0.0), 3 * UNIT, 1e-300};
  for (double bound : bounds) {
    const uint64_t units = RealUnitsBelow(bound);
    // The least whole number of units at or above the bound.
    EXPECT_GE(static_cast<double>(units) * UNIT, bound) << bound;
    if (units > 0) {
      EXPECT_LT(static_cast<double>(units - 1) * UNIT, bound) << bound;
    }
    for (uint64_t seed : {1ull, 42ull, 0xDEADBEEFCAFEull}) {
      SeedRandom(seed);
      uint64_t drawn[200];
      for (uint64_t& draw : drawn) draw = RandomRealUnits();
      SeedRandom(seed);
      for (uint64_t draw : drawn) {
        const double real = RandomReal();
        ASSERT_EQ(real, static_cast<double>(draw) * UNIT);
        ASSERT_EQ(real < bound, draw < units) << bound << " " << draw;
      }
    }
  }
}

// The system call returns the old mask only while setting a new one, so the mask is cleared for a
// moment and then put back. It belongs to the whole process: a file created between the two calls
// would get wider permissions.
mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Google Test builds a new fixture object for each test, so each one has its own scratch member
// and can reuse plain names such as a.txt.
class FileTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch;
};

TEST_F(FileTest, CreateWriteAppendAndReadBack) {
  FileHandle file = FileCreate("a.txt");
  ASSERT_NE(file, NO_FILE);
  EXPECT_TRUE(FileWrite(file, "hello ", 6));
  EXPECT_EQ(scratch.read("a.txt"), "hello ");  // already with the system, before the close
  EXPECT_TRUE(FileClose(file));
  file = FileOpenAppend("a.txt");
  ASSERT_NE(file, NO_FILE);
  EXPECT_TRUE(FileWrite(file, "world", 5));
  EXPECT_TRUE(FileWrite(file, "", 0));
  EXPECT_TRUE(FileClose(file));
  EXPECT_EQ(scratch.read("a.txt"), "hello world");

  file = FileOpenRead("a.txt");
  ASSERT_NE(file, NO_FILE);
  uint8_t buffer[64];
  // The file holds 11 bytes. The first read takes 4, the second asks for 64 but gets the 7 that
  // remain, and the third gets 0, which means the end and not a failure.
  EXPECT_EQ(FileRead(file, buffer, 4), 4);
  EXPECT_EQ(std::memcmp(buffer, "hell", 4), 0);
  EXPECT_EQ(FileRead(file, buffer, 64), 7);
  EXPECT_EQ(FileRead(file, buffer, 64), 0);
  EXPECT_TRUE(FileClose(file));

  struct stat info;
  ASSERT_EQ(stat("a.txt", &info), 0);
  // Only the owner's read and write bits are checked, because the bits for others depend on the
  // umask.
  EXPECT_EQ(info.st_mode & 0600, 0600u);
  file = FileCreate("a.txt");  // emptied
  EXPECT_TRUE(FileClose(file));
  EXPECT_EQ(scratch.read("a.txt"), "");
}

TEST_F(FileTest, FailuresAreReportedWithTheSystemsText) {
  EXPECT_EQ(FileOpenAppend("missing.txt"), NO_FILE);  // appending never creates
  EXPECT_STREQ(FileErrorText(), std::strerror(ENOENT));
  // A file created empty would also read as an empty string. The failed open on the next line
  // settles that no file was made.
  EXPECT_EQ(scratch.read("missing.txt"), "");
  EXPECT_EQ(FileOpenRead("missing.txt"), NO_FILE);
  EXPECT_EQ(FileCreate("no/such/dir/file"), NO_FILE);
  EXPECT_STREQ(FileErrorText(), std::strerror(ENOENT));
  const FileHandle file = FileCreate("written.txt");
  ASSERT_NE(file, NO_FILE);
  uint8_t buffer[4];
  // The failure is -1, which keeps it apart from the 0 that a read returns at the end of a file.
  EXPECT_EQ(FileRead(file, buffer, 4), -1);  // opened for writing only
  EXPECT_STREQ(FileErrorText(), std::strerror(EBADF));
  FileClose(file);
  // Only regular files open, and none waits: a directory, a FIFO (whose
  // opening would wait for its other end) and a device are refused at once.
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  for (const char* name : {".", "fifo", "/dev/null"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FileOpenRead(name), NO_FILE);
    EXPECT_STREQ(FileErrorText(), "Not a regular file");
    EXPECT_EQ(FileOpenAppend(name), NO_FILE);
    EXPECT_EQ(FileCreateAppend(name), NO_FILE);
    EXPECT_EQ(FileCreate(name), NO_FILE);
    EXPECT_STREQ(FileErrorText(), "Not a regular file");
  }
}

// Two programs that both found the file missing and create it at once:
// neither empties the other's file, and every write lands at the end.
TEST_F(FileTest, TwoCreatorsForAppendingShareOneFile) {
  const FileHandle first = FileCreateAppend("log.txt");
  ASSERT_NE(first, NO_FILE);
  EXPECT_TRUE(FileWrite(first, "first header\n", 13));
  const FileHandle second = FileCreateAppend("log.txt");
  ASSERT_NE(second, NO_FILE);
  EXPECT_TRUE(FileWrite(second, "second header\n", 14));
  // The first handle last wrote at offset 13, but the file has since grown to 27 bytes. The write
  // has to land at 27; a handle that kept its own offset would overwrite the second header.
  EXPECT_TRUE(FileWrite(first, "first move\n", 11));
  EXPECT_TRUE(FileWrite(second, "second end\n", 11));
  EXPECT_TRUE(FileClose(first));
  EXPECT_TRUE(FileClose(second));
  EXPECT_EQ(scratch.read("log.txt"), "first header\nsecond header\nfirst move\nsecond end\n");
  EXPECT_EQ(FileCreateAppend("no/such/dir/file"), NO_FILE);
  EXPECT_STREQ(FileErrorText(), std::strerror(ENOENT));
}

// Names in the folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries() {
  std::vector<std::string> names;
  DIR* folder = opendir(".");
  // A folder that cannot be opened gives an empty list, which fails the caller's comparison.
  if (folder == nullptr) return names;
  while (const dirent* entry = readdir(folder)) {
    // The name is copied because a later readdir may overwrite the entry. The system returns
    // entries in no fixed order, hence the sort below.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(FileTest, ReplaceSwapsTheWholeContentAndLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    const char* before;   // nullptr: no such file yet
    const char* content;
    bool replaced;
  };
  // A directory already holds the name that one case tries to replace. That case must fail, and
  // the directory must still be in the listing at the end.
  ASSERT_EQ(mkdir("dir.k5g", 0755), 0);
  const Case cases[] = {
      {"new.k5g", nullptr, "fresh", true},
      {"old.k5g", "a longer earlier content", "short", true},
      {"empty.k5g", "something", "", true},
      {"dir.k5g", nullptr, "cannot take a directory's name", false},
      {"no/such/dir.k5g", nullptr, "no folder", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before != nullptr) {
      const FileHandle file = FileCreate(c.name);
      ASSERT_TRUE(FileWrite(file, c.before, static_cast<int32_t>(std::strlen(c.before))));
      FileClose(file);
    }
    EXPECT_EQ(FileReplace(c.name, c.content, static_cast<int32_t>(std::strlen(c.content))), c.replaced);
    if (c.replaced) {
      EXPECT_EQ(scratch.read(c.name), c.content);
      struct stat info;
      ASSERT_EQ(stat(c.name, &info), 0);
      EXPECT_EQ(info.st_mode & 0600, 0600u);
      // With a umask of 022 both read bits are expected, with 077 neither. A temporary file made
      // with mode 0600 and merely renamed would fail here under the usual umask.
      EXPECT_EQ(info.st_mode & 0044, 0044u & ~CurrentUmask()) << "the mode of a created file";
    } else {
      EXPECT_STRNE(FileErrorText(), "No error");
    }
  }
  // The listing is taken after the failed cases too, so a temporary file left by either outcome
  // would appear as an extra name.
  const std::vector<std::string> expected = {"dir.k5g", "empty.k5g", "new.k5g", "old.k5g"};
  EXPECT_EQ(FolderEntries(), expected);
}

// A file the user may not write keeps its content, as a create would have
// failed on it. The superuser may write anything, so there is no such file.
TEST_F(FileTest, ReplaceLeavesAFileThatMayNotBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write every file";
  const FileHandle file = FileCreate("kept.k5g");
  ASSERT_TRUE(FileWrite(file, "kept", 4));
  FileClose(file);
  ASSERT_EQ(chmod("kept.k5g", 0444), 0);
  // Renaming over a file needs write permission only on the folder, so a rename alone would
  // succeed here. The refusal must therefore come from the permissions of the file itself.
  EXPECT_FALSE(FileReplace("kept.k5g", "new", 3));
  EXPECT_STREQ(FileErrorText(), std::strerror(EACCES));
  EXPECT_EQ(scratch.read("kept.k5g"), "kept");
}

// A small picture of every colour, with odd sizes.
void FillPattern(std::vector<uint8_t>& pixels, int width, int height) {
  pixels.resize(static_cast<size_t>(width) * height);
  // Since 7 and 16 share no factor, any 16 neighbouring pixels in a row show all sixteen colours.
  // The step of 3 per row makes rows that are swapped or shifted by one visible.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
}

TEST_F(FileTest, PngRoundTripsEveryColourAndIsDeterministic) {
  // A row is one filter byte plus three bytes per pixel, so the 17 x 4000 picture has 52 x 4000 =
  // 208000 bytes. A stored block holds at most 65535, so it takes at least four.
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {3, 2}, {SCREEN_WIDTH, SCREEN_HEIGHT}, {17, 4000}};  // the last needs several blocks
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.width);
    // The buffer starts as 99, which is no palette index, so a pixel the reader fails to write
    // shows up in the comparison.
    std::vector<uint8_t> pixels, back(static_cast<size_t>(size.width) * size.height, 99);
    FillPattern(pixels, size.width, size.height);
    ASSERT_TRUE(WritePng("one.png", pixels.data(), size.width, size.height));
    ASSERT_TRUE(WritePng("two.png", pixels.data(), size.width, size.height));
    EXPECT_EQ(scratch.read("one.png"), scratch.read("two.png"));
    ASSERT_TRUE(ReadPng("one.png", back.data(), size.width, size.height));
    EXPECT_EQ(back, pixels);
    // The size in the file must equal the size the caller passes, because the buffer is laid out
    // for the latter.
    EXPECT_FALSE(ReadPng("one.png", back.data(), size.width + 1, size.height));
  }
}

TEST_F(FileTest, PngBytesArePinned) {
  // A 2x1 picture, Blue and Yellow: signature, IHDR, one stored block, IEND.
  const uint8_t pixels[2] = {BLUE, YELLOW};
  // One row is a filter byte and two RGB pixels, 7 bytes in all. With the 2-byte zlib header,
  // 5-byte block header and 4-byte checksum, the IDAT length is 18, or 0x12.
  ASSERT_TRUE(WritePng("tiny.png", pixels, 2, 1));
  const std::string bytes = scratch.read("tiny.png");
  const uint8_t expected[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a,                          // signature
      0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,                          // IHDR
      0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00,  // 2x1, 8-bit RGB
      0x7b, 0x40, 0xe8, 0xdd,                                                  // CRC
      0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54,                          // IDAT
      0x78, 0x01,                                                              // zlib header
      0x01, 0x07, 0x00, 0xf8, 0xff,                                            // final stored block of 7
      0x00, 0x00, 0x00, 0xa8, 0xfc, 0xfc, 0x54,                                // filter 0, Blue, Yellow
      0x07, 0xe7, 0x02, 0xf5,                                                  // Adler-32
      0x6c, 0xf5, 0xca, 0x5a,                                                  // CRC
      0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82   // IEND
  };
  // The sizes must agree first, or the comparison below could read past the end of a shorter file.
  ASSERT_EQ(bytes.size(), sizeof expected);
  EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof expected), 0);
}

TEST_F(FileTest, ReadPngRefusesDamagedFiles) {
  std::vector<uint8_t> pixels;
  FillPattern(pixels, 8, 8);
  ASSERT_TRUE(WritePng("good.png", pixels.data(), 8, 8));
  const std::string good = scratch.read("good.png");
  std::vector<uint8_t> back(64);
  // The offsets hit different parts: the signature, the height in IHDR, the length of the stored
  // block, the pixel data, and the last letter of the IEND type. One flipped bit in any of them
  // has to be noticed.
  const size_t damage[] = {0, 20, 45, 60, good.size() - 5};
  for (size_t at : damage) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x10);
    const FileHandle file = FileCreate("bad.png");
    ASSERT_TRUE(FileWrite(file, bad.data(), static_cast<int32_t>(bad.size())));
    FileClose(file);
    EXPECT_FALSE(ReadPng("bad.png", back.data(), 8, 8)) << at;
  }
  // The cuts leave an empty file, part of the signature, a header that ends inside its CRC, and a
  // file lacking only its last byte.
  for (size_t length : {size_t{0}, size_t{7}, size_t{30}, good.size() - 1}) {
    const FileHandle file = FileCreate("short.png");
    ASSERT_TRUE(FileWrite(file, good.data(), static_cast<int32_t>(length)));
    FileClose(file);
    EXPECT_FALSE(ReadPng("short.png", back.data(), 8, 8)) << length;
  }
  EXPECT_FALSE(ReadPng("missing.png", back.data(), 8, 8));
  EXPECT_FALSE(WritePng("no/such/dir.png", pixels.data(), 8, 8));
  EXPECT_FALSE(WritePng("zero.png", pixels.data(), 0, 8));
}

}  // namespace
