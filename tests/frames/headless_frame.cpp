// classic_frame OUT.png [KEYS]: runs the Linux kalto-classic on the headless
// backend with the given keys (C-style escapes: \r Enter, \x1b Esc, \0
// before a scan code) and writes the picture it shows when the keys run
// out: the frame that the DOS program's screenshot is compared with. A \p
// in the keys is a pause: the keys after it are not yet waiting when the
// program looks for typed-ahead keys (as the announcement does), the way
// keys typed by a person after a pause are not.
#include <cstdio>
#include <string>

#include "game/program.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"

namespace {

constexpr char PAUSE = '\x7f';                  // stands for \p in the decoded keys
constexpr uint32_t PAUSE_MILLISECONDS = 600000;  // far beyond any wait of the program

// Decodes \r, \n, \\, \xHH, \0 (a zero byte, the extended-key prefix) and
// \p (PAUSE).
std::string Unescape(const char* text) {
  std::string keys;
  for (const char* c = text; *c; ++c) {
    if (*c != '\\' || !c[1]) {
      keys += *c;
      continue;
    }
    ++c;
    if (*c == 'r') keys += '\r';
    else if (*c == 'n') keys += '\n';
    else if (*c == '0') keys += '\0';
    else if (*c == 'p') keys += PAUSE;
    else if (*c == 'x' && c[1] && c[2]) {
      keys += static_cast<char>(std::stoi(std::string(c + 1, 2), nullptr, 16));
      c += 2;
    } else keys += *c;
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: classic_frame OUT.png [KEYS]\n");
    return 2;
  }
  HeadlessReset();
  const std::string keys = argc > 2 ? Unescape(argv[2]) : std::string();
  uint32_t hold = 0;
  for (const char key : keys) {
    if (key == PAUSE) {
      hold += PAUSE_MILLISECONDS;
      HeadlessHoldKeysFor(hold);
    } else {
      HeadlessPushKey(static_cast<unsigned char>(key));
    }
  }
  // The picture of the moment the keys ran out: the program then ends
  // through QuitFromOutside, which draws nothing more before CloseGraph.
  try {
    RunProgram();
  } catch (const HeadlessRunEnded&) {
  }
  if (!WritePng(argv[1], &frameBuffer[0][0], SCREEN_WIDTH, SCREEN_HEIGHT)) {
    std::fprintf(stderr, "classic_frame: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
