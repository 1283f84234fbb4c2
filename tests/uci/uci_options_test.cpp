// The option tables of both UCI programs: what "uci" offers, and each form
// of "setoption", accepted without a word or refused with one info string.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uci_process.h"

namespace {

struct Program {
  const char* path;
  std::vector<std::string> options;  // the lines "uci" gives between the ids and uciok
};

const std::vector<Program> PROGRAMS = {
    {KALTO_UCI_PROGRAM,
     {"option name Randomness type spin default 4 min 0 max 4", "option name Ponder type check default false",
      "option name MultiPV type spin default 1 min 1 max 200"}},
#ifdef KALTO_CLASSIC_UCI_PROGRAM
    {KALTO_CLASSIC_UCI_PROGRAM,
     {"option name Randomness type spin default 1 min 0 max 1", "option name Ponder type check default false",
      "option name Threads type spin default 1 min 1 max 64"}},
#endif
};

// The lines a command gives before the readyok that follows it.
std::vector<std::string> answerTo(UciProcess& uci, const std::string& command) {
  uci.send(command);
  uci.send("isready");
  std::vector<std::string> lines = uci.readUntil("readyok", REPLY_TIMEOUT_MS);
  if (lines.empty()) return {"(no answer)"};
  lines.pop_back();
  return lines;
}

TEST(UciOptions, UciListsTheTable) {
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.path);
    UciProcess uci(program.path);
    uci.send("uci");
    std::vector<std::string> lines = uci.readUntil("uciok", REPLY_TIMEOUT_MS);
    ASSERT_GE(lines.size(), 3u);
    const std::vector<std::string> options(lines.begin() + 2, lines.end() - 1);
    EXPECT_EQ(options, program.options);
  }
}

// Forms both programs read alike; an empty answer is an accepted value.
TEST(UciOptions, SetoptionFormsAndRefusals) {
  const struct {
    const char* command;
    const char* answer;  // "" for accepted
  } cases[] = {
      {"setoption name Randomness value 0", ""},
      {"setoption name randomness value 1", ""},  // names ignore case
      {"setoption name RANDOMNESS value 1", ""},
      {"setoption name Ponder value true", ""},
      {"setoption name ponder value FALSE", ""},  // so do check values
      {"setoption name Ponder value yes", "info string Ponder needs the value true or false"},
      {"setoption name Ponder value 1", "info string Ponder needs the value true or false"},
      {"setoption name Ponder", "info string Ponder needs the value true or false"},
      {"setoption name Randomness value -1", "info string Randomness needs a value from 0 to @"},
      {"setoption name Randomness value x", "info string Randomness needs a value from 0 to @"},
      {"setoption name Randomness value 1 2", "info string Randomness needs a value from 0 to @"},
      {"setoption name Randomness value", "info string Randomness needs a value from 0 to @"},
      {"setoption name Randomness value 99999999999999999999", "info string Randomness needs a value from 0 to @"},
      {"setoption name Hash value 16", "info string unknown option: Hash"},
      {"setoption name Clear Hash", "info string unknown option: Clear Hash"},
      {"setoption name Random ness value 1", "info string unknown option: Random ness"},
      {"setoption value 1", "info string setoption needs: name <name> value <value>"},
      {"setoption", "info string setoption needs: name <name> value <value>"},
  };
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.path);
    const std::string most = program.options[0].substr(program.options[0].rfind(' ') + 1);
    UciProcess uci(program.path);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.command);
      std::string expected = c.answer;
      if (expected.find('@') != std::string::npos) expected.replace(expected.find('@'), 1, most);
      const std::vector<std::string> answer = answerTo(uci, c.command);
      if (expected.empty()) {
        EXPECT_TRUE(answer.empty()) << answer.front();
      } else {
        ASSERT_EQ(answer.size(), 1u) << answer.back();
        EXPECT_EQ(answer[0], expected);
      }
    }
    // The largest value of the range is taken, one beyond it is not.
    EXPECT_TRUE(answerTo(uci, "setoption name Randomness value " + most).empty());
    EXPECT_EQ(answerTo(uci, "setoption name Randomness value " + std::to_string(std::stoi(most) + 1)).size(), 1u);
  }
}

}  // namespace
