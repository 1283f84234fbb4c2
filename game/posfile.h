// Saving and loading positions as ".k5g" files: one position record each.
//
// Save and Load end with the key that finished the file-name prompt still
// held by the caller: the command loop must replace its command key with one
// that has no command, so that this key (Enter, say) is not carried out too.
#pragma once
#include "engine/fixedtext.h"
#include "engine/record.h"

constexpr int32_t MAX_FILE_NAME_CHARACTERS = 8;  // typed before the extension

// The file-name prompt: up to eight letters or digits, one ReadKey per key,
// ended by the eighth character or Enter; every other key is dropped, so the
// name never leaves the working directory. Returns the name with ".k5g".
FixedText AskFileName();
// "S": asks for a name and writes the snapshot of the current position there,
// replacing an earlier file of that name in one step (FileReplace). A failed
// write or rename leaves the game, the snapshot and the earlier file as they
// were and shows "Not saved".
void SavePosition();
// "L": asks for a name and replaces the game with the record in that file.
// A file that cannot be opened or read (only regular files open), holds
// fewer than 336 bytes or an unacceptable record changes nothing and logs
// nothing; a record that is not playable (RecordPlayable) changes nothing
// either, logs nothing and shows "Not loaded".
void LoadPosition();
// True when an acceptable record's position can be played on: one king of
// each colour, and the side that has just moved not in check. Every position
// reached by play passes. The game position is unchanged.
bool RecordPlayable(const uint8_t record[RECORD_SIZE]);
