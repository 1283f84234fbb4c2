// The headless backend: key queue, held keys, running out of keys, the
// virtual clock, captured frames, the display and captured output.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/program_run.h"

namespace {

// Drives the simulated keyboard, clock, display and output streams through their public calls and
// checks what a program would see. Keys and time are linked: a held key becomes readable once the
// virtual clock reaches its release time, and the clock moves by reading it, by delays, by waiting
// for a key or by an explicit advance. All this state is global, so each test starts with a reset,
// which puts the clock at noon with a step of 10 ms per reading.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }
};

// The defaulted comparison covers all four fields, so EXPECT_EQ can check a whole clock reading at
// once.
struct TimeOfDay {
  uint16_t hours, minutes, seconds, hundredths;
  bool operator==(const TimeOfDay&) const = default;
};

// Not a passive read: the clock moves on by its step after the time is taken, so two calls in a
// row normally differ.
TimeOfDay ReadClock() {
  TimeOfDay t{};
  GetTimeOfDay(t.hours, t.minutes, t.seconds, t.hundredths);
  return t;
}

TEST_F(HeadlessTest, KeysComeOutInOrderWithExtendedKeysAsZeroAndScanCode) {
  HeadlessPushKeys("a+");
  HeadlessPushExtended(72);
  HeadlessPushKey(13);
  HeadlessPushExtended(59);
  HeadlessPushKey(27);
  // An extended key takes two places in the queue, a 0 and then its scan code, so five pushes with
  // six keys make 8 entries.
  const int expected[] = {'a', '+', 0, 72, 13, 0, 59, 27};
  EXPECT_EQ(HeadlessKeysWaiting(), 8);
  for (int key : expected) {
    ASSERT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), key);
  }
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(HeadlessKeysWaiting(), 0);
}

TEST_F(HeadlessTest, HeldKeysAppearOnlyOnceTheClockPassesTheirTime) {
  HeadlessPushKey('a');
  HeadlessHoldKeysFor(500);
  HeadlessPushKey(' ');
  HeadlessPushKey('b');
  const uint64_t start = HeadlessVirtualMilliseconds();
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');  // pushed before the hold
  EXPECT_FALSE(KeyPressed());
  // One millisecond short of the release time, to pin the exact boundary.
  HeadlessAdvanceClock(499);
  EXPECT_FALSE(KeyPressed());
  HeadlessAdvanceClock(1);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), ' ');
  // Only the two advances moved the clock; neither KeyPressed nor reading an available key costs
  // time.
  EXPECT_EQ(HeadlessVirtualMilliseconds(), start + 500);
}

TEST_F(HeadlessTest, ReadKeyWaitsForAHeldKeyByAdvancingTheClock) {
  HeadlessHoldKeysFor(2000);
  HeadlessPushExtended(80);
  const uint64_t start = HeadlessVirtualMilliseconds();
  EXPECT_FALSE(KeyPressed());
  // The wait jumps straight to the release time. Both halves of the extended key are released
  // together, so the scan code below needs no further wait.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(HeadlessVirtualMilliseconds(), start + 2000);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 80);
  EXPECT_EQ(HeadlessVirtualMilliseconds(), start + 2000);
}

TEST_F(HeadlessTest, PollingTheClockReleasesHeldKeys) {
  HeadlessHoldKeysFor(100);
  HeadlessPushKey(' ');
  int polls = 0;
  while (!KeyPressed()) {
    ReadClock();
    // The bound turns a key that is never released into a failure instead of an endless loop.
    ASSERT_LT(++polls, 100);
  }
  EXPECT_EQ(polls, 10);  // ten readings of 10 ms
}

