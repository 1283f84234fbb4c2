// What the UCI front ends of kalto-uci and kalto-classic-uci read and answer
// alike: the command line cut into words, the replies, the start of
// "position", the limits of "go" and the commands
// without an edition of their own. Compiled into each program with its
// edition's engine tables (engine/edition.h); each front end keeps what its
// engine does differently.
#pragma once
#include <cstdint>

#include "engine/fixedtext.h"
#include "engine/position.h"
#include "uci/input.h"

namespace uci {

constexpr int32_t MAX_WORDS = INPUT_LINE_CAPACITY / 2 + 1;
extern const char* words[MAX_WORDS];  // the words of the command being answered
extern int32_t wordCount;             // 0..MAX_WORDS

// Cuts line into words in place (blanks become zeros).
void splitWords(char* line);
bool same(const char* a, const char* b);
bool sameIgnoringCase(const char* a, const char* b);

// A line on standard output.
void say(const char* text);
void say(const FixedText& text);
// "info string <text><detail>": how every refused input is answered.
void sayInfo(const char* text, const char* detail = "");

// ---- position ----

// The last position command was too long and was dropped: the game position
// is not the one the GUI means, so every go is refused (with an info
// string, and no bestmove) until a position or ucinewgame sets one.
extern bool positionLost;
// A line the input dropped as too long, known by its first word.
void noteDroppedLine(const char* firstWord);
// False, with the info string, while positionLost holds.
bool goAllowed();

// Why the engine cannot play from the game position, or nullptr: it needs
// one king of each colour, and the side that has just moved cannot be in check.
const char* positionProblem();

// The squares of a move in UCI text ("e2e4", "e7e8n"); false when the text
// is no move.
bool readUciSquares(const char* text, Move& wanted);
// The promotion kind of a legal move's text: its letter, a queen without
// one; false when a letter stands where no pawn promotes, or is no piece.
bool promotionKindFor(const char* text, const Move& wanted, int32_t& kind);

// "position startpos|fen <FEN>" up to the move list: sets the game position
// (a FEN without the move number counts from the game's first move) and
// leaves at on the word after it. False, with an info string and the
// position as it was, when refused. `startpos`: the initial position was set.
// A position set here ends positionLost.
bool readPositionStart(int32_t& at, bool& startpos);
// "[moves <m1> ...]" from at: plays each move with the front end's
// playUciMove, stopping before the first illegal one.
void playMoveWords(int32_t at);
// Each front end's own: plays a move in UCI text when it is legal in the
// game position, as its program plays a move; false (position unchanged) else.
bool playUciMove(const char* text);

// ---- go ----

struct GoRequest {
  int64_t timeLeft[2] = {0, 0};   // [BLACK_SIDE], [WHITE_SIDE], milliseconds
  bool haveTime[2] = {false, false};
  int64_t increment[2] = {0, 0};
  int64_t movesToGo = 0;          // 0: not given
  int64_t moveTime = -1;          // milliseconds, -1: not given
  int64_t depth = 0;              // 0: no depth limit
  int64_t nodes = 0;              // 0: no node limit
  int64_t perftDepth = -1;        // -1: a search, not perft
  bool perftRefused = false;      // perft without a depth it can count: nothing runs
  int64_t mate = 0;               // 0: no mate search
  bool infinite = false;
  bool ponder = false;            // search the position until ponderhit (then as the limits say) or stop
};

// The number after a go keyword; false (with an info string) when it is
// missing or malformed. A malformed value is passed over, a keyword is not.
bool readNumber(int32_t& at, int64_t& value);
// Reads the go word at `at` (and its number) when both editions read it
// alike; false, nothing read, for any other word.
bool readCommonGoWord(int32_t& at, GoRequest& request);
// The words of go from at into the request, each unknown one answered with
// an info string. "searchmoves" sets the engine's allowed root moves
// (engine/rootmoves.h), which are cleared first; the front end clears them
// again once the search has answered.
void readGo(int32_t at, GoRequest& request);
// go perft <D>: each root move with its count, as "e2e4: 20", a blank line
// and "Nodes searched: N", counted with the edition's generator. isready,
// stop and quit are seen during the count: stop ends it, with only the root
// moves it finished listed and the total marked "(partial)".
void runPerft(int32_t depth);
// The milliseconds the request allows the side to move: the smaller of
// movetime and the clock's share when either is given; -1 when neither is.
int64_t requestedMilliseconds(const GoRequest& request);

// ---- the rest ----

// Answers isready, quit, d and the commands that need nothing; false for
// any other command.
bool answerCommonCommand(const char* command);

// Appends " nodes N time T" (and " nps X" when withSpeed) of a search begun
// at startMilliseconds (MonotonicMilliseconds) with `nodes` generations.
void appendFigures(FixedText& line, uint64_t startMilliseconds, int64_t nodes, bool withSpeed);
// "info depth D nodes N nps X time T currmove M currmovenumber K": a
// search's progress while a long iteration runs. rootMove is the index in
// the root list of the move being searched (none outside 1..moveCount[1]),
// its text read on rootBoard, the board the search started from.
void sayProgress(int32_t depth, uint64_t startMilliseconds, int64_t nodes, int32_t rootMove,
                 const PieceCode rootBoard[64]);

}  // namespace uci
