// Temporary headless backend until the real one lands.
#include <cstdlib>
#include "platform/console.h"
#include "platform/headless.h"
int ReadKey() { QuitFromOutside(); }
bool KeyPressed() { return false; }
void Delay(uint32_t) {}
void GetTimeOfDay(uint16_t& h, uint16_t& m, uint16_t& s, uint16_t& c) { h = 12; m = s = c = 0; }
void EndProcess(int code) { throw HeadlessRunEnded{code}; }
int OpenDisplay(const char*) { return 0; }
void CloseDisplay() {}
void SetDisplayTitle(const char*) {}
void HeadlessReset() {}
void HeadlessAdvanceClock(uint32_t) {}
const char* HeadlessStdout() { return ""; }