TEST_F(HeadlessTest, RunningOutOfKeysEndsTheRunLikeEsc) {
  ScratchDirectory scratch;  // the program's exit closes its game log here
  HeadlessPushKey('x');
  EXPECT_EQ(ReadKey(), 'x');
  // With the queue empty and nothing held, waiting could never end, so ReadKey throws instead of
  // returning.
  try {
    ReadKey();
    FAIL() << "ReadKey returned with no key queued";
  } catch (const HeadlessRunEnded& ended) {
    EXPECT_EQ(ended.exitCode, 0);
  }
}

TEST_F(HeadlessTest, EndProcessThrowsTheExitCode) {
  try {
    // The exit code travels in an exception, so the test process itself goes on.
    EndProcess(7);
  } catch (const HeadlessRunEnded& ended) {
    EXPECT_EQ(ended.exitCode, 7);
  }
}

TEST_F(HeadlessTest, VirtualClockStartsAtNoonAndAdvancesPerReadingAndDelay) {
  EXPECT_EQ(HeadlessVirtualMilliseconds(), 12ull * 3600 * 1000);
  EXPECT_EQ(ReadClock(), (TimeOfDay{12, 0, 0, 0}));
  EXPECT_EQ(ReadClock(), (TimeOfDay{12, 0, 0, 1}));  // each reading is 10 ms later
  // The two readings have moved the clock to 20 ms, and 20 + 1234 = 1254 ms, which reads as 1
  // second and 25 hundredths, the rest cut off.
  Delay(1234);                                        // now 12:00:01.254
  EXPECT_EQ(ReadClock(), (TimeOfDay{12, 0, 1, 25}));
  // The reading above still added its 10 ms, which makes 1264. From here on readings leave the
  // clock alone.
  HeadlessSetClockStep(0);
  HeadlessAdvanceClock(59 * 60 * 1000 + 58 * 1000);   // 12:59:59.264
  EXPECT_EQ(ReadClock(), (TimeOfDay{12, 59, 59, 26}));
  EXPECT_EQ(ReadClock(), (TimeOfDay{12, 59, 59, 26}));
  HeadlessSetClockStep(1000);
  // A reading returns the time before its step is added, so the new step shows only in the next
  // one.
  EXPECT_EQ(ReadClock(), (TimeOfDay{12, 59, 59, 26}));
  EXPECT_EQ(ReadClock(), (TimeOfDay{13, 0, 0, 26}));
}

TEST_F(HeadlessTest, VirtualClockWrapsAtMidnight) {
  HeadlessSetClockStep(0);
  HeadlessAdvanceClock(12u * 3600 * 1000 - 10);
  EXPECT_EQ(ReadClock(), (TimeOfDay{23, 59, 59, 99}));
  HeadlessAdvanceClock(10);
  EXPECT_EQ(ReadClock(), (TimeOfDay{0, 0, 0, 0}));
  // Only the time of day wraps; the millisecond count runs on past 24 hours.
  EXPECT_EQ(HeadlessVirtualMilliseconds(), 24ull * 3600 * 1000);
}

TEST_F(HeadlessTest, RandomizeSeedsFromTheVirtualClock) {
  Randomize();  // 12:00:00.00
  int32_t first[8];
  for (int32_t& value : first) value = Random(1000000);
  // The seed is the time of day in hundredths of a second, 4320000 at noon. The generator is
  // shared, so the first series must be drawn before this reseeds it.
  SeedRandom(12ull * 3600 * 100);
  for (int32_t value : first) EXPECT_EQ(Random(1000000), value);
}

