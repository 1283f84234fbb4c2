// kalto-pgn on log fixtures: damaged lines and moves that do not fit, the
// classic edition's CR LF log, takebacks and promotions that the log
// writes without saying what they undid or became.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/record.h"
#include "pgn_support.h"
#include "support/program_run.h"

namespace {

using namespace pgn_test;

// A game as the program logs it (lines 11..15 of a log that starts with it).
const std::string GOOD_MOVES =
    "  1.  e2-e4      c7-c5\n"
    "  2.  a2-a3     Ng8-f6\n"
    "  3. Ng1-f3     Nf6xe4\n"
    "  4. Bf1-c4      d7-d5\n"
    "  5. Ke1-g1      d5xc4\n";
const std::string GOOD_PGN = PgnGame("1. e4 c5 2. a3 Nf6 3. Nf3 Nxe4 4. Bc4 d5 5. O-O dxc4", "*");

// One damaged line, or a move that does not fit, in the second of three
// games: it is reported with its line number, that game alone is skipped,
// and the exit code says so.
TEST(DamagedLogs, TheOtherGamesAreStillConverted) {
  struct Case {
    const char* name;
    std::string secondGame;  // its lines after the header, which ends on line 25
    int line;                // the line the report names
    const char* report;      // what it says
  };
  const Case cases[] = {
      {"truncated move line", "  1.  e2-e4      e7-e5\n  2. Ng1-f\n", 27, "a damaged move line: \"  2. Ng1-f\""},
      {"garbage line", "  1.  e2-e4      e7-e5\nxyzzy\n", 27, "not a header, move, note or end line: \"xyzzy\""},
      {"control characters", "  1.  e2-e4      e7-e5\n\x01\x02\n", 27, "not printable"},
      {"overlong line", "  1.  e2-e4      e7-e5\n" + std::string(300, ' ') + "x\n", 27, "far longer"},
      {"damaged tag line", "[Event \"?\"\n  1.  e2-e4      e7-e5\n", 26, "a damaged tag line"},
      {"illegal move", "  1.  e2-e4      e7-e5\n  2. Ng1-g3     Nb8-c6\n", 27,
       "Ng1-g3 is not a legal move here (if the game began from a set-up position"},
      {"wrong piece letter", "  1.  e2-e4      e7-e5\n  2. Bg1-f3     Nb8-c6\n", 27,
       "Bg1-f3: the piece on that square is a knight"},
      {"capture mark on a quiet move", "  1.  e2-e4      e7xe5\n", 26, "e7xe5: the move captures nothing"},
      {"capture without its mark", "  1.  e2-e4      d7-d5\n  2.  e4-d5\n", 27, "e4-d5: the move captures"},
      {"move number out of order", "  1.  e2-e4      e7-e5\n  3. Ng1-f3\n", 27, "move number 3 where 2 comes next"},
      {"set-up game with Black to move", "     Ng8-f6\n  2.  e2-e4\n", 26,
       "the game's first line holds only Black's move: it began from a set-up position"},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    const std::string log = HEADER + GOOD_MOVES + HEADER + c.secondGame + HEADER + GOOD_MOVES + END_LINES;
    const ToolRun run = ConvertText(log);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.standardOutput, GOOD_PGN + GOOD_PGN) << c.name;
    const std::string where = "games.txt:" + std::to_string(c.line) + ": ";
    EXPECT_NE(run.standardError.find(where), std::string::npos) << c.name << ":\n" << run.standardError;
    EXPECT_NE(run.standardError.find(c.report), std::string::npos) << c.name << ":\n" << run.standardError;
    EXPECT_NE(run.standardError.find("kalto-pgn: 2 games converted, 1 skipped"), std::string::npos)
        << c.name << ":\n" << run.standardError;
  }
}

