// Position files: the file-name prompt, Save and Load. Both go through the
// one position record, so afterwards the takeback point is the saved or
// loaded position.
#include "game/posfile.h"

#include "engine/position.h"
#include "game/gamelog.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace {

constexpr int KEY_ENTER = 13;
constexpr const char* FILE_EXTENSION = ".k5g";
constexpr int32_t PROMPT_X = 535;
constexpr int32_t PROMPT_LABEL_Y = 340;
constexpr int32_t PROMPT_NAME_Y = 370;
constexpr int32_t PROMPT_RULE_Y = 380;
constexpr int32_t PROMPT_TEXT_SIZE = 1;
constexpr int32_t NORMAL_TEXT_SIZE = 2;

bool NameCharacter(int key) {
  return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

void DrawPrompt(int colour, const FixedText& name) {
  SetColor(colour);
  OutTextXY(PROMPT_X, PROMPT_LABEL_Y, "Filename:");
  OutTextXY(PROMPT_X, PROMPT_RULE_Y, "--------");
  OutTextXY(PROMPT_X, PROMPT_NAME_Y, name.c_str());
}

// Reads the whole file up to one record; true when a full record arrived.
bool ReadRecord(FileHandle file, uint8_t record[RECORD_SIZE]) {
  int32_t got = 0;
  while (got < RECORD_SIZE) {
    int32_t count = FileRead(file, record + got, RECORD_SIZE - got);
    if (count <= 0) return false;
    got += count;
  }
  return true;
}

}  // namespace

FixedText AskFileName() {
  // 1. The prompt stands where the message panel is.
  ClearMessages();
  // 2. An empty name under the label.
  FixedText name;
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, PROMPT_TEXT_SIZE);
  SetColor(YELLOW);
  OutTextXY(PROMPT_X, PROMPT_LABEL_Y, "Filename:");
  OutTextXY(PROMPT_X, PROMPT_RULE_Y, "--------");
  // 3. One key at a time until eight characters or Enter.
  while (true) {
    int key = ReadKey();
    if (NameCharacter(key)) name.append(static_cast<char>(key));
    SetColor(YELLOW);
    OutTextXY(PROMPT_X, PROMPT_NAME_Y, name.c_str());
    if (name.length >= MAX_FILE_NAME_CHARACTERS || key == KEY_ENTER) break;
  }
  // 4. Erase the prompt.
  DrawPrompt(BLACK, name);
  // 5. The extension.
  name.append(FILE_EXTENSION);
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, NORMAL_TEXT_SIZE);
  return name;
}

void SavePosition() {
  // 1. The name.
  FixedText name = AskFileName();
  // 2. The file, created or emptied.
  FileHandle file = FileCreate(name.c_str());
  if (file == NO_FILE) {
    ShowMessage("Not saved");
    return;
  }
  // 3. The snapshot becomes the saved position; the previous one comes back
  // if the file cannot take it, so a failed Save changes nothing.
  uint8_t previous[RECORD_SIZE];
  for (int32_t i = 0; i < RECORD_SIZE; ++i) previous[i] = positionRecord[i];
  TakeSnapshot();
  // 4. Write and close.
  bool written = FileWrite(file, positionRecord, RECORD_SIZE);
  bool closed = FileClose(file);
  if (!written || !closed) {
    for (int32_t i = 0; i < RECORD_SIZE; ++i) positionRecord[i] = previous[i];
    ShowMessage("Not saved");
  }
}

void LoadPosition() {
  // 1. The name.
  FixedText name = AskFileName();
  // 2. The whole record is read and checked before anything changes: a file
  // that cannot be opened or read, a short file and a record with a byte
  // that is no piece code are all skipped without a trace.
  FileHandle file = FileOpenRead(name.c_str());
  if (file == NO_FILE) return;
  uint8_t record[RECORD_SIZE];
  bool complete = ReadRecord(file, record);
  // The file was only read; a failed close loses nothing of the record.
  FileClose(file);
  if (!complete || !RecordAcceptable(record)) return;
  // 3. The note in the log.
  LogLoad(name.c_str());
  // 4. The record becomes the snapshot.
  for (int32_t i = 0; i < RECORD_SIZE; ++i) positionRecord[i] = record[i];
  // 5. A new game from here: no game-over text, no score yet.
  ClearGameOverAndScore();
  // 6. The user plays the side to move; the computer waits.
  RestoreSnapshot();
  humanPlaysWhite = position.whiteToMove;
  // 7. A fresh panel.
  ClearMessages();
}
