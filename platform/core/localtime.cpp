/*
 * Splits the system's real-time clock into local hours, minutes, seconds and hundredths, reading
 * it only once so that all four values belong to the same instant.
 */
#include "platform/localtime.h"

#include <ctime>

namespace {
constexpr long NANOSECONDS_PER_MILLISECOND = 1000000;
constexpr long MILLISECONDS_PER_HUNDREDTH = 10;
constexpr int LAST_SECOND = 59;
}  // namespace

void ReadLocalTimeOfDay(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& hundredths) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
  localtime_r(&now.tv_sec, &local);
  hours = static_cast<uint16_t>(local.tm_hour);
  minutes = static_cast<uint16_t>(local.tm_min);
  // A leap second can arrive as 60; it is reported as 59.
  seconds = static_cast<uint16_t>(local.tm_sec > LAST_SECOND ? LAST_SECOND : local.tm_sec);
  hundredths = static_cast<uint16_t>(now.tv_nsec / NANOSECONDS_PER_MILLISECOND / MILLISECONDS_PER_HUNDREDTH);
}
