// Reading the log and converting its games one at a time.
#include "tools/pgn/converter.h"

#include <cstring>

#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/record.h"
#include "tools/pgn/logline.h"
#include "tools/pgn/pgnwriter.h"
#include "tools/pgn/replay.h"

namespace {

constexpr int32_t READ_CHUNK = 4096;
constexpr int32_t QUOTED_LINE_LENGTH = 60;         // how much of a damaged line a report shows
constexpr int32_t MAX_POSITION_NAME_CHARACTERS = 8;  // the letters or digits the program's prompt takes
constexpr const char* POSITION_EXTENSION = ".k5g";
constexpr int32_t PATH_CAPACITY = MAX_DIRECTORY_LENGTH + 32;
constexpr int32_t MAX_LINE_NUMBER = 2147483647;

// The game being collected.
struct OpenGame {
  bool open;            // a header or load note has begun it
  bool fromFile;        // begun by a load note
  bool hasBody;         // a move, note or damaged line since it began
  bool damaged;         // a damaged line stands in it, or it is too long
  int32_t cutLine;      // a damaged line after its moves, with nothing after it yet; 0 when none
  int32_t firstLine;    // the line of its header or load note
  FixedText fileName;   // the load note's file name
};

OpenGame game;                 // the game being collected
const char* reportName = "";   // the log's name in reports
const char* fileDirectory = "";
FileHandle errorOutput = NO_FILE;
FileHandle pgnOutput = NO_FILE;
bool outputFailed = false;     // a write to the PGN output failed
ConversionCounts* tally = nullptr;

// "<log>:<line>: <text>" and a line end on the error output.
void Report(int32_t lineNumber, const char* text) {
  FixedText head;
  head.append(reportName).append(':').appendInt(lineNumber).append(": ");
  FileWrite(errorOutput, head.c_str(), head.length);
  FileWrite(errorOutput, text, static_cast<int32_t>(std::strlen(text)));
  FileWrite(errorOutput, "\n", 1);
}

void AppendQuoted(FixedText& text, const char* line, int32_t length) {
  text.append('"');
  for (int32_t i = 0; i < length && i < QUOTED_LINE_LENGTH; ++i)
    text.append(line[i] >= ' ' && line[i] <= '~' ? line[i] : '?');
  if (length > QUOTED_LINE_LENGTH) text.append("...");
  text.append('"');
}

// The names the program's file-name prompt can produce: up to eight
// letters or digits and the extension. Nothing else is opened, so a log
// cannot lead the tool to any other file.
bool PositionNameAcceptable(const FixedText& name) {
  const int32_t extension = static_cast<int32_t>(std::strlen(POSITION_EXTENSION));
  const int32_t stem = name.length - extension;
  if (stem < 0 || stem > MAX_POSITION_NAME_CHARACTERS) return false;
  if (std::strcmp(name.c_str() + stem, POSITION_EXTENSION) != 0) return false;
  for (int32_t i = 0; i < stem; ++i) {
    const char c = name.chars[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// A position other chess programs accept: one king of each colour, no pawn
// on the first or last rank, the side that has just moved not in check.
bool PositionPlayable() {
  refreshKingSquares();
  if (!kingSquaresConsistent()) return false;
  for (int32_t file = 1; file <= 8; ++file) {
    const PieceCode first = boardAt(file, 1), last = boardAt(file, 8);
    if (first == PAWN || first == -PAWN || last == PAWN || last == -PAWN) return false;
  }
  return !isKingAttacked(position.whiteToMove ? BLACK_SIDE : WHITE_SIDE);
}

// The starting position of a game begun by a load note, from its file
// beside the log; false with the reason when there is none to use.
bool LoadStart(GameStart& start, FixedText& reason) {
  reason.set("position file ");
  reason.append(game.fileName.c_str());
  if (!PositionNameAcceptable(game.fileName)) {
    reason.append(": not a name the program gives a position file; not opened");
    return false;
  }
  char path[PATH_CAPACITY];
  std::strcpy(path, fileDirectory);
  std::strcat(path, game.fileName.c_str());
  const FileHandle file = FileOpenRead(path);
  if (file == NO_FILE) {
    reason.append(": cannot be opened beside the log (").append(FileErrorText()).append(')');
    return false;
  }
  uint8_t record[RECORD_SIZE];
  const bool complete = ReadRecord(file, record);
  FileClose(file);
  if (!complete) {
    reason.append(": shorter than a position record");
    return false;
  }
  if (!RecordAcceptable(record)) {
    reason.append(": not a position record");
    return false;
  }
  setInitialPosition();
  FixedText history;
  DecodeRecord(record, start.moveNumber, history);
  if (!PositionPlayable()) {
    reason.append(": not a position of a legal game");
    return false;
  }
  start.position = position;
  start.fromHeader = false;
  return true;
}

// Converts the collected game, if it has moves, and forgets it. A game
// still holding cutLine here ends the log with that damaged line (a record
// cut off when the disk filled or the run was killed while writing): it
// costs only that line, the moves before it are converted. Anywhere else a
// damaged line stands between moves or notes, so what follows it cannot be
// trusted and the game is skipped (TakeLine marks it).
void FinishGame() {
  if (!game.open) return;
  game.open = false;
  const int32_t cutLine = game.cutLine;
  bool moves = false;
  for (int32_t e = 0; e < gameEventCount; ++e) moves = moves || gameEvents[e].kind == EventKind::MOVE;
  if (!moves) return;
  FixedText reason;
  if (game.damaged) {
    Report(game.firstLine, "game skipped: a damaged line stands in it");
    ++tally->skipped;
    return;
  }
  GameStart start{};
  if (game.fromFile) {
    if (!LoadStart(start, reason)) {
      reason.append("; the game that continues from it is skipped");
      Report(game.firstLine, reason.c_str());
      ++tally->skipped;
      return;
    }
  } else {
    setInitialPosition();
    start.position = position;
    start.moveNumber = 0;
    start.fromHeader = true;
  }
  int32_t errorLine = game.firstLine;
  if (!ReplayGame(start, reason, errorLine)) {
    reason.append("; the game of line ").appendInt(game.firstLine).append(" is skipped");
    Report(errorLine, reason.c_str());
    ++tally->skipped;
    return;
  }
  if (!WritePgnGame(pgnOutput, game.fromFile)) outputFailed = true;
  ++tally->converted;
  if (cutLine != 0) {
    reason.set("the game of line ");
    reason.appendInt(game.firstLine).append(" is converted up to its damaged last line");
    Report(cutLine, reason.c_str());
  }
}

void BeginGame(int32_t lineNumber, bool fromFile, const FixedText& fileName) {
  FinishGame();
  game.open = true;
  game.fromFile = fromFile;
  game.hasBody = false;
  game.damaged = false;
  game.cutLine = 0;
  game.firstLine = lineNumber;
  game.fileName = fileName;
  gameEventCount = 0;
}

// Adds an event to the open game; false when there is no room.
bool AddEvent(EventKind kind, const LoggedMove* move, int32_t lineNumber) {
  if (gameEventCount >= MAX_GAME_EVENTS) {
    if (!game.damaged) Report(lineNumber, "the game is too long to convert");
    game.damaged = true;
    return false;
  }
  GameEvent& event = gameEvents[gameEventCount++];
  event.kind = kind;
  event.move = move ? *move : LoggedMove{};
  event.lineNumber = lineNumber;
  return true;
}

void TakeLine(const char* text, int32_t length, int32_t lineNumber) {
  LogLine line;
  ClassifyLogLine(text, length, line);
  FixedText report;
  if (line.kind == LineKind::BLANK) return;
  // A line after a damaged one: the damage was not the log's cut-off end.
  if (game.open && game.cutLine != 0) {
    game.cutLine = 0;
    game.damaged = true;
  }
  switch (line.kind) {
    case LineKind::BLANK:
      return;
    case LineKind::TAG:
      // Tags after anything but tags and blank lines open the next game.
      if (!game.open || game.hasBody || game.fromFile) BeginGame(lineNumber, false, FixedText{});
      return;
    case LineKind::LOAD:
      BeginGame(lineNumber, true, line.fileName);
      return;
    case LineKind::END:
      FinishGame();
      return;
    case LineKind::MOVES:
    case LineKind::TAKEBACK:
      if (!game.open) {
        ++tally->damagedLines;
        report.set(line.kind == LineKind::MOVES ? "a move line" : "a takeback note");
        report.append(" outside any game (no game header before it): ");
        AppendQuoted(report, text, length);
        Report(lineNumber, report.c_str());
        return;
      }
      game.hasBody = true;
      if (line.kind == LineKind::TAKEBACK) {
        AddEvent(EventKind::TAKEBACK, nullptr, lineNumber);
      } else {
        for (int32_t i = 0; i < line.moveCount; ++i) AddEvent(EventKind::MOVE, &line.moves[i], lineNumber);
      }
      return;
    case LineKind::DAMAGED:
      ++tally->damagedLines;
      report.set(line.reason);
      report.append(": ");
      AppendQuoted(report, text, length);
      Report(lineNumber, report.c_str());
      if (game.open) {
        game.hasBody = true;
        // After the game's moves it may be the cut-off end of the log.
        if (gameEventCount > 0 && !game.damaged)
          game.cutLine = lineNumber;
        else
          game.damaged = true;
      }
      return;
  }
}

}  // namespace

bool ConvertGameLog(FileHandle input, const char* logName, const char* directory, FileHandle output,
                    FileHandle errors, ConversionCounts& counts) {
  counts = ConversionCounts{0, 0, 0};
  tally = &counts;
  reportName = logName;
  fileDirectory = directory;
  errorOutput = errors;
  pgnOutput = output;
  outputFailed = false;
  game.open = false;
  gameEventCount = 0;
  // Lines end with a line feed, a carriage return, or a carriage return and
  // a line feed (one line end, also when a read ends between the two); the
  // last may have none (a run that was killed). A line too long to keep is
  // passed on at one character beyond the longest the log holds.
  static uint8_t chunk[READ_CHUNK];
  static char line[MAX_LOG_LINE + 2];
  int32_t length = 0;
  int32_t lineNumber = 1;
  bool afterCarriageReturn = false;  // the last character ended a line with '\r'
  for (;;) {
    const int32_t got = FileRead(input, chunk, READ_CHUNK);
    if (got < 0) return false;
    for (int32_t i = 0; i < got; ++i) {
      const char c = static_cast<char>(chunk[i]);
      const bool pairEnd = c == '\n' && afterCarriageReturn;
      afterCarriageReturn = c == '\r';
      if (pairEnd) continue;  // the line feed of a CR LF: its line was taken at the CR
      if (c != '\n' && c != '\r') {
        if (length <= MAX_LOG_LINE) line[length++] = c;
        continue;
      }
      TakeLine(line, length, lineNumber);
      if (lineNumber < MAX_LINE_NUMBER) ++lineNumber;  // beyond, reports name the last countable line
      length = 0;
    }
    if (got < READ_CHUNK) break;
  }
  if (length > 0) TakeLine(line, length, lineNumber);
  FinishGame();
  return !outputFailed;
}
