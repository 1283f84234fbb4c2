// Shared by the fuzz targets and their replay driver: a private scratch
// folder for the files a run leaves, and failure reports that stop the run
// the way a crash does, so that the fuzzer keeps the input.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Creates a private folder (in /dev/shm when it exists, so that Save's
// flush to the disk costs nothing) and makes it the working directory.
// Called once per process.
void EnterScratchFolder();
// Removes every file in the working directory.
void ClearScratchFolder();
// The names of the files in the working directory, sorted.
std::vector<std::string> ScratchFiles();
std::string ReadWholeFile(const char* name);
void WriteWholeFile(const char* name, const uint8_t* data, size_t size);
// Reports the broken promise on standard error and aborts.
[[noreturn]] void FuzzFail(const std::string& what);
