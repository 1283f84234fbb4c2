// The game log: exact file contents for the line rules, the log text of a
// move, failures that end the run, and nothing lost when the run is killed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/gamelog.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/headless.h"
#include "snapshot_support.h"
#include "support/program_run.h"

namespace {

using record_test::END_LINES;
using record_test::HEADER;

// One step of a scenario: what is logged.
struct Step {
  enum Kind { HEADER_BLOCK, WHITE, BLACK, TAKEBACK, LOAD, CLOSE } kind;
  const char* text = "";
};

struct LogCase {
  const char* name;
  std::vector<Step> steps;
  std::string expected;  // the whole file
};

class GameLogText : public record_test::GameInScratch {};

TEST_F(GameLogText, ScenariosGiveExactFileContents) {
  using S = Step;
  const std::string e4 = "  1.  e2-e4";
  const std::string e5 = "      e7-e5";
  const LogCase cases[] = {
      {"header block and end lines", {{S::HEADER_BLOCK}, {S::CLOSE}}, HEADER + END_LINES},
      {"White then Black on one line",
       {{S::HEADER_BLOCK}, {S::WHITE, "  1.  e2-e4"}, {S::BLACK, "      e7-e5"}, {S::CLOSE}},
       HEADER + e4 + e5 + "\n" + END_LINES},
      {"Black first after a set-up stands alone; White's next is numbered 2",
       {{S::HEADER_BLOCK}, {S::BLACK, "      e7-e5"}, {S::WHITE, "  2.  g1-f3"}, {S::BLACK, "     Nb8-c6"}},
       HEADER + e5 + "\n" + "  2.  g1-f3     Nb8-c6\n"},
      {"takeback note completes an open White line",
       {{S::HEADER_BLOCK}, {S::WHITE, "  1.  e2-e4"}, {S::TAKEBACK}, {S::WHITE, "  1.  d2-d4"}},
       HEADER + e4 + " \n OOPS!\n \n" + "  1.  d2-d4"},
      {"takeback after a full line has a blank line of its own",
       {{S::WHITE, "  1.  e2-e4"}, {S::BLACK, "      e7-e5"}, {S::TAKEBACK}},
       e4 + e5 + "\n \n OOPS!\n \n"},
      {"F1 twice with no moves: two headers in a row",
       {{S::HEADER_BLOCK}, {S::HEADER_BLOCK}}, HEADER + HEADER},
      {"a new game after White's move ends that line with the header's first blank",
       {{S::WHITE, "  1.  e2-e4"}, {S::HEADER_BLOCK}}, e4 + HEADER},
      {"load note after an open White line",
       {{S::WHITE, "  1.  e2-e4"}, {S::LOAD, "abc.k5g"}},
       e4 + " \nLoaded position abc.k5g\n \n"},
      {"load note of the bare extension", {{S::LOAD, ".k5g"}}, " \nLoaded position .k5g\n \n"},
      {"end lines after an open White line", {{S::WHITE, "  1.  e2-e4"}, {S::CLOSE}}, e4 + END_LINES},
      {"move 1000 widens White's field", {{S::WHITE, "1000.  e2-e4"}, {S::BLACK, "      e7-e5"}},
       "1000.  e2-e4      e7-e5\n"},
      {"two White texts in a row never share a line",
       {{S::WHITE, "  1.  e2-e4"}, {S::WHITE, "  2.  d2-d4"}, {S::BLACK, "      e7-e5"}},
       e4 + "\n" + "  2.  d2-d4      e7-e5\n"},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.name);
    CloseGameLog();
    unlink("games.txt");
    OpenGameLog();
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case S::HEADER_BLOCK: WriteGameHeader(); break;
        case S::WHITE: LogMove(step.text, true); break;
        case S::BLACK: LogMove(step.text, false); break;
        case S::TAKEBACK: LogTakeback(); break;
        case S::LOAD: LogLoad(step.text); break;
        case S::CLOSE: CloseGameLog(); break;
      }
    }
    EXPECT_EQ(Log(), c.expected);
  }
}

TEST_F(GameLogText, LogMoveShowsTheTextInThePanel) {
  LogMove("  1.  e2-e4", true);
  LogMove("      e7-e5", false);
  EXPECT_STREQ(messageLines[MESSAGE_LINES - 1].c_str(), "  1.  e2-e4");
  EXPECT_STREQ(messageLines[MESSAGE_LINES].c_str(), "      e7-e5");
}

TEST_F(GameLogText, AppendsToAnExistingLog) {
  CloseGameLog();
  WriteFile("games.txt", "earlier run\n");
  OpenGameLog();
  WriteGameHeader();
  EXPECT_EQ(Log(), "earlier run\n" + HEADER);
}

