// Shared fixture pieces of the move-entry and editor tests: keys fed as
// strings, boards written as diagrams, and the picture compared with a fresh
// redraw of the position.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/board.h"
#include "engine/position.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/png.h"
#include "support/frame_pixels.h"

namespace editortest {

// Every character is one key as ReadKey delivers it; "\0" announces an
// extended key, so "\0K" is the Left arrow (write such texts with the s
// suffix of std::string_literals).
inline void PushKeys(const std::string& keys) {
  for (char key : keys) HeadlessPushKey(static_cast<unsigned char>(key));
}

// Runs an operation that reads keys; false when it asked for a key after the
// queue ran out (the headless backend then ends the run).
template <typename Operation>
bool RunWithKeys(const std::string& keys, Operation operation) {
  PushKeys(keys);
  try {
    operation();
  } catch (const HeadlessRunEnded&) {
    return false;
  }
  return true;
}

// A board diagram: eight rows, rank 8 first, file a to h, "." for empty,
// the editor's letters for pieces.
using Diagram = std::vector<std::string>;

inline PieceCode PieceOfLetter(char letter) {
  const char* letters = ".KQRBNP";
  for (int32_t kind = 1; kind <= PAWN; ++kind) {
    if (letter == letters[kind]) return static_cast<PieceCode>(kind);
    if (letter == letters[kind] + ('a' - 'A')) return static_cast<PieceCode>(-kind);
  }
  return EMPTY;
}

inline char LetterOfPiece(PieceCode piece) {
  const char* letters = ".KQRBNP";
  if (piece == EMPTY || !isPieceCode(piece)) return piece == EMPTY ? '.' : '#';
  return piece > 0 ? letters[piece] : static_cast<char>(letters[-piece] + ('a' - 'A'));
}

inline void SetBoard(const Diagram& rows) {
  for (int32_t rank = 8; rank >= 1; --rank)
    for (int32_t file = 1; file <= 8; ++file) boardAt(file, rank) = PieceOfLetter(rows[8 - rank][file - 1]);
}

inline Diagram BoardDiagram() {
  Diagram rows;
  for (int32_t rank = 8; rank >= 1; --rank) {
    std::string row;
    for (int32_t file = 1; file <= 8; ++file) row += LetterOfPiece(boardAt(file, rank));
    rows.push_back(row);
  }
  return rows;
}

// The editor's keys that type a diagram in, one key per square ("1" empties).
inline std::string EditorKeys(const Diagram& rows) {
  std::string keys;
  for (const std::string& row : rows)
    for (char square : row) keys += square == '.' ? '1' : square;
  return keys;
}

using Picture = std::vector<uint8_t>;

inline Picture CopyScreen() {
  return Picture(&frameBuffer[0][0], &frameBuffer[0][0] + SCREEN_WIDTH * SCREEN_HEIGHT);
}

// Differing pixels inside a rectangle (inclusive); saves both pictures as PNG
// files named after the test when any differ.
inline int DifferingPixels(const Picture& expected, const Picture& actual, int x0, int y0, int x1, int y1,
                           const char* name) {
  int differing = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      differing += expected[y * SCREEN_WIDTH + x] != actual[y * SCREEN_WIDTH + x];
  if (differing != 0) {
    std::string base = std::string(KALTO_BINARY_DIR) + "/" + name;
    WritePng((base + "-expected.png").c_str(), expected.data(), SCREEN_WIDTH, SCREEN_HEIGHT);
    WritePng((base + "-actual.png").c_str(), actual.data(), SCREEN_WIDTH, SCREEN_HEIGHT);
  }
  return differing;
}

// Board area x 120..520, y 40..440.
constexpr int BOARD_X0 = 120, BOARD_Y0 = 40, BOARD_X1 = 520, BOARD_Y1 = 440;

// Pixels of the board area that differ from a fresh redraw of the position:
// 0 when the screen shows exactly the board, with no cursor or mark left.
inline int BoardScreenMismatch(const char* name) {
  const Picture shown = CopyScreen();
  RedrawBoard();
  const Picture redrawn = CopyScreen();
  std::memcpy(&frameBuffer[0][0], shown.data(), shown.size());
  return DifferingPixels(redrawn, shown, BOARD_X0, BOARD_Y0, BOARD_X1, BOARD_Y1, name);
}

inline std::string TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

// A fresh screen with the grid and the initial position, White at the bottom,
// the cursor on a1, text size 2.
inline void FreshBoardScreen() {
  HeadlessReset();
  InitGraph(VGA, VGAHI, "");
  SetBkColor(BLACK);
  LightSquareColor = LIGHTGRAY;
  DarkSquareColor = DARKGRAY;
  CursorColor = WHITE;
  WhiteAtBottom = true;
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  DrawBoardGrid();
  setInitialPosition();
  RedrawBoard();
  CursorCol = 1;
  CursorRow = 1;
  moveNumber = 0;
  moveHistory.clear();
  gameOver = false;
  humanPlaysWhite = true;
}

}  // namespace editortest
