// Temporary window backend until the SDL one lands.
#include <cstdio>
#include <cstdlib>
#include "platform/console.h"
int ReadKey() { QuitFromOutside(); }
bool KeyPressed() { return false; }
void Delay(uint32_t) {}
void GetTimeOfDay(uint16_t& h, uint16_t& m, uint16_t& s, uint16_t& c) { h = 12; m = s = c = 0; }
void EndProcess(int code) { std::exit(code); }
int OpenDisplay(const char*) { return 0; }
void CloseDisplay() {}
const char* DisplayErrorText() { return ""; }
void SetDisplayTitle(const char*) {}
void WriteStdout(const char* t) { std::fputs(t, stdout); std::fflush(stdout); }
void WriteStderr(const char* t) { std::fputs(t, stderr); }