TEST(GameLogMoveText, ElevenCharactersFromTheMoveNumberPieceAndSquares) {
  struct Case {
    int32_t moveNumber;
    Move move;
    PieceCode piece;
    char mark;
    const char* expected;
  };
  const Case cases[] = {
      {1, {5, 2, 5, 4, 0}, PAWN, '-', "  1.  e2-e4"},
      {1, {5, 7, 5, 5, 0}, -PAWN, '-', "      e7-e5"},
      {2, {7, 1, 6, 3, 0}, KNIGHT, '-', "  2. Ng1-f3"},
      {2, {2, 8, 3, 6, 0}, -KNIGHT, '-', "     Nb8-c6"},
      {9, {6, 1, 2, 5, 0}, BISHOP, 'x', "  9. Bf1xb5"},
      {10, {5, 1, 7, 1, 0}, KING, '-', " 10. Ke1-g1"},   // castling as the king's move
      {10, {5, 8, 3, 8, 0}, -KING, '-', "     Ke8-c8"},
      {37, {4, 1, 4, 8, 0}, QUEEN, 'x', " 37. Qd1xd8"},
      {40, {1, 8, 1, 1, 0}, -ROOK, 'x', "     Ra8xa1"},
      {41, {5, 5, 4, 6, 0}, PAWN, 'x', " 41.  e5xd6"},    // en passant
      {42, {8, 7, 8, 8, 0}, PAWN, '-', " 42.  h7-h8"},    // promotion: the plain pawn move
      {999, {1, 1, 8, 8, 0}, BISHOP, '-', "999. Ba1-h8"},
      {1000, {5, 2, 5, 4, 0}, PAWN, '-', "1000.  e2-e4"},
      {1000, {5, 7, 5, 5, 0}, -PAWN, '-', "      e7-e5"},
      {123456, {1, 2, 1, 3, 0}, PAWN, '-', "123456.  a2-a3"},
  };
  for (const Case& c : cases) {
    moveNumber = c.moveNumber;
    EXPECT_STREQ(LogText(c.move, c.piece, c.mark).c_str(), c.expected) << "move " << c.moveNumber;
  }
}

