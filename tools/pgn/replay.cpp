// Replaying a game of the log.
//
// A takeback returns to the position before the user's last move, which
// the log does not name; the move logged next gives it away. Its move
// number and side pick the one earlier position of the line it was played
// from (White's move numbered N: White to move with N - 1 moves counted;
// Black's: Black to move, with the number of the White move that follows).
// Several takebacks in a row return to the same position. With nothing to
// tell, the takeback undoes the user's move and the computer's reply.
#include "tools/pgn/replay.h"

#include "engine/movegen.h"

GameEvent gameEvents[MAX_GAME_EVENTS];
int32_t gameEventCount = 0;
LineState lineStates[MAX_LINE_PLIES + 1];
LinePly linePlies[MAX_LINE_PLIES];
int32_t linePlyCount = 0;

namespace {

constexpr int32_t NO_PLY = -1;
constexpr int32_t PLIES_OF_A_TAKEBACK = 2;  // the user's move and the reply, when nothing tells otherwise
// Replays one game may take while it finds out promotion pieces; a log
// crafted to need more is refused rather than replayed without end.
constexpr int32_t MAX_REPLAYS = 200;
constexpr int32_t PROMOTION_KINDS[] = {QUEEN, ROOK, BISHOP, KNIGHT};  // the default first
constexpr char PIECE_LETTERS[PAWN + 1] = {'?', 'K', 'Q', 'R', 'B', 'N', ' '};
constexpr const char* PIECE_NAMES[PAWN + 1] = {"nothing", "king", "queen", "rook", "bishop", "knight", "pawn"};

// The piece chosen for each promoting event, and whether a later move of
// the piece has told it.
int32_t promotionChoice[MAX_GAME_EVENTS];
bool promotionKnown[MAX_GAME_EVENTS];

enum class Outcome : uint8_t { DONE, FAILED, PROMOTION_TOLD };

// How one replay attempt went.
struct Attempt {
  Outcome outcome;
  int32_t event;      // FAILED: the event that did not fit; PROMOTION_TOLD: the promoting event
  int32_t kind;       // PROMOTION_TOLD: the piece the later move names
  FixedText error;
};

int32_t KindOf(PieceCode piece) { return piece < 0 ? -piece : piece; }

void AppendSquare(FixedText& text, int32_t file, int32_t rank) {
  text.append(static_cast<char>('a' + file - 1)).append(static_cast<char>('0' + rank));
}

// The move as the log wrote it, "Ng1-f3", for error reports.
void AppendLogged(FixedText& text, const LoggedMove& move) {
  if (move.piece != ' ') text.append(move.piece);
  AppendSquare(text, move.fromFile, move.fromRank);
  text.append(move.capture ? 'x' : '-');
  AppendSquare(text, move.toFile, move.toRank);
}

// Generates the legal moves of the side to move at ply 1.
void GenerateHere() {
  refreshKingSquares();
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
}

// The next move event after index, or NO_PLY.
int32_t NextMoveEvent(int32_t index) {
  for (int32_t e = index + 1; e < gameEventCount; ++e)
    if (gameEvents[e].kind == EventKind::MOVE) return e;
  return NO_PLY;
}

// The latest ply of the line, at or before limit, whose state has this side
// to move and, when number is not NO_PLY, this move number.
int32_t FindPly(int32_t limit, bool whiteToMove, int32_t number) {
  for (int32_t ply = limit; ply >= 0; --ply) {
    const LineState& state = lineStates[ply];
    if (state.position.whiteToMove == whiteToMove && (number == NO_PLY || state.moveNumber == number)) return ply;
  }
  return NO_PLY;
}

// The ply the takeback at event index returns to, or NO_PLY.
int32_t TakebackTarget(int32_t index) {
  // With nothing to tell: the user's move and the computer's reply (also
  // when the reply mated the user).
  int32_t guess = linePlyCount - PLIES_OF_A_TAKEBACK;
  if (guess < 0) guess = 0;
  const int32_t next = NextMoveEvent(index);
  if (next == NO_PLY) return guess;
  const LoggedMove& move = gameEvents[next].move;
  if (move.byWhite) return FindPly(linePlyCount, true, move.number - 1);
  // Black's move: the White move right after it tells the number.
  if (next + 1 < gameEventCount && gameEvents[next + 1].kind == EventKind::MOVE && gameEvents[next + 1].move.byWhite)
    return FindPly(linePlyCount, false, gameEvents[next + 1].move.number - 1);
  const int32_t nearGuess = guess + 1 <= linePlyCount ? guess + 1 : guess;
  return FindPly(nearGuess, false, NO_PLY);
}

void Fail(Attempt& attempt, int32_t event, const char* text) {
  attempt.outcome = Outcome::FAILED;
  attempt.event = event;
  attempt.error.set(text);
}

// Plays one logged move on the last state of the line; false when it does
// not fit, or when it tells what an earlier promotion became.
//   1. The side to move and White's move number must be the logged ones.
//   2. The squares must make a legal move of the engine's generator.
//   3. The piece letter must name the piece on the from-square; a promoted
//      piece named otherwise tells what its promotion was.
//   4. The capture mark must say whether the move captures.
//   5. The move is played, a promotion with the piece chosen so far.
bool PlayLogged(int32_t event, const GameStart& start, Attempt& attempt) {
  const LoggedMove& logged = gameEvents[event].move;
  LineState& before = lineStates[linePlyCount];
  position = before.position;
  FixedText what;
  AppendLogged(what, logged);
  // 1. The side and the move number.
  if (logged.byWhite != position.whiteToMove) {
    if (!logged.byWhite && linePlyCount == 0 && start.fromHeader && event == 0) {
      Fail(attempt, event, "the game's first line holds only Black's move: it began from a set-up position, "
                           "which the log does not hold");
      return false;
    }
    Fail(attempt, event, "");
    attempt.error.append(logged.byWhite ? "White's move " : "Black's move ").append(what.c_str());
    attempt.error.append(logged.byWhite ? " where Black is to move" : " where White is to move");
    return false;
  }
  if (logged.byWhite && logged.number != before.moveNumber + 1) {
    Fail(attempt, event, "");
    attempt.error.append("move number ").appendInt(logged.number).append(" where ");
    attempt.error.appendInt(before.moveNumber + 1).append(" comes next");
    return false;
  }
  // 2. A legal move of the engine's generator.
  GenerateHere();
  Move played{};
  bool legal = false;
  for (int32_t i = 1; i <= moveCount[1] && !legal; ++i) {
    const Move& candidate = moveList[1][i];
    if (candidate.fromFile == logged.fromFile && candidate.fromRank == logged.fromRank &&
        candidate.toFile == logged.toFile && candidate.toRank == logged.toRank) {
      played = candidate;
      legal = true;
    }
  }
  const PieceCode moving = boardAt(logged.fromFile, logged.fromRank);
  const int32_t fromIndex = squareIndex(logged.fromFile, logged.fromRank);
  // 3. The piece the log names; a promoted piece tells what it became.
  const int32_t kind = KindOf(moving);
  if (moving != EMPTY && PIECE_LETTERS[kind] != logged.piece) {
    const int16_t promoting = before.promotedBy[fromIndex];
    const bool officer = logged.piece == 'Q' || logged.piece == 'R' || logged.piece == 'B' || logged.piece == 'N';
    if (promoting != NOT_PROMOTED && !promotionKnown[promoting] && officer) {
      attempt.outcome = Outcome::PROMOTION_TOLD;
      attempt.event = promoting;
      for (int32_t k = KING; k < PAWN; ++k)
        if (PIECE_LETTERS[k] == logged.piece) attempt.kind = k;
      return false;
    }
  }
  if (!legal) {
    Fail(attempt, event, "");
    attempt.error.append(what.c_str()).append(" is not a legal move here");
    if (start.fromHeader)
      attempt.error.append(" (if the game began from a set-up position, the log does not hold that position)");
    return false;
  }
  if (PIECE_LETTERS[kind] != logged.piece) {
    Fail(attempt, event, "");
    attempt.error.append(what.c_str()).append(": the piece on that square is a ").append(PIECE_NAMES[kind]);
    return false;
  }
  // 4. The capture mark.
  const bool enPassant = kind == PAWN && played.fromFile != played.toFile && boardAt(played.toFile, played.toRank) == EMPTY;
  const bool capture = boardAt(played.toFile, played.toRank) != EMPTY || enPassant;
  if (capture != logged.capture) {
    Fail(attempt, event, "");
    attempt.error.append(what.c_str()).append(capture ? ": the move captures" : ": the move captures nothing");
    return false;
  }
  if (linePlyCount >= MAX_LINE_PLIES) {
    Fail(attempt, event, "the game is too long to convert");
    return false;
  }
  // 5. Played, with the promotion piece chosen so far.
  const bool promotion = kind == PAWN && (played.toRank == 8 || played.toRank == 1);
  const int32_t promotionKind = promotion ? promotionChoice[event] : 0;
  LineState& after = lineStates[linePlyCount + 1];
  after = before;
  position = before.position;
  applyPlayedMove(played, promotion ? promotionKind : QUEEN);
  refreshKingSquares();
  after.position = position;
  after.moveNumber = before.moveNumber + (logged.byWhite ? 1 : 0);
  const int32_t toIndex = squareIndex(played.toFile, played.toRank);
  after.promotedBy[toIndex] = promotion ? static_cast<int16_t>(event) : before.promotedBy[fromIndex];
  after.promotedBy[fromIndex] = NOT_PROMOTED;
  if (enPassant) after.promotedBy[squareIndex(played.toFile, played.fromRank)] = NOT_PROMOTED;
  linePlies[linePlyCount] = LinePly{played, promotionKind};
  ++linePlyCount;
  return true;
}

// One replay with the promotion choices as they stand.
void ReplayOnce(const GameStart& start, Attempt& attempt) {
  attempt.outcome = Outcome::DONE;
  attempt.error.clear();
  lineStates[0].position = start.position;
  lineStates[0].moveNumber = start.moveNumber;
  for (int16_t& by : lineStates[0].promotedBy) by = NOT_PROMOTED;
  linePlyCount = 0;
  for (int32_t event = 0; event < gameEventCount; ++event) {
    if (gameEvents[event].kind == EventKind::TAKEBACK) {
      // A second note in a row returns to the same position as the first.
      if (event > 0 && gameEvents[event - 1].kind == EventKind::TAKEBACK) continue;
      const int32_t target = TakebackTarget(event);
      if (target == NO_PLY) {
        Fail(attempt, event, "the move after this takeback continues no earlier position of the game");
        return;
      }
      linePlyCount = target;
      continue;
    }
    if (!PlayLogged(event, start, attempt)) return;
  }
  position = lineStates[linePlyCount].position;
}

bool IsUntoldPromotion(int32_t event) {
  return gameEvents[event].kind == EventKind::MOVE && !promotionKnown[event] &&
         promotionChoice[event] != 0;
}

}  // namespace

