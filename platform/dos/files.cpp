// File services through DOS handles. Names and data pass through the
// transfer buffer below 1 MB; every write is handed to DOS at once.
#include "platform/files.h"

#include "platform/dos/dos.h"

namespace {

constexpr uint8_t DOS = 0x21;
constexpr uint32_t DOS_CREATE = 0x3C00;       // CX = attributes
constexpr uint32_t DOS_OPEN_READ = 0x3D00;
constexpr uint32_t DOS_OPEN_WRITE = 0x3D01;
constexpr uint32_t DOS_CLOSE = 0x3E00;
constexpr uint32_t DOS_READ = 0x3F00;
constexpr uint32_t DOS_WRITE = 0x4000;
constexpr uint32_t DOS_SEEK_FROM_END = 0x4202;
constexpr uint32_t NORMAL_ATTRIBUTES = 0;

// DOS error codes, and one of this layer's own.
constexpr uint32_t ERROR_FAILED_CRITICAL = 0x53;  // the critical error handler failed the call
// A critical error's code n (0 write-protected, 2 drive not ready...) is
// DOS error FIRST_CRITICAL_ERROR + n.
constexpr uint32_t FIRST_CRITICAL_ERROR = 0x13;
constexpr uint32_t ERROR_INVALID_ARGUMENT = 0x57;
constexpr uint32_t ERROR_DISK_FULL = 0x70;    // a write that DOS took only in part

uint32_t lastFileError = 0;  // DOS error code of the last failed operation, 0 before any

// Runs a DOS file call; on failure records its error code: for a call that
// met a critical error, the error itself (a write-protected disk, say)
// rather than the handler's refusal.
// A call whose critical error DOS let only be ignored (not failed) returns
// as if done; it failed all the same.
bool FileCall(DosRegisters& registers) {
  registers = DosInterrupt(DOS, registers);
  const bool critical = registers.criticalError & CRITICAL_SEEN;
  if (registers.flags & CARRY_FLAG) {
    lastFileError = registers.eax & 0xFFFF;
    if (lastFileError == ERROR_FAILED_CRITICAL && critical)
      lastFileError = FIRST_CRITICAL_ERROR + (registers.criticalError & CRITICAL_CODE_MASK);
    return false;
  }
  if (critical) {
    lastFileError = FIRST_CRITICAL_ERROR + (registers.criticalError & CRITICAL_CODE_MASK);
    return false;
  }
  return true;
}

// Puts the name into the transfer buffer as DS:DX expects it.
DosRegisters NameCall(uint32_t eax, const char* name) {
  uint8_t* buffer = DosTransferBuffer();
  const uint32_t capacity = DosTransferSize();
  uint32_t length = 0;
  while (name && name[length] && length + 1 < capacity) {
    buffer[length] = static_cast<uint8_t>(name[length]);
    ++length;
  }
  buffer[length] = 0;
  DosRegisters registers = DosRegistersFor(eax);
  registers.edx = 0;
  return registers;
}

FileHandle Open(uint32_t eax, const char* name) {
  DosRegisters registers = NameCall(eax, name);
  registers.ecx = NORMAL_ATTRIBUTES;
  if (!FileCall(registers)) return NO_FILE;
  return static_cast<FileHandle>(registers.eax & 0xFFFF);
}

}  // namespace

FileHandle FileOpenRead(const char* name) { return Open(DOS_OPEN_READ, name); }

FileHandle FileOpenAppend(const char* name) {
  const FileHandle file = Open(DOS_OPEN_WRITE, name);
  if (file == NO_FILE) return NO_FILE;
  DosRegisters seek = DosRegistersFor(DOS_SEEK_FROM_END);
  seek.ebx = static_cast<uint32_t>(file);
  if (!FileCall(seek)) {
    FileClose(file);
    return NO_FILE;
  }
  return file;
}

FileHandle FileCreate(const char* name) { return Open(DOS_CREATE, name); }

int32_t FileRead(FileHandle file, uint8_t* buffer, int32_t size) {
  if (size < 0 || file < 0) {
    lastFileError = ERROR_INVALID_ARGUMENT;
    return -1;
  }
  const uint8_t* transfer = DosTransferBuffer();
  int32_t total = 0;
  while (total < size) {
    const uint32_t wanted = static_cast<uint32_t>(size - total) < DosTransferSize()
                                ? static_cast<uint32_t>(size - total)
                                : DosTransferSize();
    DosRegisters registers = DosRegistersFor(DOS_READ);
    registers.ebx = static_cast<uint32_t>(file);
    registers.ecx = wanted;
    registers.edx = 0;
    if (!FileCall(registers)) return -1;
    const uint32_t got = registers.eax & 0xFFFF;
    for (uint32_t i = 0; i < got; ++i) buffer[total + static_cast<int32_t>(i)] = transfer[i];
    total += static_cast<int32_t>(got);
    if (got < wanted) break;
  }
  return total;
}

bool FileWrite(FileHandle file, const void* data, int32_t size) {
  if (size < 0 || file < 0) {
    lastFileError = ERROR_INVALID_ARGUMENT;
    return false;
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint8_t* transfer = DosTransferBuffer();
  int32_t written = 0;
  while (written < size) {
    const uint32_t chunk = static_cast<uint32_t>(size - written) < DosTransferSize()
                               ? static_cast<uint32_t>(size - written)
                               : DosTransferSize();
    for (uint32_t i = 0; i < chunk; ++i) transfer[i] = bytes[written + static_cast<int32_t>(i)];
    DosRegisters registers = DosRegistersFor(DOS_WRITE);
    registers.ebx = static_cast<uint32_t>(file);
    registers.ecx = chunk;
    registers.edx = 0;
    if (!FileCall(registers)) return false;
    if ((registers.eax & 0xFFFF) != chunk) {
      lastFileError = ERROR_DISK_FULL;
      return false;
    }
    written += static_cast<int32_t>(chunk);
  }
  return true;
}

bool FileClose(FileHandle file) {
  DosRegisters registers = DosRegistersFor(DOS_CLOSE);
  registers.ebx = static_cast<uint32_t>(file);
  return FileCall(registers);
}

const char* FileErrorText() {
  switch (lastFileError) {
    case 0: return "No error";
    case 0x02: return "File not found";
    case 0x03: return "Path not found";
    case 0x04: return "Too many open files";
    case 0x05: return "File access denied";
    case 0x06: return "Invalid file handle";
    case 0x0F: return "Invalid drive number";
    case 0x13: return "Disk is write-protected";
    case 0x15: return "Drive not ready";
    case 0x17: return "Data error";
    case 0x1A: return "Unknown media type";
    case 0x1B: return "Sector not found";
    case 0x1D: return "Write fault";
    case 0x1E: return "Read fault";
    case 0x1F: return "General failure";
    case ERROR_DISK_FULL: return "Disk full";
    case ERROR_INVALID_ARGUMENT: return "Invalid argument";
    default: return "DOS error";
  }
}