// A failed open or write ends the run with a report on standard error. A
// name that is no regular file (a directory, a FIFO that would block the
// opening, a device) is refused at the opening; a write beyond the file size
// limit fails and is reported like a full disk.
TEST(GameLogFailure, EndsTheRunWithAnErrorReport) {
  enum class Log { DIRECTORY, FIFO, DEVICE, SIZE_LIMIT };
  struct Case {
    const char* name;
    Log log;
    const char* reportPart;
  };
  const Case cases[] = {
      {"games.txt is a directory", Log::DIRECTORY, "cannot open or create the game log games.txt"},
      {"games.txt is a FIFO", Log::FIFO, "cannot open or create the game log games.txt: Not a regular file"},
      {"games.txt is a device", Log::DEVICE, "cannot open or create the game log games.txt: Not a regular file"},
      {"a write to games.txt goes beyond the file size limit", Log::SIZE_LIMIT,
       "cannot write to the game log games.txt: File too large"},
  };
  constexpr rlim_t SIZE_LIMIT_BYTES = 8;  // less than the header's first lines
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    int made = 0;
    if (c.log == Log::DIRECTORY) made = mkdir("games.txt", 0755);
    if (c.log == Log::FIFO) made = mkfifo("games.txt", 0600);
    if (c.log == Log::DEVICE) made = symlink("/dev/full", "games.txt");
    ASSERT_EQ(made, 0);
    // In a child of its own: the size limit stays there, and a FIFO opened
    // the blocking way would hang it rather than the tests.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(60);  // a hang ends the child, and the case fails
      HeadlessReset();
      if (c.log == Log::SIZE_LIMIT) {
        signal(SIGXFSZ, SIG_IGN);  // as the program does: the write fails instead
        const rlimit limit{SIZE_LIMIT_BYTES, SIZE_LIMIT_BYTES};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      int exitCode = -1;
      try {
        OpenGameLog();
        WriteGameHeader();
      } catch (const HeadlessRunEnded& ended) {
        exitCode = ended.exitCode;
      }
      const bool reported = std::string(HeadlessStderr()).find(c.reportPart) != std::string::npos;
      _exit(exitCode == IO_ERROR_EXIT_CODE && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
}

// Two programs started together in an empty folder: the first creates the
// log, the second (which found it missing too) writes its header there as
// well. Every line of each lands at the end; none is written over.
TEST(GameLogSharing, ASecondProgramsLinesAreNeverWrittenOver) {
  ScratchDirectory scratch;
  HeadlessReset();
  OpenGameLog();
  WriteGameHeader();
  const int second = open("games.txt", O_WRONLY | O_CREAT | O_APPEND, 0644);
  ASSERT_GE(second, 0);
  const std::string secondHeader = "[Round \"?\"] of the second program\n";
  ASSERT_EQ(write(second, secondHeader.data(), secondHeader.size()), static_cast<ssize_t>(secondHeader.size()));
  LogMove("  1.  e2-e4", true);
  CloseGameLog();
  const std::string secondEnd = "End of the second program\n";
  ASSERT_EQ(write(second, secondEnd.data(), secondEnd.size()), static_cast<ssize_t>(secondEnd.size()));
  close(second);
  EXPECT_EQ(scratch.read("games.txt"), HEADER + secondHeader + "  1.  e2-e4" + END_LINES + secondEnd);
}

// Killed without warning after some moves, the run leaves every one of them
// in the file.
TEST(GameLogDurability, SigkillKeepsEveryLoggedMove) {
  ScratchDirectory scratch;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OpenGameLog();
    WriteGameHeader();
    LogMove("  1.  e2-e4", true);
    LogMove("      e7-e5", false);
    LogMove("  2. Ng1-f3", true);
    kill(getpid(), SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(scratch.read("games.txt"), HEADER + "  1.  e2-e4      e7-e5\n  2. Ng1-f3");
}

// The whole program killed while it runs: after two moves of each side F8
// sets the computer analysing until a key that the virtual clock never
// reaches, and the test kills the run once both move lines are in the log.
constexpr uint32_t KEYS_AFTER_FIRST_REPLY_MS = 60000;  // well beyond 5 seconds of thinking
constexpr uint32_t KEYS_AFTER_SECOND_REPLY_MS = 120000;
constexpr uint32_t NEVER_MS = 0xFFFFFFFFu;               // beyond any analysis the test waits for
constexpr int F8_SCAN_CODE = 66;

TEST(GameLogDurability, SigkillOfTheRunningProgramKeepsEveryLoggedMove) {
  ScratchDirectory scratch;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrepareHeadless();
    // Enter opens the entry on a1; e2 to e4, then from e4 over to d2 and d4.
    // Each group comes only after the computer's reply: a search would
    // take keys typed while it thinks.
    HeadlessPushKeys("\rMMMMH\rHH\r");
    HeadlessHoldKeysFor(KEYS_AFTER_FIRST_REPLY_MS);
    HeadlessPushKeys("\rKPP\rHH\r");
    HeadlessHoldKeysFor(KEYS_AFTER_SECOND_REPLY_MS);
    HeadlessPushExtended(F8_SCAN_CODE);
    HeadlessHoldKeysFor(NEVER_MS);
    HeadlessPushKey(27);
    RunProgramHere();
    _exit(0);  // not reached: the program analyses until it is killed
  }
  // Both move lines are in the log once it is as long as the header and them.
  const size_t expectedSize = HEADER.size() + 46;  // two full lines of 22 characters
  int status = 0;
  bool logged = false;
  for (int tries = 0; tries < 6000 && !logged; ++tries) {
    struct stat log;
    logged = stat("games.txt", &log) == 0 && static_cast<size_t>(log.st_size) >= expectedSize;
    if (!logged) {
      ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended before its second reply:\n"
                                                      << scratch.read("games.txt");
      usleep(10000);
    }
  }
  kill(child, SIGKILL);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(logged) << "the moves never reached the log:\n" << scratch.read("games.txt");
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string log = scratch.read("games.txt");
  ASSERT_EQ(log.substr(0, HEADER.size()), HEADER);
  const std::string moves = log.substr(HEADER.size());
  ASSERT_EQ(moves.size(), 46u) << moves;
  EXPECT_EQ(moves.substr(0, 16), "  1.  e2-e4     ") << moves;
  EXPECT_EQ(moves[22], '\n');
  EXPECT_EQ(moves.substr(23, 16), "  2.  d2-d4     ") << moves;
  EXPECT_EQ(moves[45], '\n');
}

// The whole program: F1 twice right after start-up gives three headers in a
// row (the first game's and one for each F1), then the end lines.
TEST(GameLogProgram, NewGameTwiceWritesHeadersOnly) {
  ScratchDirectory scratch;
  PrepareHeadless();
  HeadlessPushKeys(";;");
  HeadlessPushKey(27);
  ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.gameLog, HEADER + HEADER + HEADER + END_LINES);
}

}  // namespace
