#include "support/program_run.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "display/pointerkeys.h"
#include "engine/edition.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/headless.h"
#include "platform/random.h"

ScratchDirectory::ScratchDirectory() {
  char buffer[4096];
  // Taken before the chdir below; the destructor returns there.
  previous_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
  char pattern[] = "/tmp/kalto-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  path_ = made ? made : "/tmp";
  if (chdir(path_.c_str()) != 0) std::abort();
}

ScratchDirectory::~ScratchDirectory() {
  if (chdir(previous_.c_str()) != 0) std::abort();
  std::string command = "rm -rf '" + path_ + "'";
  // The prefix test keeps the fallback "/tmp" from being deleted when mkdtemp failed.
  if (path_.rfind("/tmp/kalto-test-", 0) == 0 && std::system(command.c_str()) != 0) std::abort();
}

std::string ScratchDirectory::read(const char* name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void PrepareHeadless(uint64_t seed) {
  HeadlessReset();
  ForgetPointerKeys();  // keys of a press that an earlier run left unread
  // The program seeds itself from the time of day at start-up; the virtual
  // clock makes that seed depend on the test's seed alone.
  HeadlessAdvanceClock(static_cast<uint32_t>(seed % 1000) * 10);
  SeedRandom(seed);
}

ProgramRun RunProgramHere() {
  ProgramRun run;
  try {
    RunProgram();
  } catch (const HeadlessRunEnded& ended) {
    // Set only when the run ends by this exception; a plain return from RunProgram leaves -1.
    run.exitCode = ended.exitCode;
  }
  run.standardOutput = HeadlessStdout();
  std::ifstream in(EDITION_GAME_LOG_NAME, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  run.gameLog = content.str();
  return run;
}
