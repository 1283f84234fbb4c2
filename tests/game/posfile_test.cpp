// Position files: the file-name prompt, a hand-made record, Save and Load
// round trips, and the loads and saves that must change nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/screenmap.h"
#include "engine/rootsearch.h"
#include "game/posfile.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "snapshot_support.h"

namespace {

using record_test::GameState;
using record_test::PixelsOf;

void PushKeys(const std::vector<int>& keys) {
  for (int key : keys) HeadlessPushKey(key);
}

std::vector<int> Typed(const char* text) {
  std::vector<int> keys;
  for (const char* c = text; *c; ++c) keys.push_back(static_cast<unsigned char>(*c));
  return keys;
}

std::string MessagePanel() {
  std::string panel;
  for (int32_t line = 1; line <= MESSAGE_LINES; ++line) panel += std::string(messageLines[line].c_str()) + "|";
  return panel;
}

std::string EmptyPanel() {
  std::string panel;
  for (int32_t line = 1; line <= MESSAGE_LINES; ++line) panel += " |";
  return panel;
}

class FileNamePrompt : public record_test::GameInScratch {};

TEST_F(FileNamePrompt, KeysMakeTheName) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    const char* expected;
    int keysLeft;
  };
  const Case cases[] = {
      {"eight characters end it; a ninth key stays queued", Typed("abcdefghX"), "abcdefgh.k5g", 1},
      {"Enter alone", {13}, ".k5g", 0},
      {"Enter ends a short name; the case is kept", Typed("Ab9\rX"), "Ab9.k5g", 1},
      {"cursor keys add their scan-code letters", {0, 72, 0, 75, 0, 77, 0, 80, 13}, "HKMP.k5g", 0},
      {"F7, F8 and Delete too", {0, 65, 0, 66, 0, 83, 13}, "ABS.k5g", 0},
      {"F1 and F2 add nothing, Home adds its G", {0, 59, 0, 60, 0, 71, 13}, "G.k5g", 0},
      {"path characters are dropped", Typed("../x/.\r"), "x.k5g", 0},
      {"a slash alone", Typed("/\r"), ".k5g", 0},
      {"Esc, Backspace, space, punctuation and high codes are ignored",
       {27, 8, ' ', '-', '_', '~', '\\', 200, 255, 256, -1, 'a', 13}, "a.k5g", 0},
      {"ignored keys do not count towards the eight", Typed("a.b.c.d.e.f.g.h.i"), "abcdefgh.k5g", 2},
  };
  for (const Case& c : cases) {
    HeadlessReset();
    PushKeys(c.keys);
    FixedText name = AskFileName();
    EXPECT_STREQ(name.c_str(), c.expected) << c.name;
    EXPECT_EQ(HeadlessKeysWaiting(), c.keysLeft) << c.name;
    EXPECT_EQ(GetTextSize(), 2) << c.name;
    EXPECT_EQ(PixelsOf(YELLOW, 520, 330, SCREEN_WIDTH - 1, 400), 0) << c.name << ": prompt erased";
  }
}

// While it waits for a key the prompt shows its label, the rule and the
// name at text size 1 in Yellow, and nothing else in the panel.
TEST_F(FileNamePrompt, ShowsLabelRuleAndName) {
  ShowMessage("  1.  e2-e4");
  HeadlessPushKeys("ab");  // then the keys run out, which ends the run
  try {
    AskFileName();
  } catch (const HeadlessRunEnded&) {
  }
  struct Box {
    const char* what;
    int x, y, characters;
  };
  const Box boxes[] = {{"Filename:", 535, 340, 9}, {"name", 535, 370, 2}, {"--------", 535, 380, 8}};
  int inBoxes = 0;
  for (const Box& b : boxes) {
    const int pixels = PixelsOf(YELLOW, b.x, b.y, b.x + 8 * b.characters - 1, b.y + 7);
    EXPECT_GT(pixels, 0) << b.what;
    inBoxes += pixels;
  }
  const bool alone = PixelsOf(YELLOW, 0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1) == inBoxes;
  EXPECT_TRUE(alone);
  EXPECT_EQ(PixelsOf(WHITE, 520, 60, SCREEN_WIDTH - 1, 420), 0) << "panel cleared first";
  if (!alone) WritePng("prompt-actual.png", &frameBuffer[0][0], SCREEN_WIDTH, SCREEN_HEIGHT);
}

