// Fuzz target: the position-file loader. Any bytes become "fuzz.k5g" and are
// loaded through the file-name prompt. A refused file must change nothing; an
// accepted one must become the game exactly, and the game must then go on
// from it: the legal moves, a short search that leaves the position as it
// found it, one move of each side, and a takeback that restores the loaded
// position.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "fuzz_support.h"
#include "game/computer.h"
#include "game/posfile.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/random.h"

namespace {

constexpr uint64_t FUZZ_SEED = 1;
constexpr int64_t SEARCH_NODES = 1500;        // a short search: stops at the first poll past this
constexpr int32_t SEARCH_HUNDREDTHS = 100;    // the clock limit beside it, never reached first

// What a load sets and a takeback must bring back.
struct GameState {
  PieceCode board[64];
  bool whiteToMove;
  uint8_t flags[6];
  uint8_t enPassant;
  int32_t moveNumber;
  std::string history;

  static GameState now() {
    GameState state;
    std::memcpy(state.board, position.board, sizeof state.board);
    state.whiteToMove = position.whiteToMove;
    const uint8_t flags[6] = {position.whiteKingMoved,   position.blackKingMoved,   position.whiteRookA1Moved,
                              position.blackRookA8Moved, position.whiteRookH1Moved, position.blackRookH8Moved};
    std::memcpy(state.flags, flags, sizeof flags);
    state.enPassant = position.enPassantFile[1];
    state.moveNumber = ::moveNumber;
    state.history.assign(moveHistory.chars, static_cast<size_t>(moveHistory.length));
    return state;
  }
  bool operator==(const GameState& other) const {
    return std::memcmp(board, other.board, sizeof board) == 0 && whiteToMove == other.whiteToMove &&
           std::memcmp(flags, other.flags, sizeof flags) == 0 && enPassant == other.enPassant &&
           moveNumber == other.moveNumber && history == other.history;
  }
};

// The state the record describes, read independently of RestoreSnapshot.
GameState stateOfRecord(const uint8_t* record) {
  GameState state;
  std::memcpy(state.board, record + RECORD_BOARD, sizeof state.board);
  state.whiteToMove = record[RECORD_WHITE_TO_MOVE] != 0;
  std::memcpy(state.flags, record + RECORD_CASTLING_FLAGS, sizeof state.flags);
  // A file beside the board (0 or 9) would make the generator look off the
  // board for the pawn: it is read as no en passant at all.
  state.enPassant = record[RECORD_EN_PASSANT];
  if (state.enPassant == 0 || state.enPassant == 9) state.enPassant = NO_EN_PASSANT;
  state.moveNumber = static_cast<int32_t>(static_cast<uint32_t>(record[RECORD_MOVE_NUMBER]) |
                                          static_cast<uint32_t>(record[RECORD_MOVE_NUMBER + 1]) << 8 |
                                          static_cast<uint32_t>(record[RECORD_MOVE_NUMBER + 2]) << 16 |
                                          static_cast<uint32_t>(record[RECORD_MOVE_NUMBER + 3]) << 24);
  state.history.assign(reinterpret_cast<const char*>(record + RECORD_HISTORY), record[RECORD_HISTORY_LENGTH]);
  return state;
}

void freshGame() {
  ClearScratchFolder();
  HeadlessReset();
  SeedRandom(FUZZ_SEED);
  InitGraph(VGA, VGAHI, "");
  setInitialPosition();
  refreshKingSquares();
  moveNumber = 0;
  moveHistory.clear();
  humanPlaysWhite = true;
  gameOver = false;
  showThinking = false;
  analysisMode = false;
  std::memset(positionRecord, 0, sizeof positionRecord);
  ClearMessages();
}

int32_t sideToMove() { return position.whiteToMove ? WHITE_SIDE : BLACK_SIDE; }

bool inList(const Move& move) {
  for (int32_t i = 1; i <= moveCount[1]; ++i)
    if (sameSquares(moveList[1][i], move)) return true;
  return false;
}

// Steps: 1. a search, which must leave the position as it found it and
// choose a move of the list; 2. that move, as the user's, after a snapshot;
// 3. the first reply, if any; 4. the takeback.
void playOn(const GameState& loaded) {
  refreshKingSquares();
  generateMoves(sideToMove(), 1);
  if (moveCount[1] < 1) return;
  // 1.
  const Position before = position;
  Move move{};
  int32_t score = 0;
  searchNodeLimit = SEARCH_NODES;
  thinkMove(sideToMove(), move, score, SEARCH_HUNDREDTHS);
  searchNodeLimit = 0;
  if (std::memcmp(position.board, before.board, sizeof before.board) != 0 ||
      position.whiteToMove != before.whiteToMove || position.enPassantFile[1] != before.enPassantFile[1] ||
      position.whiteKingFile != before.whiteKingFile || position.whiteKingRank != before.whiteKingRank ||
      position.blackKingFile != before.blackKingFile || position.blackKingRank != before.blackKingRank)
    FuzzFail("the search changed the position");
  generateMoves(sideToMove(), 1);
  if (!inList(move)) FuzzFail("the search chose a move outside the legal list");
  // 2.
  TakeSnapshot();
  ApplyMove(move, QUEEN);
  // 3.
  refreshKingSquares();
  generateMoves(sideToMove(), 1);
  if (moveCount[1] >= 1) {
    ApplyMove(moveList[1][1], QUEEN);
    refreshKingSquares();
  }
  // 4.
  Takeback();
  if (!(GameState::now() == loaded)) FuzzFail("the takeback did not restore the loaded position");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  freshGame();
  WriteWholeFile("fuzz.k5g", data, size);
  const GameState initial = GameState::now();
  const bool acceptable =
      size >= static_cast<size_t>(RECORD_SIZE) && RecordAcceptable(data) && RecordPlayable(data);
  HeadlessPushKeys("fuzz\r");
  LoadPosition();
  if (HeadlessKeysWaiting() != 0) FuzzFail("the prompt left keys behind");
  if (!acceptable) {
    if (!(GameState::now() == initial)) FuzzFail("a refused file changed the game");
    return 0;
  }
  if (std::memcmp(positionRecord, data, RECORD_SIZE) != 0) FuzzFail("the loaded record is not the file's");
  const GameState loaded = GameState::now();
  if (!(loaded == stateOfRecord(data))) FuzzFail("the game is not the loaded record");
  if (humanPlaysWhite != loaded.whiteToMove) FuzzFail("the user does not play the side to move");
  playOn(loaded);
  return 0;
}