// 1. Every promotion starts as a queen.
// 2. Replay; when a later move names a promoted piece, note its kind and
//    replay again.
// 3. When a move does not fit, try the other pieces for the promotions
//    before it; keep one that carries the game further, or give up.
bool ReplayGame(const GameStart& start, FixedText& error, int32_t& errorLine) {
  // 1. Every pawn move to the last rank may be a promotion: a queen until told.
  for (int32_t event = 0; event < gameEventCount; ++event) {
    const LoggedMove& move = gameEvents[event].move;
    const bool lastRank = move.piece == ' ' && (move.toRank == 8 || move.toRank == 1);
    promotionChoice[event] = gameEvents[event].kind == EventKind::MOVE && lastRank ? QUEEN : 0;
    promotionKnown[event] = false;
  }
  Attempt attempt;
  int32_t replays = 0;
  for (;;) {
    // 2. Replay; a later move of a promoted piece names its kind.
    ++replays;
    ReplayOnce(start, attempt);
    if (attempt.outcome == Outcome::DONE) return true;
    if (replays >= MAX_REPLAYS && attempt.outcome == Outcome::PROMOTION_TOLD) {
      error.set("the pieces its promotions became cannot be told");
      errorLine = gameEvents[attempt.event].lineNumber;
      return false;
    }
    if (attempt.outcome == Outcome::PROMOTION_TOLD) {
      promotionChoice[attempt.event] = attempt.kind;
      promotionKnown[attempt.event] = true;
      continue;
    }
    // 3. A move that does not fit may follow an under-promotion: try the
    // other pieces for the untold promotions before it, latest first, and
    // keep the first that carries the game further.
    const Attempt failed = attempt;
    bool further = false;
    for (int32_t event = failed.event - 1; event >= 0 && !further; --event) {
      if (!IsUntoldPromotion(event)) continue;
      for (int32_t k = 1; k < 4 && !further && replays < MAX_REPLAYS; ++k) {
        promotionChoice[event] = PROMOTION_KINDS[k];
        ++replays;
        ReplayOnce(start, attempt);
        further = attempt.outcome != Outcome::FAILED || attempt.event > failed.event;
      }
      if (further) {
        promotionKnown[event] = true;
      } else {
        promotionChoice[event] = QUEEN;
      }
    }
    if (further) continue;
    error = failed.error;
    errorLine = gameEvents[failed.event].lineNumber;
    return false;
  }
}