TEST_F(HeadlessTest, DelayCapturesFramesUpToTheCapWhenAsked) {
  Delay(10);
  EXPECT_EQ(HeadlessCapturedFrameCount(), 0);
  HeadlessCaptureFrames(true);
  // Pixel i is drawn just before frame i is captured, so frame i shows pixels 0 to i lit. The loop
  // runs three past the cap: the count goes on, but only the first HEADLESS_MAX_FRAMES pictures
  // can be fetched.
  for (int i = 0; i < HEADLESS_MAX_FRAMES + 3; ++i) {
    PutPixel(i, 0, WHITE);
    Delay(5);
  }
  EXPECT_EQ(HeadlessCapturedFrameCount(), HEADLESS_MAX_FRAMES + 3);
  const uint8_t* third = HeadlessCapturedFrame(2);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third[0], WHITE);
  EXPECT_EQ(third[2], WHITE);
  EXPECT_EQ(third[3], BLACK);  // drawn after that Delay
  const uint8_t* last = HeadlessCapturedFrame(HEADLESS_MAX_FRAMES - 1);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last[HEADLESS_MAX_FRAMES - 1], WHITE);
  EXPECT_EQ(HeadlessCapturedFrame(HEADLESS_MAX_FRAMES), nullptr);
  EXPECT_EQ(HeadlessCapturedFrame(-1), nullptr);
}

TEST_F(HeadlessTest, InitGraphOpensTheTitledDisplayAndClearsThePicture) {
  // Picture, colour and text size are all changed first, so the checks below show that InitGraph
  // restores them.
  PutPixel(5, 5, RED);
  SetColor(BLUE);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 3);
  SetWindowTitle("KALTO 5");
  InitGraph(VGA, VGAHI, "");
  EXPECT_EQ(GraphResult(), GR_OK);
  EXPECT_EQ(GraphResult(), GR_OK);  // reading keeps it
  EXPECT_STREQ(HeadlessWindowTitle(), "KALTO 5");
  EXPECT_EQ(GetPixel(5, 5), BLACK);
  EXPECT_EQ(GetColor(), WHITE);
  EXPECT_EQ(GetTextSize(), 1);
  SetWindowTitle("Other");
  EXPECT_STREQ(HeadlessWindowTitle(), "Other");  // an open display follows the title
  CloseGraph();
}

TEST_F(HeadlessTest, FailedDisplayGivesItsCodeAndText) {
  HeadlessFailDisplay(true);
  PutPixel(5, 5, RED);
  InitGraph(VGA, VGAHI, "");
  EXPECT_EQ(GraphResult(), GR_NOT_DETECTED);
  // This asks for the result a second time, so the error code must survive being read.
  EXPECT_STREQ(GraphErrorMsg(GraphResult()), "Graphics hardware not detected");
  EXPECT_EQ(GetPixel(5, 5), RED);  // nothing was set up
  // The display works again, so the next failure can come only from the mode number.
  HeadlessFailDisplay(false);
  InitGraph(VGA, 7, "");
  EXPECT_EQ(GraphResult(), GR_INVALID_MODE);
  EXPECT_STRNE(GraphErrorMsg(GR_INVALID_MODE), "");
  EXPECT_STRNE(GraphErrorMsg(-99), "");
}

TEST_F(HeadlessTest, OutputIsCapturedAndResetClearsEverything) {
  WriteStdout("one ");
  WriteStdout("two\n");
  WriteStderr("err\n");
  EXPECT_STREQ(HeadlessStdout(), "one two\n");
  EXPECT_STREQ(HeadlessStderr(), "err\n");
  // Keys, clock, capture and picture are all moved off their starting values, so the checks after
  // the reset cannot pass by default.
  HeadlessPushKeys("abc");
  HeadlessAdvanceClock(5000);
  HeadlessCaptureFrames(true);
  Delay(1);
  PutPixel(1, 1, RED);
  HeadlessReset();
  EXPECT_STREQ(HeadlessStdout(), "");
  EXPECT_STREQ(HeadlessStderr(), "");
  EXPECT_EQ(HeadlessKeysWaiting(), 0);
  EXPECT_EQ(HeadlessVirtualMilliseconds(), 12ull * 3600 * 1000);
  EXPECT_EQ(HeadlessCapturedFrameCount(), 0);
  Delay(1);
  EXPECT_EQ(HeadlessCapturedFrameCount(), 0);  // capture is off again
  EXPECT_EQ(GetPixel(1, 1), BLACK);
}

}  // namespace