// A record written byte by byte from the layout, independently of Save.
std::string HandMadeRecord() {
  std::string bytes(RECORD_SIZE, '\0');
  auto put = [&bytes](int offset, int value) { bytes[offset] = static_cast<char>(value); };
  // Board, offset 8 * (file - 1) + (rank - 1).
  put(0 * 8 + 7, 0xFD);  // a8 black rook
  put(1 * 8 + 0, 5);     // b1 white knight
  put(1 * 8 + 7, 0xFB);  // b8 black knight
  put(2 * 8 + 0, 4);     // c1 white bishop
  put(2 * 8 + 7, 0xFC);  // c8 black bishop
  put(3 * 8 + 0, 2);     // d1 white queen
  put(3 * 8 + 4, 0xFA);  // d5 black pawn, just advanced two ranks
  put(3 * 8 + 7, 0xFE);  // d8 black queen
  put(4 * 8 + 4, 6);     // e5 white pawn
  put(4 * 8 + 7, 0xFF);  // e8 black king
  put(5 * 8 + 0, 3);     // f1 white rook
  put(5 * 8 + 1, 6);     // f2 white pawn
  put(6 * 8 + 0, 1);     // g1 white king
  put(6 * 8 + 1, 6);     // g2 white pawn
  put(7 * 8 + 1, 6);     // h2 white pawn
  put(64, 0x02);         // move number 258, lowest byte first
  put(65, 0x01);
  put(68, 4);            // en passant on the d-file
  put(72, 1);            // White to move
  put(73, 1);            // white king moved
  put(75, 1);            // white rook a1 moved
  put(77, 1);            // white rook h1 moved
  put(79, 8);            // history length
  const char* history = "e2e4d7d5ZZZZ";  // the Zs lie beyond the length
  for (int i = 0; history[i]; ++i) put(80 + i, history[i]);
  put(335, 0xA5);        // reserved
  return bytes;
}

class PositionFiles : public record_test::GameInScratch {};

TEST_F(PositionFiles, HandMadeRecordLoadsToItsPosition) {
  const std::string bytes = HandMadeRecord();
  WriteFile("fixture.k5g", bytes);
  humanPlaysWhite = false;
  gameOver = true;
  scoreText.set("1.5");
  drawGameOverText(YELLOW);
  SetColor(BLUE);
  OutTextXY(5, 300, scoreText.c_str());
  position.plyCounter = 17;
  position.recentPieces[1] = KNIGHT;
  ShowMessage("      e7-e5");
  const std::string logBefore = Log();
  HeadlessPushKeys("fixture\r");

  LoadPosition();

  struct Square {
    const char* name;
    PieceCode piece;
  };
  const Square pieces[] = {
      {"a8", -ROOK},  {"b1", KNIGHT}, {"b8", -KNIGHT}, {"c1", BISHOP}, {"c8", -BISHOP},
      {"d1", QUEEN},  {"d5", -PAWN},  {"d8", -QUEEN},  {"e5", PAWN},   {"e8", -KING},
      {"f1", ROOK},   {"f2", PAWN},   {"g1", KING},    {"g2", PAWN},   {"h2", PAWN},
  };
  int occupied = 0;
  for (const Square& s : pieces) {
    EXPECT_EQ(boardAt(s.name[0] - 'a' + 1, s.name[1] - '0'), s.piece) << s.name;
  }
  for (PieceCode piece : position.board) occupied += piece != EMPTY;
  EXPECT_EQ(occupied, 15);
  EXPECT_EQ(moveNumber, 258);
  EXPECT_EQ(position.enPassantFile[1], 4);
  EXPECT_TRUE(position.whiteToMove);
  EXPECT_EQ(position.whiteKingMoved, 1);
  EXPECT_EQ(position.blackKingMoved, 0);
  EXPECT_EQ(position.whiteRookA1Moved, 1);
  EXPECT_EQ(position.blackRookA8Moved, 0);
  EXPECT_EQ(position.whiteRookH1Moved, 1);
  EXPECT_EQ(position.blackRookH8Moved, 0);
  EXPECT_STREQ(moveHistory.c_str(), "e2e4d7d5");
  EXPECT_EQ(position.whiteKingFile, 7);
  EXPECT_EQ(position.whiteKingRank, 1);
  EXPECT_EQ(position.blackKingFile, 5);
  EXPECT_EQ(position.blackKingRank, 8);
  // Not in the record: kept from the running game, or set by the load.
  EXPECT_EQ(position.plyCounter, 17);
  EXPECT_EQ(position.recentPieces[1], KNIGHT);
  EXPECT_TRUE(humanPlaysWhite) << "the user plays the side to move";
  EXPECT_FALSE(gameOver);
  EXPECT_STREQ(scoreText.c_str(), "book");
  EXPECT_EQ(PixelsOf(YELLOW, 0, 200, 119, 280), 0) << "GAME OVER erased";
  EXPECT_EQ(PixelsOf(BLUE, 0, 295, 119, 320), 0) << "score erased";
  EXPECT_EQ(MessagePanel(), EmptyPanel());
  EXPECT_EQ(Log(), logBefore + " \nLoaded position fixture.k5g\n \n");
  EXPECT_EQ(0, std::memcmp(positionRecord, bytes.data(), RECORD_SIZE)) << "the file became the snapshot";
}

