// Runs a fuzz target once on each file named on the command line (or found
// in a folder named there), without the fuzzer: the seed corpus and the kept
// findings become ordinary tests in every build, gcc and i386 included.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void collect(const std::string& path, std::vector<std::string>& files) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return;
  if (!S_ISDIR(info.st_mode)) {
    files.push_back(path);
    return;
  }
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && name != "README.md") collect(path + "/" + name, files);
  }
  closedir(folder);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    if (!path.empty() && path[0] != '/') {
      // Paths are taken before the target moves into its scratch folder.
      char here[4096];
      if (getcwd(here, sizeof here) != nullptr) path = std::string(here) + "/" + path;
    }
    collect(path, files);
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "replay: no input files\n");
    return 2;
  }
  std::vector<std::vector<uint8_t>> inputs;
  for (const std::string& file : files) {
    const std::string content = ReadWholeFile(file.c_str());
    inputs.emplace_back(content.begin(), content.end());
  }
  LLVMFuzzerInitialize(&argc, &argv);
  for (size_t i = 0; i < inputs.size(); ++i) {
    std::fprintf(stderr, "replay: %s\n", files[i].c_str());
    LLVMFuzzerTestOneInput(inputs[i].data(), inputs[i].size());
  }
  std::fprintf(stderr, "replay: %zu inputs passed\n", inputs.size());
  return 0;
}
