#include "uci/options.h"

#include "engine/fixedtext.h"
#include "uci/commands.h"
#include "uci/ucitext.h"

namespace uci {

bool ponderOn = DEFAULT_PONDER != 0;  // the GUI may ponder; nothing else reads it

namespace {

void store(const Option& option, int32_t value) {
  if (option.number != nullptr) *option.number = value;
  if (option.flag != nullptr) *option.flag = value != 0;
}

// "<name> needs a value from L to M" or "<name> needs the value true or false".
void sayWrongValue(const Option& option) {
  FixedText text;
  text.append(option.name);
  if (option.type == OptionType::CHECK)
    text.append(" needs the value true or false");
  else
    text.append(" needs a value from ").appendInt(option.least).append(" to ").appendInt(option.most);
  sayInfo(text.c_str());
}

// The value's text as the option's number; false when it is not one.
bool readValue(const Option& option, const char* text, int32_t& value) {
  if (option.type == OptionType::CHECK) {
    if (sameIgnoringCase(text, "true")) value = 1;
    else if (sameIgnoringCase(text, "false")) value = 0;
    else return false;
    return true;
  }
  int64_t number = 0;
  if (!parseInteger(text, number) || number < option.least || number > option.most) return false;
  value = static_cast<int32_t>(number);
  return true;
}

}  // namespace

void printOptions() {
  for (int32_t i = 0; i < UCI_OPTION_COUNT; ++i) {
    const Option& option = UCI_OPTIONS[i];
    FixedText line;
    line.append("option name ").append(option.name);
    if (option.type == OptionType::CHECK) {
      line.append(" type check default ").append(option.defaultValue != 0 ? "true" : "false");
    } else {
      line.append(" type spin default ").appendInt(option.defaultValue);
      line.append(" min ").appendInt(option.least).append(" max ").appendInt(option.most);
    }
    say(line);
  }
}

void setDefaultOptions() {
  for (int32_t i = 0; i < UCI_OPTION_COUNT; ++i) store(UCI_OPTIONS[i], UCI_OPTIONS[i].defaultValue);
}

// Steps: 1. "name" and the words up to "value" (or the end) as the name;
// 2. the option of that name; 3. exactly one word of value, checked.
void readSetOption(int32_t at) {
  // 1.
  if (at >= wordCount || !same(words[at], "name")) {
    sayInfo("setoption needs: name <name> value <value>");
    return;
  }
  FixedText name;
  for (++at; at < wordCount && !same(words[at], "value"); ++at) {
    if (name.length > 0) name.append(' ');
    name.append(words[at]);
  }
  // 2.
  const Option* option = nullptr;
  for (int32_t i = 0; i < UCI_OPTION_COUNT; ++i)
    if (sameIgnoringCase(name.c_str(), UCI_OPTIONS[i].name)) option = &UCI_OPTIONS[i];
  if (option == nullptr) {
    sayInfo("unknown option: ", name.c_str());
    return;
  }
  // 3.
  int32_t value = 0;
  if (at + 2 != wordCount || !readValue(*option, words[at + 1], value)) {
    sayWrongValue(*option);
    return;
  }
  store(*option, value);
}

}  // namespace uci