TEST_F(PositionFiles, SaveThenLoadInANewGameRoundTripsByteForByte) {
  // A game with Black to move just after a two-rank advance.
  Play("g1f3");
  Play("d7d5");
  Play("e2e4");
  position.blackRookH8Moved = 1;
  positionRecord[RECORD_RESERVED] = 0x5A;
  for (int32_t i = 20; i < RECORD_HISTORY_CAPACITY; ++i) positionRecord[RECORD_HISTORY + i] = 'q';
  const GameState saved = GameState::Now();
  const std::string logBefore = Log();
  HeadlessPushKeys("game1\r");
  SavePosition();
  const std::string file = scratch.read("game1.k5g");
  ASSERT_EQ(file.size(), static_cast<size_t>(RECORD_SIZE));
  EXPECT_EQ(0, std::memcmp(file.data(), positionRecord, RECORD_SIZE));
  EXPECT_EQ(static_cast<uint8_t>(file[RECORD_RESERVED]), 0x5A);
  EXPECT_EQ(Log(), logBefore) << "Save logs nothing";
  EXPECT_EQ(MessagePanel(), EmptyPanel()) << "and shows nothing";

  // A new game in a fresh run: record all zero, the user White.
  std::memset(positionRecord, 0, RECORD_SIZE);
  setInitialPosition();
  moveNumber = 0;
  moveHistory.clear();
  position.plyCounter = 3;
  position.recentPieces[1] = BISHOP;
  humanPlaysWhite = true;
  HeadlessPushKeys("game1\r");
  LoadPosition();
  EXPECT_EQ(0, std::memcmp(file.data(), positionRecord, RECORD_SIZE));
  ExpectSameGame(saved, GameState::Now());
  EXPECT_EQ(position.enPassantFile[1], 5);
  EXPECT_EQ(position.plyCounter, 3);
  EXPECT_EQ(position.recentPieces[1], BISHOP);
  EXPECT_FALSE(humanPlaysWhite) << "Black is to move, so the user plays Black";

  // Saved again, the file is the same to the last byte.
  HeadlessPushKeys("game2\r");
  SavePosition();
  EXPECT_EQ(scratch.read("game2.k5g"), file);

  // Backspace after the load returns to the loaded position.
  Play("d5e4");
  Takeback();
  ExpectSameGame(saved, GameState::Now());
}

TEST_F(PositionFiles, ALongerFileIsReadAsFarAsItsFirstRecord) {
  WriteFile("long.k5g", HandMadeRecord() + std::string(100, '\x07'));
  HeadlessPushKeys("long\r");
  LoadPosition();
  EXPECT_EQ(moveNumber, 258);
  EXPECT_EQ(positionRecord[RECORD_RESERVED], 0xA5);
}

