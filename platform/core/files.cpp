// File services over POSIX descriptors: no user-space buffering, so every
// FileWrite has reached the operating system when it returns.
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr mode_t CREATED_FILE_MODE = 0644;  // rw-r--r--, before the umask

int lastFileError = 0;  // errno of the last failed file operation, 0 before any

FileHandle Opened(int descriptor) {
  if (descriptor < 0) {
    lastFileError = errno;
    return NO_FILE;
  }
  return descriptor;
}

int OpenRetrying(const char* name, int flags, mode_t mode) {
  int descriptor;
  do {
    descriptor = open(name, flags | O_CLOEXEC, mode);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

}  // namespace

FileHandle FileOpenRead(const char* name) { return Opened(OpenRetrying(name, O_RDONLY, 0)); }

FileHandle FileOpenAppend(const char* name) {
  return Opened(OpenRetrying(name, O_WRONLY | O_APPEND, 0));
}

FileHandle FileCreate(const char* name) {
  return Opened(OpenRetrying(name, O_WRONLY | O_CREAT | O_TRUNC, CREATED_FILE_MODE));
}

// Reads until size bytes or the end of the file, so that a record is never
// returned in pieces.
int32_t FileRead(FileHandle file, uint8_t* buffer, int32_t size) {
  if (size < 0) {
    lastFileError = EINVAL;
    return -1;
  }
  int32_t total = 0;
  while (total < size) {
    const ssize_t got = read(file, buffer + total, static_cast<size_t>(size - total));
    if (got < 0) {
      if (errno == EINTR) continue;
      lastFileError = errno;
      return -1;
    }
    if (got == 0) break;
    total += static_cast<int32_t>(got);
  }
  return total;
}

bool FileWrite(FileHandle file, const void* data, int32_t size) {
  if (size < 0) {
    lastFileError = EINVAL;
    return false;
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  int32_t written = 0;
  while (written < size) {
    const ssize_t put = write(file, bytes + written, static_cast<size_t>(size - written));
    if (put < 0) {
      if (errno == EINTR) continue;
      lastFileError = errno;
      return false;
    }
    written += static_cast<int32_t>(put);
  }
  return true;
}

// A close interrupted by a signal has still released the descriptor on
// Linux, so it is not retried.
bool FileClose(FileHandle file) {
  if (close(file) != 0 && errno != EINTR) {
    lastFileError = errno;
    return false;
  }
  return true;
}

const char* FileErrorText() { return lastFileError ? std::strerror(lastFileError) : "No error"; }
