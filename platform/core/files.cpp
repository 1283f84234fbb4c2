// File services over POSIX descriptors: no user-space buffering, so every
// FileWrite has reached the operating system when it returns.
#include "platform/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr mode_t CREATED_FILE_MODE = 0644;  // rw-r--r--, before the umask
// The replacement's temporary name: the file's own name and six random
// characters, so it lies in the same folder (the rename cannot cross file
// systems) and two programs replacing the same file never share one.
constexpr const char* TEMPORARY_SUFFIX = ".XXXXXX";
constexpr size_t TEMPORARY_NAME_CAPACITY = 4096;

// lastFileError's value for a name that is no regular file (no errno has it).
constexpr int NOT_A_REGULAR_FILE = -1;
constexpr const char* NOT_A_REGULAR_FILE_TEXT = "Not a regular file";

int lastFileError = 0;  // errno of the last failed file operation, NOT_A_REGULAR_FILE, 0 before any

// Opens name as a regular file only. A FIFO, a device or a directory would
// block the opening (a FIFO waits for its other end), never end, or answer
// every read with an error: such a name is refused as if it could not be
// opened. The opening itself never waits (O_NONBLOCK, taken back once the
// descriptor is known to be a regular file's), so that a FIFO put in the
// name's place after the check is refused too, not waited for.
FileHandle OpenRegular(const char* name, int flags, mode_t mode) {
  struct stat status;
  if (stat(name, &status) == 0 && !S_ISREG(status.st_mode)) {
    lastFileError = NOT_A_REGULAR_FILE;
    return NO_FILE;
  }
  int descriptor;
  do {
    descriptor = open(name, flags | O_CLOEXEC | O_NONBLOCK, mode);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    lastFileError = errno;
    return NO_FILE;
  }
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    lastFileError = NOT_A_REGULAR_FILE;
    close(descriptor);
    return NO_FILE;
  }
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

}  // namespace

FileHandle FileOpenRead(const char* name) { return OpenRegular(name, O_RDONLY, 0); }

FileHandle FileOpenAppend(const char* name) { return OpenRegular(name, O_WRONLY | O_APPEND, 0); }

FileHandle FileCreate(const char* name) {
  return OpenRegular(name, O_WRONLY | O_CREAT | O_TRUNC, CREATED_FILE_MODE);
}

// O_APPEND puts every write at the end of the file as it is then, also when
// another program has written there in between; without O_TRUNC a second
// creator finds the first one's file and keeps it.
FileHandle FileCreateAppend(const char* name) {
  return OpenRegular(name, O_WRONLY | O_APPEND | O_CREAT, CREATED_FILE_MODE);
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

// Steps: 0. the target, if it exists, must be writable, as for a create;
// 1. a temporary file beside the target; 2. the content, flushed to
// the disk so that the rename never publishes a file whose data is still
// missing; 3. the rename over the target, which the system does in one step.
// On any failure the temporary file is removed and the target is untouched.
bool FileReplace(const char* name, const void* data, int32_t size) {
  // 0. A file that could not be opened for writing is not replaced either.
  if (access(name, F_OK) == 0 && access(name, W_OK) != 0) {
    lastFileError = errno;
    return false;
  }
  // 1. The temporary file, with the mode a created file gets.
  const size_t nameLength = std::strlen(name);
  char temporary[TEMPORARY_NAME_CAPACITY];
  if (nameLength + std::strlen(TEMPORARY_SUFFIX) + 1 > sizeof temporary) {
    lastFileError = ENAMETOOLONG;
    return false;
  }
  std::memcpy(temporary, name, nameLength);
  std::strcpy(temporary + nameLength, TEMPORARY_SUFFIX);
  const int descriptor = mkostemp(temporary, O_CLOEXEC);
  if (descriptor < 0) {
    lastFileError = errno;
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  // 2. The content, on the disk; FileWrite records its own failure.
  bool done = true;
  if (fchmod(descriptor, CREATED_FILE_MODE & ~mask) != 0 || !FileWrite(descriptor, data, size) ||
      fsync(descriptor) != 0) {
    if (errno != 0) lastFileError = errno;
    done = false;
  }
  if (close(descriptor) != 0 && errno != EINTR && done) {
    lastFileError = errno;
    done = false;
  }
  // 3. The new content takes the name.
  if (done && std::rename(temporary, name) != 0) {
    lastFileError = errno;
    done = false;
  }
  if (!done) unlink(temporary);
  return done;
}

const char* FileErrorText() {
  if (lastFileError == NOT_A_REGULAR_FILE) return NOT_A_REGULAR_FILE_TEXT;
  return lastFileError ? std::strerror(lastFileError) : "No error";
}