// Records the program itself can write, and odd ones that are still safe.
TEST_F(PositionFiles, UnusualButSafeRecordsAreTaken) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> bytes;  // (offset, value) over an empty record
    bool whiteToMove;
    int historyLength;  // filled with letters
  };
  // The kings on e1 (byte 32) and e8 (byte 39).
  const Case cases[] = {
      {"kings alone, Black to move", {{32, 1}, {39, 0xFF}}, false, 0},
      {"pawns on the first and last ranks",
       {{0, 6}, {7, 6}, {8, 0xFA}, {15, 0xFA}, {32, 1}, {39, 0xFF}, {72, 1}}, true, 0},
      {"the side to move in check", {{32, 1}, {39, 0xFF}, {36, 0xFD}, {72, 1}}, true, 0},
      {"any non-zero side byte is White", {{32, 1}, {39, 0xFF}, {72, 7}}, true, 24},
      {"a full history", {{32, 1}, {39, 0xFF}, {72, 1}}, true, 255},
  };
  for (const Case& c : cases) {
    std::string record(RECORD_SIZE, '\0');
    for (const auto& [offset, value] : c.bytes) record[offset] = static_cast<char>(value);
    record[RECORD_HISTORY_LENGTH] = static_cast<char>(c.historyLength);
    for (int i = 0; i < c.historyLength; ++i) record[RECORD_HISTORY + i] = static_cast<char>('a' + i % 26);
    WriteFile("odd.k5g", record);
    HeadlessPushKeys("odd\r");
    LoadPosition();
    EXPECT_EQ(0, std::memcmp(positionRecord, record.data(), RECORD_SIZE)) << c.name;
    EXPECT_EQ(position.whiteToMove, c.whiteToMove) << c.name;
    EXPECT_EQ(humanPlaysWhite, c.whiteToMove) << c.name;
    EXPECT_EQ(moveHistory.length, c.historyLength) << c.name;
    EXPECT_EQ(std::string(moveHistory.c_str()), record.substr(RECORD_HISTORY, c.historyLength)) << c.name;
  }
}

// A refused load leaves everything as it was and writes nothing to the log.
TEST_F(PositionFiles, RefusedLoadsChangeNothing) {
  struct Case {
    const char* name;
    const char* keys;
    int kind;  // 0 no file, 1 bytes below, 2 a directory
    std::string bytes;
  };
  const std::string good = HandMadeRecord();
  auto with = [&good](int offset, int value) {
    std::string bytes = good;
    bytes[offset] = static_cast<char>(value);
    return bytes;
  };
  const Case cases[] = {
      {"missing file", "nothere\r", 0, ""},
      {"empty file", "empty\r", 1, ""},
      {"one byte short", "short\r", 1, good.substr(0, RECORD_SIZE - 1)},
      {"ten bytes", "ten\r", 1, good.substr(0, 10)},
      {"board byte 7 on h8", "bad1\r", 1, with(63, 7)},
      {"board byte -7 on a1", "bad2\r", 1, with(0, 0xF9)},
      {"board byte 128 on e4", "bad3\r", 1, with(4 * 8 + 3, 0x80)},
      {"negative move number", "bad4\r", 1, with(67, 0x80)},
      {"a directory of that name", "dir\r", 2, ""},
      {"the bare extension, missing", "\r", 0, ""},
  };
  Play("e2e4");
  TakeSnapshot();
  Play("e7e5");
  gameOver = true;
  humanPlaysWhite = false;
  scoreText.set("0.3");
  for (const Case& c : cases) {
    const std::string file = std::string(c.keys, std::strlen(c.keys) - 1) + ".k5g";
    if (c.kind == 1) WriteFile(file.c_str(), c.bytes);
    if (c.kind == 2) {
      ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    }
    ShowMessage("      e7-e5");
    const GameState before = GameState::Now();
    const std::string logBefore = Log();
    HeadlessPushKeys(c.keys);
    LoadPosition();
    SCOPED_TRACE(c.name);
    ExpectNothingChanged(before, GameState::Now());
    EXPECT_EQ(Log(), logBefore);
    EXPECT_EQ(MessagePanel(), EmptyPanel()) << "only the prompt's clearing";
    EXPECT_EQ(HeadlessKeysWaiting(), 0);
  }
}

