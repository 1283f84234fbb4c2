// Runs kalto-uci (or another UCI program built with the tests) as a child
// process with pipes, for the tests: commands go to its standard input, its
// lines come back one by one with a timeout.
#pragma once
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class UciProcess {
 public:
  // Starts the program at `program`, kalto-uci built with the tests by default.
  explicit UciProcess(const char* program = KALTO_UCI_PROGRAM);
  ~UciProcess();  // closes its input and waits for it (killing it if it hangs)
  UciProcess(const UciProcess&) = delete;
  UciProcess& operator=(const UciProcess&) = delete;

  void send(const std::string& line);
  // Writes text to the program's input from a thread of its own, so that a
  // program that stops reading cannot block the test; join it after finish.
  std::thread sendInBackground(std::string text);
  // The next line, or false when none came within the timeout or the program ended.
  bool readLine(std::string& line, int timeoutMilliseconds);
  // Every line up to and including the first that starts with `prefix`;
  // empty when it did not come in time.
  std::vector<std::string> readUntil(const std::string& prefix, int timeoutMilliseconds);
  // Closes the program's input and returns its exit status (-1 if it had to be killed).
  int finish(int timeoutMilliseconds);

 private:
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
};

// How long a test waits for an answer: a hang detector, generous because the
// sanitizer build is slow.
constexpr int REPLY_TIMEOUT_MS = 120000;

// Both UCI programs where the tree builds the classic one, for the cases
// each must pass alike.
inline const std::vector<const char*> UCI_PROGRAMS = {
    KALTO_UCI_PROGRAM,
#ifdef KALTO_CLASSIC_UCI_PROGRAM
    KALTO_CLASSIC_UCI_PROGRAM,
#endif
};

inline bool startsWith(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

// The words of a line.
std::vector<std::string> wordsOf(const std::string& line);
// The value after `key` in an info line ("nodes" -> "1234"), or "".
std::string valueAfter(const std::string& line, const std::string& key);
