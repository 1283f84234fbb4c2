/*
 * Keeps a run's files in one private folder that is also the working directory, so listing,
 * clearing, reading and writing use bare relative names. EnterScratchFolder must come first:
 * before it, ClearScratchFolder would empty whatever directory the process started in. FuzzFail
 * aborts, which skips the exit handler that removes the folder.
 */
#include "fuzz_support.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* MEMORY_FOLDER = "/dev/shm";
constexpr const char* DISK_FOLDER = "/tmp";

std::string scratchFolder;  // absolute path of the folder EnterScratchFolder made

void RemoveScratchFolder() {
  // Clearing acts on the current directory, so go back to the scratch folder first; if that fails,
  // nothing is deleted.
  if (chdir(scratchFolder.c_str()) != 0) return;
  ClearScratchFolder();
  if (chdir("/") == 0) rmdir(scratchFolder.c_str());
}

}  // namespace

void EnterScratchFolder() {
  struct stat info;
  const char* base = stat(MEMORY_FOLDER, &info) == 0 && S_ISDIR(info.st_mode) ? MEMORY_FOLDER : DISK_FOLDER;
  std::string pattern = std::string(base) + "/kalto-fuzz-XXXXXX";
  // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr || chdir(name.data()) != 0) FuzzFail("no scratch folder");
  scratchFolder = name.data();
  // A normal end removes it; after a failure it stays, with the files the
  // failing run left.
  std::atexit(RemoveScratchFolder);
}

std::vector<std::string> ScratchFiles() {
  std::vector<std::string> names;
  DIR* folder = opendir(".");
  if (folder == nullptr) FuzzFail("the scratch folder cannot be read");
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

void ClearScratchFolder() {
  for (const std::string& name : ScratchFiles()) {
    // unlink fails on a directory; rmdir then removes it, but only if empty.
    if (unlink(name.c_str()) != 0 && rmdir(name.c_str()) != 0) FuzzFail("cannot remove " + name);
  }
}

std::string ReadWholeFile(const char* name) {
  std::string content;
  FILE* file = std::fopen(name, "rb");
  // A file that cannot be opened reads as empty.
  if (file == nullptr) return content;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  std::fclose(file);
  return content;
}

void WriteWholeFile(const char* name, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(name, "wb");
  // Buffered bytes may fail only at the closing flush, so fclose is checked too.
  if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
    FuzzFail(std::string("cannot write ") + name);
}

void FuzzFail(const std::string& what) {
  std::fprintf(stderr, "FUZZ FAILURE: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}