// A position that cannot be played on (a king missing or one too many, a
// king that the side to move could take) is refused with a message, and the
// game stays as it was; a FIFO of the name is skipped without waiting for a
// writer.
TEST_F(PositionFiles, ImpossiblePositionsAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> bytes;  // (offset, value) over an empty record, White to move
  };
  // a1 is byte 0, a2 byte 1, ..., b1 byte 8, ..., h8 byte 63.
  const Case cases[] = {
      {"the kings side by side", {{4 * 8 + 3, 1}, {4 * 8 + 4, 0xFF}}},
      {"no white king", {{4 * 8 + 7, 0xFF}, {0, 2}}},
      {"no black king", {{4 * 8, 1}}},
      {"no kings at all", {{0, 6}}},
      {"two white kings", {{4 * 8, 1}, {7 * 8, 1}, {4 * 8 + 7, 0xFF}}},
      {"the black king attacked by a white rook", {{4 * 8, 1}, {4 * 8 + 7, 0xFF}, {0 * 8 + 7, 3}}},
  };
  Play("e2e4");
  TakeSnapshot();
  Play("e7e5");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string record(RECORD_SIZE, '\0');
    for (const auto& [offset, value] : c.bytes) record[offset] = static_cast<char>(value);
    record[RECORD_WHITE_TO_MOVE] = 1;
    WriteFile("odd.k5g", record);
    ShowMessage("      e7-e5");
    const GameState before = GameState::Now();
    const std::string logBefore = Log();
    HeadlessPushKeys("odd\r");
    LoadPosition();
    ExpectNothingChanged(before, GameState::Now());
    EXPECT_EQ(Log(), logBefore);
    EXPECT_STREQ(messageLines[MESSAGE_LINES].c_str(), "Not loaded");
  }
  // A FIFO: the open would wait for a writer for ever.
  ASSERT_EQ(mkfifo("fifo.k5g", 0600), 0);
  const GameState before = GameState::Now();
  HeadlessPushKeys("fifo\r");
  LoadPosition();
  ExpectNothingChanged(before, GameState::Now());
}

// The file size limit of this process for the life of the object, with
// SIGXFSZ either ignored (a write beyond it fails) or left to kill.
constexpr rlim_t SIZE_LIMIT_BELOW_A_RECORD = 100;
class FileSizeLimit {
 public:
  explicit FileSizeLimit(bool killOnExcess) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previousHandler_ = signal(SIGXFSZ, killOnExcess ? SIG_DFL : SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = SIZE_LIMIT_BELOW_A_RECORD;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, previousHandler_);
  }
 private:
  rlimit before_;
  sighandler_t previousHandler_;
};

// A Save that cannot complete keeps the game, the snapshot and the earlier
// file of that name, and says so.
TEST_F(PositionFiles, FailedSaveKeepsTheGameAndSaysNotSaved) {
  struct Case {
    const char* name;
    const char* keys;
    bool directory;  // else a file whose new record outgrows the size limit
  };
  const Case cases[] = {
      {"the name is a directory's", "dir\r", true},
      {"the write fails", "full\r", false},
  };
  Play("d2d4");
  Play("d7d5");
  TakeSnapshot();
  Play("c2c4");
  ASSERT_EQ(mkdir("dir.k5g", 0755), 0);
  WriteFile("full.k5g", "an earlier save");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameState before = GameState::Now();
    const std::string logBefore = Log();
    HeadlessPushKeys(c.keys);
    {
      std::optional<FileSizeLimit> limit;
      if (!c.directory) limit.emplace(false);
      SavePosition();  // returns: the game goes on
    }
    ExpectNothingChanged(before, GameState::Now());
    EXPECT_EQ(Log(), logBefore);
    EXPECT_STREQ(messageLines[MESSAGE_LINES].c_str(), "Not saved");
  }
  EXPECT_EQ(scratch.read("full.k5g"), "an earlier save");
  EXPECT_EQ(system("test $(ls -A | wc -l) = 3"), 0) << "a temporary file was left: only games.txt, dir.k5g, full.k5g";
}

// Killed in the middle of writing the new record (by SIGXFSZ, as the file
// outgrows the limit), the program leaves the earlier save of that name whole.
TEST_F(PositionFiles, KillDuringSaveKeepsTheEarlierSave) {
  Play("e2e4");
  HeadlessPushKeys("sweep\r");
  SavePosition();
  const std::string earlier = scratch.read("sweep.k5g");
  ASSERT_EQ(earlier.size(), static_cast<size_t>(RECORD_SIZE));
  Play("e7e5");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    HeadlessPushKeys("sweep\r");
    FileSizeLimit limit(true);
    SavePosition();
    _exit(0);  // not reached: the write beyond the limit kills the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the Save was not stopped";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(scratch.read("sweep.k5g"), earlier);
}

// Whatever is typed, the file lands in the working directory.
TEST_F(PositionFiles, SaveStaysInTheWorkingDirectory) {
  HeadlessPushKeys("../evil\r");
  SavePosition();
  EXPECT_EQ(scratch.read("evil.k5g").size(), static_cast<size_t>(RECORD_SIZE));
  EXPECT_EQ(access((scratch.path() + "/../evil.k5g").c_str(), F_OK), -1);
}

}  // namespace
