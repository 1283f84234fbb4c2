// The options of a UCI front end, as one table per program: each option's
// name, type, default, range and the setting its value goes to. "uci"
// prints the table, "setoption" reads a value into it, and start-up sets
// every default. Each front end defines its own table (UCI_OPTIONS); adding
// an option is adding one entry.
#pragma once
#include <cstdint>

namespace uci {

enum class OptionType : uint8_t {
  SPIN,   // a whole number from least to most
  CHECK,  // "true" or "false"
};

struct Option {
  const char* name;      // as "uci" prints it; setoption matches it ignoring case
  OptionType type;
  int32_t defaultValue;  // a check: 0 false, 1 true
  int32_t least, most;   // a spin's range (a check: 0 and 1)
  int32_t* number;       // where the value goes: a number,
  bool* flag;            // or a flag (a check, or a spin of 0 and 1); exactly one of the two
};

// Each front end's own table and its length.
extern const Option UCI_OPTIONS[];
extern const int32_t UCI_OPTION_COUNT;

// The GUI may ponder (the Ponder option). The engine ponders only when
// told to ("go ponder"); its time rule is the same either way.
extern bool ponderOn;
constexpr int32_t DEFAULT_PONDER = 0;

// "option name <name> type spin default D min L max M" or
// "option name <name> type check default true|false", one line per entry.
void printOptions();
// Every option's default into its setting.
void setDefaultOptions();
// "setoption name <name> [value <value>]" from words[at] (the word after
// setoption): the value into the option's setting. A wrong name, a missing
// or malformed value or one out of range is answered with one info string
// and changes nothing.
void readSetOption(int32_t at);

}  // namespace uci
