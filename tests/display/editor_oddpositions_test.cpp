// Positions the editor accepts although no game reaches them: no king,
// several kings, pawns on the first and last rank, the side not to move in
// check, more moves than a list holds. They are typed in with the editor's
// keys and then the move generator, a short search and the move entry run on
// them; under the sanitizers any read out of bounds ends the test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "display/editor.h"
#include "display/moveentry.h"
#include "display/editor_support.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/rootsearch.h"
#include "game/computer.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/program_run.h"

using namespace std::string_literals;
using namespace editortest;

namespace {

struct OddCase {
  const char* name;
  Diagram rows;
  const char* side;  // the side-to-move answer
  // Answers to the castling and en-passant questions where they are asked:
  // "n" (not moved, no en passant) unless the case says otherwise.
  const char* answers = "nnnnnnnn";
  bool fullList = false;  // the first generation fills a whole list
};
void PrintTo(const OddCase& c, std::ostream* out) { *out << c.name; }

const OddCase ODD_CASES[] = {
    {"NoKings", {"rnbq.bnr", "pppppppp", "........", "........", "........", "........", "PPPPPPPP", "RNBQ.BNR"},
     "w"},
    {"OnlyBlackKing", {"....k...", "........", "........", "........", "........", "........", "PPPP....",
                       "R......."},
     "w"},
    {"OnlyWhiteKingBlackToMove", {"........", "pppp....", "........", "........", "........", "........",
                                  "........", "....K..."},
     "b"},
    {"SeveralKings", {"k.k.k...", "........", "...K....", "........", "....K...", "........", "........",
                      "K......K"},
     "w"},
    {"SeveralKingsBlackToMove", {"k......k", "........", "........", "...KK...", "........", "........",
                                 "........", "k......K"},
     "b"},
    {"PawnsOnTheEdgeRanks", {"PPPPpppp", "........", "....k...", "........", "........", "....K...",
                             "........", "ppppPPPP"},
     "w"},
    {"PawnsOnTheEdgeRanksBlackToMove", {"PPPPpppp", "........", "....k...", "........", "........",
                                        "....K...", "........", "ppppPPPP"},
     "b"},
    // Black's king is attacked although White is to move: the search could
    // take it.
    {"SideNotToMoveInCheck", {"....k...", "........", "........", "........", "....R...", "........",
                              "........", "....K..."},
     "w"},
    {"KingsTouching", {"........", "........", "........", "...kK...", "........", "........", "........",
                       "........"},
     "b"},
    // Sixteen queens have more legal moves than one list holds.
    {"MoreMovesThanAListHolds", {"Q.Q.Q.Q.", "........", ".Q.Q.Q.Q", "........", "Q.Q.Q.Q.", "........",
                                 ".Q.Q.Q.k", "K......."},
     "w", "nnnnnnnn", true},
    {"EmptyBoard", {"........", "........", "........", "........", "........", "........", "........",
                    "........"},
     "w"},
    {"OnlyKings", {"........", "........", "........", "........", "........", "........", "........",
                   "k......K"},
     "b"},
    // The en-passant file is taken as typed: beside the a5 pawn stands a
    // white knight, not a black pawn that has just advanced.
    {"EnPassantFileBesideOwnPiece", {"....k...", "........", "........", "PN.pP...", "........", "........",
                                     "........", "....K..."},
     "w", "yb"},
    // Beside the e5 pawn on f5 stands nothing.
    {"EnPassantFileBesideEmptySquare", {"....k...", "........", "........", "...pP...", "........", "........",
                                        "........", "....K..."},
     "w", "yf"},
    {"EnPassantFileOfTheDoubleStepBlack", {"....k...", "........", "........", "........", "...Pp...",
                                           "........", "........", "....K..."},
     "b", "yd"},
};

class OddPosition : public ::testing::TestWithParam<OddCase> {
 protected:
  void SetUp() override {
    FreshBoardScreen();
    showThinking = false;
    analysisMode = false;
  }
  // Types the position in with the case's answers to the questions.
  void TypeIn(const OddCase& c) {
    PushKeys(EditorKeys(c.rows) + c.side + c.answers);
    SetUpPosition();
    // Answers left over are harmless here; drop them.
    HeadlessReset();
  }
};

bool MovesInBounds(int32_t ply) {
  for (int32_t i = 1; i <= moveCount[ply]; ++i) {
    const Move& m = moveList[ply][i];
    if (!onBoard(m.fromFile, m.fromRank) || !onBoard(m.toFile, m.toRank)) return false;
  }
  return true;
}

TEST_P(OddPosition, GeneratorSearchAndPlayStayInBounds) {
  const OddCase& c = GetParam();
  TypeIn(c);
  ASSERT_EQ(BoardDiagram(), c.rows) << "the editor accepts the position unchanged";
  // A few plies as the command loop plays them: kings located, moves
  // generated, the search chooses, the move is played.
  for (int32_t ply = 0; ply < 4; ++ply) {
    refreshKingSquares();
    const Diagram before = BoardDiagram();
    const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
    generateMoves(side, 1);
    ASSERT_GE(moveCount[1], COUNT_STALEMATE);
    ASSERT_LE(moveCount[1], MAX_MOVES_PER_PLY);
    ASSERT_TRUE(MovesInBounds(1));
    if (ply == 0 && c.fullList) {
      EXPECT_EQ(moveCount[1], MAX_MOVES_PER_PLY);
    }
    EXPECT_EQ(BoardDiagram(), before) << "generation leaves the board as it was";
    if (moveCount[1] < 1) break;
    Move move{};
    int32_t score = 0;
    thinkMove(side, move, score, 20);  // a fifth of a second
    EXPECT_EQ(BoardDiagram(), before) << "the search leaves the board as it was";
    ASSERT_TRUE(onBoard(move.fromFile, move.fromRank) && onBoard(move.toFile, move.toRank)) << "ply " << ply;
    bool listed = false;
    for (int32_t i = 1; i <= moveCount[1]; ++i) listed = listed || sameSquares(moveList[1][i], move);
    EXPECT_TRUE(listed) << "the search plays a legal move";
    ApplyMove(move, QUEEN);
  }
}

TEST_P(OddPosition, MoveEntryStaysInBounds) {
  const OddCase& c = GetParam();
  TypeIn(c);
  // Every square of a rank to the far end of it, and of a file to the far
  // end of it: each pair is looked up, and the legal ones are played (a
  // promotion takes the queen).
  const std::string seven_right = "\0M\0M\0M\0M\0M\0M\0M"s;
  const std::string seven_up = "\0H\0H\0H\0H\0H\0H\0H"s;
  for (int32_t line = 1; line <= 8; ++line) {
    for (int32_t direction = 0; direction < 2; ++direction) {
      refreshKingSquares();
      if (direction == 0) PlaceCursorOnSquare(1, line); else PlaceCursorOnSquare(line, 1);
      ASSERT_TRUE(RunWithKeys("\r" + (direction == 0 ? seven_right : seven_up) + "\rq", [] { PlayHumanMove(); }));
      HeadlessReset();  // drops the "q" when no promotion took it
      generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
      ASSERT_TRUE(MovesInBounds(1));
    }
  }
}

// The whole program on such a position: F6 types it in, then F2 hands the
// side to move to the computer again and again, so both sides are played by
// the computer's turn and the command loop between its moves.
TEST_P(OddPosition, ProgramPlaysOnWithoutCrashOrHang) {
  const OddCase& c = GetParam();
  ScratchDirectory directory;
  PrepareHeadless(11);
  // 0 seconds per move (the shortest search), then the position.
  PushKeys(SecondsKeys(0) + "\0@"s + EditorKeys(c.rows) + c.side + c.answers);
  // The search drops the keys it sees, so each F2 arrives only once the
  // computer's move before it is surely done.
  constexpr uint32_t TURN_MILLISECONDS = 10000;
  constexpr int32_t TURNS = 6;
  for (int32_t turn = 1; turn <= TURNS; ++turn) {
    HeadlessHoldKeysFor(TURN_MILLISECONDS * static_cast<uint32_t>(turn));
    PushKeys("\0<"s);
  }
  HeadlessHoldKeysFor(TURN_MILLISECONDS * (TURNS + 1));
  PushKeys("\x1b");
  const ProgramRun run = RunProgramHere();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.gameLog.find("End of games"), std::string::npos);
  // Every turn played a move until the side to move had none left.
  size_t moves = 0;
  for (size_t at = run.gameLog.find_first_of("-x", run.gameLog.find("[Black")); at != std::string::npos;
       at = run.gameLog.find_first_of("-x", at + 1))
    ++moves;
  EXPECT_TRUE(moves == TURNS || gameOver) << run.gameLog;
}

INSTANTIATE_TEST_SUITE_P(Typed, OddPosition, ::testing::ValuesIn(ODD_CASES),
                         [](const ::testing::TestParamInfo<OddCase>& info) { return std::string(info.param.name); });

// Random set-ups are ordinary positions, but the search must handle them from
// the first move on, castling with the king anywhere included.
TEST(OddRandomPosition, SearchPlaysFromRandomSetUps) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    FreshBoardScreen();
    SeedRandom(seed);
    PushKeys("?");
    SetUpPosition();
    for (int32_t ply = 0; ply < 4; ++ply) {
      refreshKingSquares();
      const int32_t side = position.whiteToMove ? WHITE_SIDE : BLACK_SIDE;
      generateMoves(side, 1);
      ASSERT_GE(moveCount[1], 1) << "seed " << seed;
      ASSERT_TRUE(MovesInBounds(1));
      Move move{};
      int32_t score = 0;
      thinkMove(side, move, score, 20);
      bool listed = false;
      for (int32_t i = 1; i <= moveCount[1]; ++i) listed = listed || sameSquares(moveList[1][i], move);
      ASSERT_TRUE(listed) << "seed " << seed;
      ApplyMove(move, QUEEN);
    }
  }
}

}  // namespace