// A log whose last record was cut off (the disk filled, or the run was
// killed while writing): the game is converted up to the damage, which is
// reported, and the exit code says so. A damaged line with anything but
// blank lines after it is no cut-off end: its game is skipped.
TEST(DamagedLogs, ACutOffLastRecordCostsOnlyThatRecord) {
  struct Case {
    const char* name;
    std::string lastGame;  // its lines after the header, which ends on line 25
    std::string pgn;       // kalto-pgn's output for it, "" when it is skipped
    const char* report;    // on standard error
  };
  const std::string cut = "  1.  e2-e4      e7-e5\n  2.  d";
  const Case cases[] = {
      {"cut in White's move, no line end", cut, PgnGame("1. e4 e5", "*"),
       "games.txt:27: the game of line 18 is converted up to its damaged last line"},
      {"cut in Black's move", "  1.  e2-e4      e7-e5\n  2. Ng1-f3     Nb", PgnGame("1. e4 e5", "*"),
       "games.txt:27: the game of line 18 is converted up to its damaged last line"},
      {"cut line ended, blank lines after it", cut + "\n \n \n", PgnGame("1. e4 e5", "*"),
       "games.txt:27: the game of line 18 is converted up to its damaged last line"},
      {"after a takeback note, which still undoes the move and the reply",
       "  1.  e2-e4      e7-e5\n  2. Ng1-f3     Nb8-c6\n \n OOPS!\n \n  2.  d2-d", PgnGame("1. e4 e5", "*"),
       "games.txt:31: the game of line 18 is converted up to its damaged last line"},
      {"a move after the damage", cut + "\n  3. Ng1-f3\n", "", "games.txt:18: game skipped: a damaged line stands in it"},
      {"end lines after the damage", cut + "\n" + END_LINES, "", "games.txt:18: game skipped: a damaged line stands in it"},
      {"two damaged lines", cut + "\nxyzzy", "", "games.txt:18: game skipped: a damaged line stands in it"},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    const ToolRun run = ConvertText(HEADER + GOOD_MOVES + HEADER + c.lastGame);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.standardOutput, GOOD_PGN + c.pgn) << c.name;
    EXPECT_NE(run.standardError.find(c.report), std::string::npos) << c.name << ":\n" << run.standardError;
  }
}

// A game longer than the tool holds is dropped, said so, and the exit code
// tells it; the games around it are converted.
TEST(DamagedLogs, AGameTooLongToConvertIsReportedWithExitCodeOne) {
  std::string knights;  // 4,100 lines of two moves: more than the tool holds
  for (int move = 1; move <= 4100; ++move) {
    char line[32];
    std::snprintf(line, sizeof line, "%3d. %s     %s\n", move, move % 2 ? "Ng1-f3" : "Nf3-g1",
                  move % 2 ? "Ng8-f6" : "Nf6-g8");
    knights += line;
  }
  ScratchDirectory scratch;
  const ToolRun run = ConvertText(HEADER + GOOD_MOVES + HEADER + knights + HEADER + GOOD_MOVES + END_LINES);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.standardOutput, GOOD_PGN + GOOD_PGN);
  EXPECT_NE(run.standardError.find("the game is too long to convert"), std::string::npos) << run.standardError;
  EXPECT_NE(run.standardError.find("kalto-pgn: 2 games converted, 1 skipped"), std::string::npos) << run.standardError;
}

// The same game in the layouts the two editions and an interrupted run
// leave: the same PGN, with exit code 0 and nothing on standard error.
TEST(LogLayouts, EveryLayoutOfTheSameGameGivesTheSamePgn) {
  auto crlf = [](std::string text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  auto cr = [](std::string text) {
    for (char& c : text) c = c == '\n' ? '\r' : c;
    return text;
  };
  struct Case {
    const char* name;
    std::string log;
  };
  const Case cases[] = {
      {"games.txt", HEADER + GOOD_MOVES + END_LINES},
      {"weplayed.txt, CR LF", crlf(HEADER + GOOD_MOVES + " \n \nEnd of games. Thanks for playing!\n")},
      {"CR line ends only", cr(HEADER + GOOD_MOVES + END_LINES)},
      {"CR, LF and CR LF mixed", crlf(HEADER) + cr(GOOD_MOVES) + END_LINES},
      {"two runs appended", HEADER + GOOD_MOVES + END_LINES + HEADER + END_LINES},
      {"killed run: no end lines", HEADER + GOOD_MOVES},
      {"F1 before the game: empty header", HEADER + HEADER + GOOD_MOVES + END_LINES},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    const ToolRun run = ConvertText(c.log, "weplayed.txt");
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.standardError;
    EXPECT_EQ(run.standardError, "") << c.name;
    EXPECT_EQ(run.standardOutput, GOOD_PGN) << c.name;
  }
  // A run killed after White's move leaves it without a line end.
  ScratchDirectory scratch;
  const ToolRun run = ConvertText(HEADER + "  1.  e2-e4      e7-e5\n  2. Ng1-f3");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, PgnGame("1. e4 e5 2. Nf3", "*"));
}

