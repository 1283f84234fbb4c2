// Position files: the file-name prompt, Save and Load. Both go through the
// one position record, so afterwards the takeback point is the saved or
// loaded position.
#include "game/posfile.h"

#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/screenmap.h"
#include "game/gamelog.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"

namespace {

constexpr const char* FILE_EXTENSION = ".k5g";
constexpr const char* NOT_LOADED_MESSAGE = "Not loaded";

bool NameCharacter(int key) {
  return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

void ErasePrompt(const FixedText& name) {
  eraseScreenText(FILE_PROMPT_LABEL);
  eraseScreenText(FILE_PROMPT_RULE);
  eraseScreenText(FILE_PROMPT_NAME, name.c_str());
}

}  // namespace

bool RecordPlayable(const uint8_t record[RECORD_SIZE]) {
  const Position game = position;
  int32_t moveNumber = 0;
  FixedText history;
  DecodeRecord(record, moveNumber, history);
  bool playable = kingSquaresConsistent();
  if (playable) playable = !isKingAttacked(position.whiteToMove ? BLACK_SIDE : WHITE_SIDE);
  position = game;
  return playable;
}

FixedText AskFileName() {
  // 1. The prompt stands where the message panel is.
  ClearMessages();
  // 2. An empty name under the label.
  FixedText name;
  showScreenText(FILE_PROMPT_LABEL);
  showScreenText(FILE_PROMPT_RULE);
  // 3. One key at a time until eight characters or Enter.
  while (true) {
    int key = ReadKey();
    if (NameCharacter(key)) name.append(static_cast<char>(key));
    showScreenText(FILE_PROMPT_NAME, name.c_str());
    if (name.length >= MAX_FILE_NAME_CHARACTERS || key == KEY_ENTER) break;
  }
  // 4. Erase the prompt.
  ErasePrompt(name);
  // 5. The extension.
  name.append(FILE_EXTENSION);
  return name;
}

void SavePosition() {
  // 1. The name.
  FixedText name = AskFileName();
  // 2. The snapshot becomes the saved position; the previous one comes back
  // if the file cannot take it, so a failed Save changes nothing.
  uint8_t previous[RECORD_SIZE];
  for (int32_t i = 0; i < RECORD_SIZE; ++i) previous[i] = positionRecord[i];
  TakeSnapshot();
  // 3. The record replaces the file's content in one step: killed at any
  // moment, the program leaves the earlier save of this name or the new one.
  if (!FileReplace(name.c_str(), positionRecord, RECORD_SIZE)) {
    for (int32_t i = 0; i < RECORD_SIZE; ++i) positionRecord[i] = previous[i];
    ShowMessage("Not saved");
  }
}

void LoadPosition() {
  // 1. The name.
  FixedText name = AskFileName();
  // 2. The whole record is read and checked before anything changes: a file
  // that cannot be opened or read (a FIFO or a directory among them), a
  // short file and a record with a byte that is no piece code are all
  // skipped without a trace. A position that cannot be played (a king
  // missing, one too many, or one that could be taken) is refused with a
  // message: played on, the computer would take a king.
  FileHandle file = FileOpenRead(name.c_str());
  if (file == NO_FILE) return;
  uint8_t record[RECORD_SIZE];
  bool complete = ReadRecord(file, record);
  // The file was only read; a failed close loses nothing of the record.
  FileClose(file);
  if (!complete || !RecordAcceptable(record)) return;
  if (!RecordPlayable(record)) {
    ShowMessage(NOT_LOADED_MESSAGE);
    return;
  }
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
