// The map of the screen around the board: every text that more than one
// operation draws or erases, with its place, size and colour, and the
// helpers that draw and erase it. It sits in the engine, the lowest layer
// that draws, so that the thinking displays of both editions, the display
// and the game control all take their places from here. It is one table for
// both editions: where the classic edition differs, the entry says so
// (CLASSIC_EDITION, engine/edition.h).
//
// A text is placed by the top-left corner of its first character cell and
// erased by drawing the same text again in Black. Between operations the
// text size is 2: the helpers switch to a text's own size and back.
//
// Two guarantees of the helpers keep the left column (beside the board) free
// of debris:
// - a count that can outgrow its field (the nodes text, past a billion) is
//   cut at the grid's left line, in its colour and in Black alike, so that it
//   never draws onto the grid or a square;
// - an erase repairs the other texts it cut into: every left-column text
//   drawn through the helpers and not yet erased is remembered, and the ones
//   whose cells overlap the erased text are drawn again (the nodes text
//   shares its rows with " OVER", which Takeback and Load erase whether it
//   is shown or not).
#pragma once
#include <cstdint>
#include "engine/edition.h"
#include "platform/graphics.h"

constexpr int32_t NORMAL_TEXT_SIZE = 2;  // the size between operations

struct ScreenText {
  int16_t x;          // top-left corner of the first character cell
  int16_t y;
  int8_t size;        // text size 1 (8-pixel cells), 2 or 3
  int8_t colour;      // palette index the text is shown in
  const char* words;  // the fixed text, or nullptr for one the program composes
  bool cutAtGrid = false;  // a count that can outgrow its field: never drawn past the board's grid
};

// The board's grid: left line and top line, and the span of its eight
// 50-pixel squares. The left column lies left of it, beside its rows.
constexpr int32_t BOARD_GRID_LEFT = 120;
constexpr int32_t BOARD_GRID_TOP = 40;
constexpr int32_t BOARD_GRID_SPAN = 400;

// Draws text at the item's place and size in the colour; size 2 on return.
// Black erases: the remembered texts it overlapped are drawn again.
void drawScreenText(const ScreenText& item, const char* text, int32_t colour);
// Forgets every remembered text; for a screen that has just been cleared.
void forgetScreenTexts();
// The characters of text that an item shows: all of them, or for a count
// cut at the grid, as many as fit left of it.
int32_t shownLength(const ScreenText& item, const char* text);
// The character of text, shown at the item's place and size, whose cell
// holds the picture point (x, y); 0 when the point is on none of them. A
// pointer press finds the letter of a choice this way.
char characterAt(const ScreenText& item, const char* text, int32_t x, int32_t y);
inline char characterAt(const ScreenText& item, int32_t x, int32_t y) { return characterAt(item, item.words, x, y); }
inline void showScreenText(const ScreenText& item, const char* text) { drawScreenText(item, text, item.colour); }
inline void eraseScreenText(const ScreenText& item, const char* text) { drawScreenText(item, text, BLACK); }
// The same for the fixed texts.
inline void showScreenText(const ScreenText& item) { drawScreenText(item, item.words, item.colour); }
inline void eraseScreenText(const ScreenText& item) { drawScreenText(item, item.words, BLACK); }

// The left column: the thinking display.
constexpr ScreenText NODES_TEXT = CLASSIC_EDITION ? ScreenText{0, 430, 1, LIGHTBLUE, nullptr, true}
                                                  : ScreenText{0, 250, 1, BLUE, nullptr, true};
constexpr ScreenText CURRENT_MOVE_TEXT = {5, 262, 1, BLUE, nullptr};  // the root move being searched
constexpr ScreenText BEST_LINE_TEXT = {5, 275, 2, CLASSIC_EDITION ? LIGHTBLUE : BLUE, nullptr};
constexpr ScreenText SCORE_TEXT = {5, 300, 2, CLASSIC_EDITION ? LIGHTBLUE : BLUE, nullptr};

// The left column: the game's fixed texts.
constexpr ScreenText GAME_OVER_FIRST = {20, 220, 2, YELLOW, " GAME"};
constexpr ScreenText GAME_OVER_SECOND = {20, 250, 2, YELLOW, " OVER"};
constexpr ScreenText YOUR_TEXT = {0, 330, 2, GREEN, "Your"};
constexpr ScreenText MOVE_TEXT = {0, 360, 2, GREEN, "move"};
constexpr ScreenText WAIT_TEXT = {0, 360, 2, LIGHTRED, " Wait"};  // the classic edition's, while it searches
constexpr ScreenText SPACE_PROMPT = CLASSIC_EDITION ? ScreenText{30, 392, 1, GREEN, "SPACE ="}
                                                    : ScreenText{25, 392, 1, GREEN, " SPACE"};
constexpr ScreenText MOVE_NOW_PROMPT = {20, 410, 1, CLASSIC_EDITION ? GREEN : LIGHTGRAY, "MOVE NOW!"};
constexpr ScreenText PROMOTION_TITLE = {0, 85, 2, YELLOW, "SELECT:"};
constexpr ScreenText PROMOTION_FIRST_CHOICES = {0, 110, 2, WHITE, "Q/R/"};
constexpr ScreenText PROMOTION_SECOND_CHOICES = {0, 135, 2, WHITE, "B/N?"};

// The right column: the message panel, oldest line at the top, and the
// file-name prompt over it.
constexpr ScreenText MESSAGE_FIRST_LINE = {525, 65, 1, LIGHTGRAY, nullptr};
constexpr int32_t MESSAGE_LINE_PITCH = 15;        // pixels from one line to the next
constexpr int32_t MESSAGE_NEWEST_COLOUR = WHITE;  // the last line
constexpr ScreenText FILE_PROMPT_LABEL = {535, 340, 1, YELLOW, "Filename:"};
constexpr ScreenText FILE_PROMPT_NAME = {535, 370, 1, YELLOW, nullptr};
constexpr ScreenText FILE_PROMPT_RULE = {535, 380, 1, YELLOW, "--------"};

// The bottom line: the seconds per move ("    " and the time text) stand
// over the line's LightGray layer, in Yellow; 460 is 480 minus half of the
// board's top margin.
constexpr ScreenText BOTTOM_LINE = {CLASSIC_EDITION ? int16_t{75} : int16_t{5}, 460, 2, LIGHTGRAY, nullptr};
constexpr ScreenText TIME_TEXT = {BOTTOM_LINE.x, BOTTOM_LINE.y, 2, YELLOW, nullptr};

// " GAME" and " OVER", "Your" and "move": drawn and erased as pairs.
void drawGameOverText(int32_t colour);
void drawYourMoveText(int32_t colour);
