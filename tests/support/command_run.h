// Runs a shell command line from a test and keeps what it left: its exit
// code, standard output and standard error.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

struct ToolRun {
  int exitCode = -1;  // the command's exit code, -1 when it did not exit normally or could not start
  std::string standardOutput;
  std::string standardError;
};

// Standard error goes through a file of this test process, as ctest runs
// tests side by side.
inline ToolRun RunCommand(const std::string& command) {
  const std::string errorFile = "/tmp/kalto-test-command." + std::to_string(getpid()) + ".err";
  ToolRun run;
  FILE* pipe = popen((command + " 2>" + errorFile).c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.standardOutput.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* error = fopen(errorFile.c_str(), "rb")) {
    while ((n = fread(buffer, 1, sizeof buffer, error)) > 0) run.standardError.append(buffer, n);
    fclose(error);
  }
  std::remove(errorFile.c_str());
  return run;
}