// What a takeback undid is told by the next move's number and side; with
// nothing after it, the user's move and the reply.
TEST(Takebacks, TheNextMoveTellsWhereTheGameWentOn) {
  const std::string OOPS = " \n OOPS!\n \n";
  struct Case {
    const char* name;
    std::string moves;
    const char* movetext;
    const char* result;
  };
  const Case cases[] = {
      {"user White: move and reply undone", "  1.  e2-e4      e7-e5\n" + OOPS + "  1.  d2-d4      d7-d5\n",
       "1. d4 d5", "*"},
      {"analysis: White's move alone undone", "  1.  e2-e4      e7-e5\n  2. Ng1-f3" + OOPS + "  2.  d2-d4\n",
       "1. e4 e5 2. d4", "*"},
      {"user Black: back to Black's move", "  1.  e2-e4      e7-e5\n  2. Ng1-f3" + OOPS +
       "      c7-c5\n  2. Ng1-f3     Nb8-c6\n", "1. e4 c5 2. Nf3 Nc6", "*"},
      {"two notes in a row undo once", "  1.  e2-e4      e7-e5\n  2. Ng1-f3     Nb8-c6\n" + OOPS + OOPS +
       "  2. Bf1-c4\n", "1. e4 e5 2. Bc4", "*"},
      {"further back than one move", "  1.  e2-e4      e7-e5\n  2. Ng1-f3     Nb8-c6\n  3. Bf1-b5" + OOPS +
       "  2.  d2-d4\n", "1. e4 e5 2. d4", "*"},
      {"nothing after it: move and reply", "  1.  e2-e4      e7-e5\n  2. Ng1-f3     Nb8-c6\n" + OOPS,
       "1. e4 e5", "*"},
      {"nothing after a mate: the user's move and the mate", "  1.  f2-f3      e7-e5\n  2.  g2-g4     Qd8-h4\n" + OOPS,
       "1. f3 e5", "*"},
      {"mate after a takeback", "  1.  f2-f3      e7-e6\n" + OOPS + "  1.  f2-f3      e7-e5\n  2.  g2-g4     Qd8-h4\n",
       "1. f3 e5 2. g4 Qh4#", "0-1"},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    const ToolRun run = ConvertText(HEADER + c.moves + END_LINES);
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.standardError;
    EXPECT_EQ(run.standardOutput, PgnGame(c.movetext, c.result)) << c.name;
  }
  // A move that continues no position of the game is an error.
  ScratchDirectory scratch;
  const ToolRun run = ConvertText(HEADER + "  1.  e2-e4      e7-e5\n" + OOPS + "  5.  d2-d4\n" + END_LINES);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.standardError.find("games.txt:13: the move after this takeback continues no earlier position"),
            std::string::npos)
      << run.standardError;
}

// A position record as the program saves it.
std::string Record(const std::vector<std::pair<const char*, PieceCode>>& pieces, bool whiteToMove, int moveNumber) {
  std::string record(RECORD_SIZE, '\0');
  for (const auto& [square, piece] : pieces)
    record[squareIndex(square[0] - 'a' + 1, square[1] - '0')] = static_cast<char>(piece);
  for (int i = 0; i < 4; ++i) record[RECORD_MOVE_NUMBER + i] = static_cast<char>(moveNumber >> (8 * i));
  record[RECORD_EN_PASSANT] = static_cast<char>(NO_EN_PASSANT);
  record[RECORD_WHITE_TO_MOVE] = whiteToMove ? 1 : 0;
  for (int flag = 0; flag < 6; ++flag) record[RECORD_CASTLING_FLAGS + flag] = 1;
  return record;
}

// The log writes a promotion as the plain pawn move: the piece becomes a
// queen unless a later move of it names another kind, or only another kind
// lets the game go on.
TEST(Promotions, ThePieceIsToldByWhatFollows) {
  const std::string start = Record({{"e1", KING}, {"b7", PAWN}, {"h2", -PAWN}, {"d8", -KING}}, true, 30);
  struct Case {
    const char* name;
    std::string moves;
    const char* movetext;
  };
  const Case cases[] = {
      {"nothing tells: a queen", " 31.  b7-b8     Kd8-d7\n", "31. b8=Q+ Kd7"},
      {"the piece moves later", " 31.  b7-b8     Kd8-e7\n 32. Nb8-c6\n", "31. b8=N Ke7 32. Nc6+"},
      {"a queen or rook would give check", " 31.  b7-b8      h2-h1\n", "31. b8=B h1=Q+"},
      {"Black promotes too", " 31.  b7-b8      h2-h1\n 32. Ke1-e2     Nh1-g3\n", "31. b8=B h1=N 32. Ke2 Ng3+"},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    WriteWhole("promote.k5g", start);
    const ToolRun run = ConvertText(HEADER + "Loaded position promote.k5g\n \n" + c.moves + END_LINES);
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.standardError;
    EXPECT_EQ(run.standardOutput, PgnGame(c.movetext, "*", "3k4/1P6/8/8/8/8/7p/4K3 w - - 0 31")) << c.name;
    std::vector<std::string> moves;
    EXPECT_TRUE(ReadByPgnExtract(run.standardOutput, 1, moves)) << c.name;
  }
}

