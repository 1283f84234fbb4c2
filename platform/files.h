// File services of the platform layer. Every write goes straight to the
// operating system, so a program killed at any moment keeps what it wrote.
#pragma once
#include <cstdint>

using FileHandle = int32_t;
constexpr FileHandle NO_FILE = -1;
// Open from the start of every process: the command-line tools read and
// write through these.
constexpr FileHandle STANDARD_INPUT = 0;
constexpr FileHandle STANDARD_OUTPUT = 1;
constexpr FileHandle STANDARD_ERROR = 2;

// The openings take regular files only, and never wait: a FIFO, a device or
// a directory is refused (NO_FILE, FileErrorText "Not a regular file").
FileHandle FileOpenRead(const char* name);     // NO_FILE when it cannot be opened
FileHandle FileOpenAppend(const char* name);   // NO_FILE when it does not exist or cannot be opened
FileHandle FileCreate(const char* name);       // created, or emptied if it exists
// Opened for appending and created empty when missing, but never emptied:
// two programs creating the same file both append to one file.
FileHandle FileCreateAppend(const char* name);
// Reads up to size bytes; returns the count read, -1 on error.
int32_t FileRead(FileHandle file, uint8_t* buffer, int32_t size);
bool FileWrite(FileHandle file, const void* data, int32_t size);  // all bytes or false
bool FileClose(FileHandle file);
// Replaces the whole content of the file with size bytes: they go to a new
// file in the same folder, which then takes the name in one step, so a
// program killed at any moment leaves either the old content or the new.
// False (old content kept) when the file exists but may not be written, or
// the new file cannot be written or renamed.
bool FileReplace(const char* name, const void* data, int32_t size);
// Text of the last failed file operation, for error reports.
const char* FileErrorText();
