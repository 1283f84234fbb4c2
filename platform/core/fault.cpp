// The fault report, the same for every backend.
#include <unistd.h>

#include <cstring>

#include "platform/console.h"

void ReportFault(const char* text) {
  constexpr int STANDARD_ERROR = 2;
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(STANDARD_ERROR, text, left);
    if (written <= 0) return;  // nowhere to report to
    text += written;
    left -= static_cast<size_t>(written);
  }
}