// From move 1000 on White's number field widens; the PGN numbers go on.
TEST(LogLayouts, MoveNumbersFromAThousandOn) {
  ScratchDirectory scratch;
  WriteWhole("late.k5g", Record({{"e1", KING}, {"e8", -KING}, {"a2", PAWN}}, true, 999));
  const ToolRun run = ConvertText(HEADER + "Loaded position late.k5g\n \n1000.  a2-a4     Ke8-d7\n1001. Ke1-d2\n" + END_LINES);
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.standardOutput, PgnGame("1000. a4 Kd7 1001. Kd2", "*", "4k3/8/8/8/8/8/P7/4K3 w - - 0 1000"));
}

// Load notes whose file cannot be used: the part of the game before the
// note is still written, the part after it is skipped with the reason.
TEST(LoadNotes, AFileThatCannotBeUsedSkipsOnlyTheGameAfterIt) {
  struct Case {
    const char* name;
    const char* fileName;     // in the note
    std::string content;      // written as "file.k5g" unless empty
    const char* report;
  };
  const std::string mate = Record({{"a1", KING}, {"a3", -KING}, {"h1", -ROOK}}, false, 20);  // White in check, Black to move
  const Case cases[] = {
      {"missing", "gone.k5g", "", "position file gone.k5g: cannot be opened beside the log"},
      {"path outside the directory", "../file.k5g", "", "position file ../file.k5g: not a name the program gives"},
      {"name too long", "abcdefghi.k5g", "", "position file abcdefghi.k5g: not a name the program gives"},
      {"short file", "file.k5g", std::string(100, '\0'), "position file file.k5g: shorter than a position record"},
      {"no position record", "file.k5g", std::string(RECORD_SIZE, '\x40'), "position file file.k5g: not a position record"},
      {"side not to move in check", "file.k5g", mate, "position file file.k5g: not a position of a legal game"},
      {"no kings", "file.k5g", std::string(RECORD_SIZE, '\0'), "position file file.k5g: not a position of a legal game"},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    if (!c.content.empty()) WriteWhole("file.k5g", c.content);
    const ToolRun run = ConvertText(HEADER + "  1.  e2-e4      e7-e5\n \nLoaded position " + c.fileName +
                                    "\n \n 21. Ka1-b1\n" + END_LINES);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.standardOutput, PgnGame("1. e4 e5", "*")) << c.name;
    EXPECT_NE(run.standardError.find(std::string("games.txt:13: ") + c.report), std::string::npos)
        << c.name << ":\n" << run.standardError;
  }
}

// Usage: one log at most; a log that cannot be opened.
TEST(ToolArguments, RefusedWithExitCodeTwo) {
  ScratchDirectory scratch;
  const ToolRun two = RunCommand(ToolPath() + " a.txt b.txt");
  EXPECT_EQ(two.exitCode, 2);
  EXPECT_NE(two.standardError.find("usage: kalto-pgn"), std::string::npos);
  const ToolRun missing = ConvertLog("missing.txt");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.standardError.find("kalto-pgn: cannot open missing.txt"), std::string::npos);
  // A FIFO would block the opening until a writer came: refused at once.
  ASSERT_EQ(mkfifo("fifo.txt", 0600), 0);
  const ToolRun fifo = ConvertLog("fifo.txt");
  EXPECT_EQ(fifo.exitCode, 2);
  EXPECT_NE(fifo.standardError.find("kalto-pgn: cannot open fifo.txt: Not a regular file"), std::string::npos)
      << fifo.standardError;
  const ToolRun help = RunCommand(ToolPath() + " --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.standardOutput.find("usage: kalto-pgn"), std::string::npos);
}

}  // namespace
