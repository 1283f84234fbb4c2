// The 336-byte position record: the takeback snapshot and the content of a
// position file.
#pragma once
#include <cstdint>

constexpr int32_t RECORD_SIZE = 336;
extern uint8_t positionRecord[RECORD_SIZE];

void TakeSnapshot();
void RestoreSnapshot();
void Takeback();
