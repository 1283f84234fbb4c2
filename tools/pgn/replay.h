// One game of the log replayed with the engine's own generator: from the
// initial position or a loaded one, through the logged moves and takeback
// notes, to the line of moves the game ended with.
#pragma once
#include <cstdint>
#include "engine/fixedtext.h"
#include "engine/position.h"
#include "tools/pgn/logline.h"

constexpr int32_t MAX_GAME_EVENTS = 8000;  // moves and notes of one game; a longer game is refused
constexpr int32_t MAX_LINE_PLIES = MAX_GAME_EVENTS;
constexpr int16_t NOT_PROMOTED = -1;

enum class EventKind : uint8_t { MOVE, TAKEBACK };

struct GameEvent {
  EventKind kind;
  LoggedMove move;     // MOVE
  int32_t lineNumber;  // where the log holds it
};

// What a game starts from.
struct GameStart {
  Position position;   // king squares located
  int32_t moveNumber;  // the program's move number: White's next move is this + 1
  bool fromHeader;     // the initial position of a game header, not a loaded file
};

// The game state before each move of the line.
struct LineState {
  Position position;
  int32_t moveNumber;
  int16_t promotedBy[64];  // per square: the event whose promotion put the piece there, or NOT_PROMOTED
};

struct LinePly {
  Move move;
  int32_t promotionKind;  // QUEEN..KNIGHT for a promotion, else 0
};

extern GameEvent gameEvents[MAX_GAME_EVENTS];  // the game being converted, in log order
extern int32_t gameEventCount;                 // 0..MAX_GAME_EVENTS
extern LineState lineStates[MAX_LINE_PLIES + 1];  // lineStates[i]: before ply i; [linePlyCount]: the final state
extern LinePly linePlies[MAX_LINE_PLIES];
extern int32_t linePlyCount;                   // moves of the line that the game ended with

// Replays gameEvents from the start and leaves the resulting line in
// linePlies and lineStates. Promotions, which the log writes without the
// new piece, become queens unless a later move of the piece names another
// kind or only another kind lets the game go on. Returns false with the
// reason and the log line it concerns when the events are not a game
// from this start.
bool ReplayGame(const GameStart& start, FixedText& error, int32_t& errorLine);
