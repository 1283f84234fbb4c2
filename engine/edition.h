// The facts in which the two editions differ in the shared units: sizes,
// texts and rules, each a named value that the shared code reads, and that
// it branches on (with if constexpr) only where its code itself differs.
// The classic edition's libraries are compiled with KALTO_CLASSIC defined
// (see classic/units.cmake); everything else builds kalto.
// CLASSIC_EDITION itself is read outside this file only by tables that
// hold both editions' values side by side: the screen map's texts
// (engine/screenmap.h), the editor's dialog, the board's start colours, the
// book's slots and the bitboard generator's move bytes.
#pragma once
#include <cstdint>
#include "platform/graphics.h"  // the palette's names

#if defined(KALTO_CLASSIC)
constexpr bool CLASSIC_EDITION = true;
#else
constexpr bool CLASSIC_EDITION = false;
#endif

// Move tables of the position model: kalto keeps 200 moves for plies 1..41
// and per-ply counts for 1..44; the classic edition keeps 250 moves for
// plies 1..29 and drops any further move.
constexpr int32_t EDITION_MAX_MOVES_PER_PLY = CLASSIC_EDITION ? 250 : 200;
constexpr int32_t EDITION_MAX_LIST_PLY = CLASSIC_EDITION ? 29 : 41;
constexpr int32_t EDITION_MAX_TABLE_PLY = CLASSIC_EDITION ? 29 : 44;
constexpr int32_t EDITION_MAX_SEARCH_PLY = CLASSIC_EDITION ? 29 : 40;
// The generator: the classic edition tests every candidate for the king's
// safety (kalto skips the test where no enemy slider shares a line with the
// king) and gives each move the victim class as its fifth byte (kalto: the
// order class).
constexpr bool EDITION_EVERY_CANDIDATE_TESTED = CLASSIC_EDITION;
constexpr bool EDITION_VICTIM_CLASS_BYTE = CLASSIC_EDITION;

// Game control and display. The classic edition shares the log format, the
// book lookup, the board drawing, the move entry and the editor with kalto;
// these are the facts in which those shared units differ.
// The game log: kalto appends to "games.txt" across runs with Linux line
// ends; the classic edition creates "weplayed.txt" anew at every start and
// ends its lines with carriage return and line feed, as DOS text files do.
constexpr const char* EDITION_GAME_LOG_NAME = CLASSIC_EDITION ? "weplayed.txt" : "games.txt";
constexpr bool EDITION_LOG_CREATED_ANEW = CLASSIC_EDITION;
constexpr const char* EDITION_LINE_END = CLASSIC_EDITION ? "\r\n" : "\n";
constexpr const char* EDITION_LOG_END_LINE = CLASSIC_EDITION ? "End of games. Thanks for playing!" : "End of games";
// The opening book: slots, and the shuffle's passes over them. The classic
// shuffle draws again when it draws the slot it is at.
constexpr int32_t EDITION_BOOK_SLOTS = CLASSIC_EDITION ? 308 : 264;
constexpr int32_t EDITION_SHUFFLE_PASSES = CLASSIC_EDITION ? 2 : 1;
constexpr bool EDITION_SHUFFLE_SKIPS_OWN_SLOT = CLASSIC_EDITION;
// The move history of a set-up game: a text no book line begins with.
constexpr const char* EDITION_SETUP_HISTORY = CLASSIC_EDITION ? "kumma" : "towerofpowerisagreatband";
// Move entry: in the classic edition the key that opens the entry already
// steers (or selects), and the promotion prompt stands inside the square.
constexpr bool EDITION_FIRST_ENTRY_KEY_ACTS = CLASSIC_EDITION;
constexpr bool EDITION_PROMOTION_PROMPT_IN_SQUARE = CLASSIC_EDITION;
// The position editor: its two titles (the classic edition writes them with
// capitals); the random set-up ("?" or F5): kalto's shuffled back rank,
// whose castling follows from the board, or the classic edition's few
// pieces anywhere, after which the questions are asked; the classic
// edition's last question, mates only (its solver); and kalto's best line,
// erased as a set-up begins.
constexpr const char* EDITION_BLACK_PIECES_TITLE = CLASSIC_EDITION ? "Black pieces:" : "black pieces:";
constexpr const char* EDITION_WHITE_PIECES_TITLE = CLASSIC_EDITION ? "White pieces:" : "white pieces:";
constexpr bool EDITION_RANDOM_SETUP_SHUFFLES_BACK_RANK = !CLASSIC_EDITION;
constexpr bool EDITION_MATE_SOLVER = CLASSIC_EDITION;
constexpr bool EDITION_SETUP_ERASES_BEST_LINE = !CLASSIC_EDITION;
// A played move: kalto keeps a snapshot for its takeback; the classic
// edition, which has none, keeps the last piece each colour moved, which
// its engine reads where kalto's reads the position's piece history.
constexpr bool EDITION_TAKEBACK = !CLASSIC_EDITION;
constexpr bool EDITION_LAST_PIECE_MOVED_KEPT = CLASSIC_EDITION;
// The board shows coordinate labels only in kalto.
constexpr bool EDITION_COORDINATE_LABELS = !CLASSIC_EDITION;

// The main program's messages: a window that cannot be opened is reported
// on standard output, in the classic edition after the name of its
// graphics driver; kalto says goodbye at the exit, the classic edition
// prints nothing.
constexpr const char* EDITION_GRAPHICS_ERROR_PREFIX = CLASSIC_EDITION ? "EGA/VGA: " : "";
constexpr const char* EDITION_FAREWELL = CLASSIC_EDITION ? nullptr : "Thank you for playing KALTO 5. Goodbye!\n";

// The root search: the deepest iteration each engine completes (kalto stops
// after depth 38, the classic engine after depth 20).
constexpr int32_t EDITION_MAX_ITERATION_DEPTH = CLASSIC_EDITION ? 20 : 38;

// The UCI front ends: the deepest "go depth" (the engine's deepest iteration).
constexpr int64_t EDITION_UCI_MAX_DEPTH = EDITION_MAX_ITERATION_DEPTH;

// The seconds per move: 5 at start-up in both editions; stepped by "+" and
// "-", past 9999 they wrap to the fewest, below the fewest to the most.
// kalto's fewest is 0; the classic program's is 2, so its seconds never
// leave 2..9900.
constexpr int32_t EDITION_START_SECONDS_PER_MOVE = 5;
constexpr int32_t EDITION_MIN_SECONDS_PER_MOVE = CLASSIC_EDITION ? 2 : 0;
constexpr int32_t EDITION_MAX_SECONDS_PER_MOVE = 9900;

// The board's colours at start-up: kalto starts with the first of its F7
// schemes (display/board.h); the classic edition, which has no F7, with
// yellow light and brown dark squares. The cursor is White in kalto (F7
// keeps it so) and light blue in the classic edition.
constexpr int32_t CLASSIC_LIGHT_SQUARES = YELLOW;
constexpr int32_t CLASSIC_DARK_SQUARES = BROWN;
constexpr int32_t EDITION_CURSOR_COLOUR = CLASSIC_EDITION ? LIGHTBLUE : WHITE;
