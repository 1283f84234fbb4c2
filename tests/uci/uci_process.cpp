/*
 * Connects a test to a child program through two pipes, one feeding its standard input and one
 * carrying back its standard output. Bytes read gather in a buffer that outlives each call;
 * readLine cuts lines from it, and readUntil repeats readLine under a single deadline. Closing the
 * input comes first when ending the child, then waiting, then killing. The free functions split a
 * returned line into words.
 */
#include "uci_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

UciProcess::UciProcess(const char* program) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // On success execl does not return, so status 127 means the program could not be started;
    // _exit skips the exit handlers and stream buffers copied from the parent.
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent drops the child's ends; while it held out[1] open, reading would never reach end of
  // file after the child ended.
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  // Writing to a program that has ended then fails with an error instead of killing the test
  // process.
  signal(SIGPIPE, SIG_IGN);
}

UciProcess::~UciProcess() {
  if (pid_ > 0) finish(5000);
  if (fromChild_ >= 0) close(fromChild_);
}

void UciProcess::send(const std::string& line) {
  if (toChild_ < 0) return;
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(toChild_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::thread UciProcess::sendInBackground(std::string text) {
  // The thread owns a duplicate, so finish can close toChild_ meanwhile; the program sees end of
  // input only once both are closed.
  const int descriptor = toChild_ >= 0 ? dup(toChild_) : -1;
  return std::thread([descriptor, text = std::move(text)] {
    if (descriptor < 0) return;
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(descriptor, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // the program ended
      done += static_cast<size_t>(n);
    }
    close(descriptor);
  });
}

bool UciProcess::readLine(std::string& line, int timeoutMilliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  for (;;) {
    // Buffered lines are served before the clock is checked, so even a timeout of 0 returns one
    // already received.
    const size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || fromChild_ < 0) return false;
    pollfd request{fromChild_, POLLIN, 0};
    const int ready = poll(&request, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(fromChild_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

std::vector<std::string> UciProcess::readUntil(const std::string& prefix, int timeoutMilliseconds) {
  std::vector<std::string> lines;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  std::string line;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!readLine(line, static_cast<int>(left.count() > 0 ? left.count() : 0))) return {};
    lines.push_back(line);
    if (line.compare(0, prefix.size(), prefix) == 0) return lines;
  }
}

int UciProcess::finish(int timeoutMilliseconds) {
  if (toChild_ >= 0) {
    close(toChild_);
    toChild_ = -1;
  }
  if (pid_ <= 0) return -1;
  int status = 0;
  // Checks every 10 ms, so 5000 allows about 500 tries before the kill.
  for (int waited = 0; waited < timeoutMilliseconds; waited += 10) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return -1;
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

std::string valueAfter(const std::string& line, const std::string& key) {
  const std::vector<std::string> words = wordsOf(line);
  // The first match wins: in "score cp 31", "score" gives "cp" and "cp" gives "31". A key that is
  // the last word gives "".
  for (size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == key) return words[i + 1];
  return "";
}
