// kalto-pgn: the game log (games.txt, or the classic edition's weplayed.txt)
// as standard PGN, for other chess programs and databases.
#include <cstring>

#include "engine/fixedtext.h"
#include "platform/console.h"
#include "platform/files.h"
#include "tools/pgn/converter.h"

namespace {

// These three values are spelled out again in USAGE, so a change here needs the same change there.
constexpr int EXIT_ALL_CONVERTED = 0;
constexpr int EXIT_SOME_SKIPPED = 1;   // a game skipped or a damaged line reported
constexpr int EXIT_CANNOT_RUN = 2;     // bad arguments, unreadable log, unwritable output

const char* const USAGE =
    "usage: kalto-pgn [games.txt | weplayed.txt] > games.pgn\n"
    "  Writes every game of the game log as standard PGN; reads standard input\n"
    "  when no file is named. A game continued from a loaded position file reads\n"
    "  that file from beside the log (from the working directory for standard\n"
    "  input). Each game that cannot be converted is named on standard error with\n"
    "  its line and skipped; a cut-off last line costs only that line.\n"
    "  Exit code: 0 every game converted, 1 some game skipped or a damaged line,\n"
    "  2 the log cannot be read or the output not written.\n";

// Takes null-terminated text. Messages go to standard error because standard output carries the
// PGN.
void Say(const char* text) { FileWrite(STANDARD_ERROR, text, static_cast<int32_t>(std::strlen(text))); }

}  // namespace

// The tool has no window: an outside request to quit simply ends it.
[[noreturn]] void QuitFromOutside() { EndProcess(EXIT_CANNOT_RUN); }

int main(int argc, char** argv) {
  // Tested before the argument count, so --help followed by other arguments still prints the
  // usage, here on standard output and with exit code 0.
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    FileWrite(STANDARD_OUTPUT, USAGE, static_cast<int32_t>(std::strlen(USAGE)));
    return EXIT_ALL_CONVERTED;
  }
  // A lone "-" passes this test, since nothing follows its dash, and selects standard input below.
  if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != 0)) {
    Say("kalto-pgn: one game log at most\n");
    Say(USAGE);
    return EXIT_CANNOT_RUN;
  }
  // The log, and the directory its position files stand in.
  FileHandle input = STANDARD_INPUT;
  const char* name = "standard input";
  // Stays empty for standard input and for a log named without a slash; the converter then opens
  // position files in the working directory.
  static char directory[MAX_DIRECTORY_LENGTH + 1] = "";
  if (argc == 2 && std::strcmp(argv[1], "-") != 0) {
    name = argv[1];
    const char* slash = std::strrchr(name, '/');
    // The slash is kept because the converter appends the file name directly: "logs/games.txt"
    // gives length 5 and "logs/".
    const size_t directoryLength = slash ? static_cast<size_t>(slash - name + 1) : 0;
    // The converter's path buffer is sized from the same limit, with 32 characters more for the
    // file name and the terminating null.
    if (directoryLength > MAX_DIRECTORY_LENGTH) {
      Say("kalto-pgn: the path of the log is too long\n");
      return EXIT_CANNOT_RUN;
    }
    std::memcpy(directory, name, directoryLength);
    directory[directoryLength] = 0;
    input = FileOpenRead(name);
    if (input == NO_FILE) {
      Say("kalto-pgn: cannot open ");
      Say(name);
      Say(": ");
      Say(FileErrorText());
      Say("\n");
      return EXIT_CANNOT_RUN;
    }
  }
  ConversionCounts counts{};
  // False means a failed read or PGN write; skipped games and damaged lines only show in counts.
  // Games finished before a read failure have already been passed to the output.
  if (!ConvertGameLog(input, name, directory, STANDARD_OUTPUT, STANDARD_ERROR, counts)) {
    FixedText report;
    report.append("kalto-pgn: ").append(FileErrorText()).append('\n');
    Say(report.c_str());
    return EXIT_CANNOT_RUN;
  }
  // A cut-off last line counts as damaged, so the exit code is 1 even when every game was
  // converted. A log without games ends silently with 0.
  if (counts.skipped == 0 && counts.damagedLines == 0) return EXIT_ALL_CONVERTED;
  FixedText summary;
  summary.append("kalto-pgn: ").appendInt(counts.converted).append(" games converted, ");
  summary.appendInt(counts.skipped).append(" skipped, ").appendInt(counts.damagedLines).append(" damaged lines\n");
  Say(summary.c_str());
  return EXIT_SOME_SKIPPED;
}
