// The perft command-line tool: its output, and the refusal of malformed
// arguments with a message on standard error and exit code 2.
#include <gtest/gtest.h>

#include <string>

#include "support/command_run.h"

namespace {

// Runs the tool built beside the tests with the given (shell-quoted) arguments.
ToolRun runPerft(const std::string& arguments) {
  return RunCommand(std::string(KALTO_BINARY_DIR) + "/tools/perft " + arguments);
}

TEST(PerftTool, CountsAndDivides) {
  struct Case {
    const char* arguments;
    const char* output;
  };
  const Case cases[] = {
      {"3", "8902\n"},
      {"0", "1\n"},
      {"3 startpos", "8902\n"},
      {"2 '8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -'", "191\n"},
      {"2 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", "191\n"},  // fields as separate arguments
      {"--divide 1 '4k3/1P6/8/8/8/8/8/4K3 w - - 0 1'",
       "b7b8q: 1\nb7b8r: 1\nb7b8b: 1\nb7b8n: 1\ne1f2: 1\ne1d2: 1\ne1f1: 1\ne1e2: 1\ne1d1: 1\ntotal: 9\n"},
      {"--divide 2 '7k/8/8/8/8/8/8/K6R b - - 0 1'", "h8g7: 16\nh8g8: 16\ntotal: 32\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = runPerft(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.arguments << ": " << run.standardError;
    EXPECT_EQ(run.standardOutput, c.output) << c.arguments;
  }
}

TEST(PerftTool, MalformedArgumentsExitWithCodeTwo) {
  struct Case {
    const char* arguments;
    const char* message;  // part of the text on standard error
  };
  const Case cases[] = {
      {"", "the depth is missing"},
      {"--divide", "the depth is missing"},
      {"x", "the depth must be a number"},
      {"-1", "the depth must be a number"},
      {"41", "the depth must be a number"},
      {"3x", "the depth must be a number"},
      {"2 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1'", "invalid FEN"},
      {"2 '4k3/8/8/8/8/8/8/4K3 w KQkq e4'", "en-passant"},
      {"2 nonsense", "invalid FEN"},
  };
  for (const Case& c : cases) {
    const ToolRun run = runPerft(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_EQ(run.standardOutput, "") << c.arguments;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << c.arguments << ": " << run.standardError;
    EXPECT_NE(run.standardError.find("usage: perft"), std::string::npos) << c.arguments;
  }
}

}  // namespace
