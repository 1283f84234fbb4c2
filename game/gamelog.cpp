// The game log ("games.txt", the classic edition's "weplayed.txt"): tag
// blocks, numbered move lines, notes of takebacks and loads, and the end lines
// of a run. Every write goes straight to the file, so a run that is killed
// keeps everything logged before. The edition table (engine/edition.h) names
// the file, its line end, whether a run starts it anew, and its last line.
#include "game/gamelog.h"

#include <cstring>

#include "engine/edition.h"
#include "game/programstate.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

constexpr const char* GAME_LOG_NAME = EDITION_GAME_LOG_NAME;
constexpr const char* LINE_END = EDITION_LINE_END;
constexpr int32_t MOVE_NUMBER_WIDTH = 3;  // "  1." ... "999."; wider from move 1000 on
constexpr const char* BLACK_NUMBER_FIELD = "    ";  // Black's text leaves the number field blank
constexpr const char* TAG_LINES[] = {
    "[Event \"?\"]", "[Site \"?\"]", "[Date \"?\"]", "[Round \"?\"]",
    "[Result \"?\"]", "[White \"?\"]", "[Black \"?\"]",
};
// Piece letters by absolute piece code 1..6; a pawn has none.
constexpr char PIECE_LETTERS[PAWN + 1] = {' ', 'K', 'Q', 'R', 'B', 'N', ' '};

FileHandle gameLogFile = NO_FILE;  // games.txt, open from OpenGameLog to CloseGameLog
bool whiteLineOpen = false;        // White's text is on the current line, waiting for Black's

// Ends the run the way the run-time library's I/O error does: a report on
// standard error and a non-zero exit code.
[[noreturn]] void EndWithLogError(const char* operation) {
  FixedText report;
  report.append("KALTO 5: I/O error: cannot ").append(operation).append(" the game log ");
  report.append(GAME_LOG_NAME).append(": ").append(FileErrorText()).append('\n');
  WriteStderr(report.c_str());
  EndProcess(IO_ERROR_EXIT_CODE);
}

// Appends text to the log at once; a failed write ends the run. Without an
// open log (before OpenGameLog, after CloseGameLog) there is nothing to write to.
void WriteLog(const char* text) {
  if (gameLogFile == NO_FILE) return;
  int32_t length = static_cast<int32_t>(std::strlen(text));
  if (!FileWrite(gameLogFile, text, length)) EndWithLogError("write to");
}

// A line holding one space. When White's text waits on the current line,
// the space and the line end complete that line instead.
void WriteBlankLine() {
  FixedText line;
  line.append(' ').append(LINE_END);
  WriteLog(line.c_str());
  whiteLineOpen = false;
}

// One whole line in one write.
void WriteLine(const char* text) {
  FixedText line;
  line.append(text).append(LINE_END);
  WriteLog(line.c_str());
  whiteLineOpen = false;
}

void AppendSquare(FixedText& text, int8_t file, int8_t rank) {
  text.append(static_cast<char>('a' + file - 1));
  text.append(static_cast<char>('1' + rank - 1));
}

}  // namespace

void OpenGameLog() {
  if (gameLogFile != NO_FILE) FileClose(gameLogFile);
  gameLogFile = NO_FILE;
  if constexpr (EDITION_LOG_CREATED_ANEW) {
    gameLogFile = FileCreate(GAME_LOG_NAME);  // the log of this run only: an old one is emptied
  } else {
    gameLogFile = FileOpenAppend(GAME_LOG_NAME);
    // Missing: created for appending too, so that a second program starting
    // in the same folder at the same moment neither empties this one's log
    // nor has its lines written over.
    if (gameLogFile == NO_FILE) gameLogFile = FileCreateAppend(GAME_LOG_NAME);
  }
  if (gameLogFile == NO_FILE) EndWithLogError("open or create");
  whiteLineOpen = false;
}

void WriteGameHeader() {
  WriteBlankLine();
  WriteBlankLine();
  for (const char* tag : TAG_LINES) WriteLine(tag);
  WriteBlankLine();
}

FixedText LogText(const Move& move, PieceCode movingPiece, char captureMark) {
  FixedText text;
  if (movingPiece > 0) {
    text.appendIntRight(moveNumber, MOVE_NUMBER_WIDTH).append('.');
  } else {
    text.append(BLACK_NUMBER_FIELD);
  }
  text.append(' ');
  int32_t kind = movingPiece < 0 ? -movingPiece : movingPiece;
  text.append(kind >= KING && kind <= PAWN ? PIECE_LETTERS[kind] : ' ');
  AppendSquare(text, move.fromFile, move.fromRank);
  text.append(captureMark);
  AppendSquare(text, move.toFile, move.toRank);
  return text;
}

void LogMove(const char* text, bool byWhite) {
  // A line holds at most one White move: should White move twice in a row,
  // the first move's line is ended before the second opens its own.
  if (byWhite && whiteLineOpen) WriteLog(LINE_END);
  if (byWhite) {
    WriteLog(text);
    whiteLineOpen = true;
  } else {
    WriteLine(text);
  }
  ShowMessage(text);
}

void LogTakeback() {
  WriteBlankLine();
  WriteLine(" OOPS!");
  WriteBlankLine();
}

void LogLoad(const char* fileName) {
  FixedText line;
  line.append("Loaded position ").append(fileName);
  WriteBlankLine();
  WriteLine(line.c_str());
  WriteBlankLine();
}

void CloseGameLog() {
  if (gameLogFile == NO_FILE) return;
  WriteBlankLine();
  WriteBlankLine();
  WriteLine(EDITION_LOG_END_LINE);
  FileHandle closing = gameLogFile;
  gameLogFile = NO_FILE;
  if (!FileClose(closing)) EndWithLogError("close");
}

bool GameLogOpen() { return gameLogFile != NO_FILE; }
