// The user's move entry on the headless backend: steering, the two phases,
// the keys that end an entry, the lookup in the legal moves, the cancel path
// and the promotion prompt.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "display/board.h"
#include "display/moveentry.h"
#include "display/editor_support.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "game/computer.h"
#include "game/program.h"
#include "game/programstate.h"
#include "game/snapshot.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/program_run.h"

using namespace std::string_literals;
using namespace editortest;

namespace {

// Keys inside an entry (the key that opened it has already been read).
const std::string ENTER = "\r";
const std::string UP = "\0H"s, DOWN = "\0P"s, LEFT = "\0K"s, RIGHT = "\0M"s;
const std::string F3 = "\0="s;

const Diagram INITIAL = {"rnbqkbnr", "pppppppp", "........", "........",
                         "........", "........", "PPPPPPPP", "RNBQKBNR"};

class MoveEntry : public ::testing::Test {
 protected:
  void SetUp() override { FreshBoardScreen(); }

  // Sets the board, the side to move and free castling, redraws, and puts the
  // cursor on the square with the cursor drawn, as the command loop leaves it.
  void Start(const Diagram& rows, bool whiteToMove, int32_t file, int32_t rank) {
    SetBoard(rows);
    position.whiteToMove = whiteToMove;
    position.whiteKingMoved = position.blackKingMoved = 0;
    position.whiteRookA1Moved = position.whiteRookH1Moved = 0;
    position.blackRookA8Moved = position.blackRookH8Moved = 0;
    for (uint8_t& entry : position.enPassantFile) entry = NO_EN_PASSANT;
    refreshKingSquares();
    RedrawBoard();
    PlaceCursorOnSquare(file, rank);
    DrawCursor();
  }
  // Runs one entry; true when it ended having read exactly these keys.
  bool Enter(const std::string& keys) {
    const bool finished = RunWithKeys(keys, [] { PlayHumanMove(); });
    return finished && HeadlessKeysWaiting() == 0;
  }
  void ExpectCursorOn(int32_t file, int32_t rank) {
    int32_t cursorFile = 0, cursorRank = 0;
    CursorSquare(cursorFile, cursorRank);
    EXPECT_EQ(cursorFile, file);
    EXPECT_EQ(cursorRank, rank);
  }
};

// ---------------------------------------------------------------------------
// Played moves

struct PlayedCase {
  const char* name;
  Diagram before;
  bool whiteToMove;
  bool whiteAtBottom;
  int32_t startFile, startRank;
  std::string keys;
  Diagram after;
  int32_t endFile, endRank;  // the destination, where the cursor stays
};
void PrintTo(const PlayedCase& c, std::ostream* out) { *out << c.name; }

class MoveEntryPlays : public MoveEntry, public ::testing::WithParamInterface<PlayedCase> {};

TEST_P(MoveEntryPlays, PlaysTheMoveAndLeavesTheCursorOnTheDestination) {
  const PlayedCase& c = GetParam();
  if (!c.whiteAtBottom) TurnBoard();
  Start(c.before, c.whiteToMove, c.startFile, c.startRank);
  const bool wasWhiteAtBottom = WhiteAtBottom;
  ASSERT_TRUE(Enter(c.keys));
  EXPECT_EQ(BoardDiagram(), c.after);
  EXPECT_NE(position.whiteToMove, c.whiteToMove);
  ExpectCursorOn(c.endFile, c.endRank);
  EXPECT_EQ(WhiteAtBottom, wasWhiteAtBottom) << "the board is never turned";
  EXPECT_EQ(moveHistory.length, 4);
  // The log text, which names both squares, reached the message panel.
  const std::string shown = messageLines[MESSAGE_LINES].c_str();
  const std::string played = moveHistory.c_str();
  EXPECT_NE(shown.find(played.substr(0, 2)), std::string::npos) << shown;
  EXPECT_NE(shown.find(played.substr(2, 2)), std::string::npos) << shown;
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0) << "no selection mark left, every change drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveEntryPlays,
    ::testing::Values(
        // Left, Enter, Right, Right, Enter: from one file left of the start
        // to one file right of it.
        PlayedCase{"LeftEnterRightRightEnter",
                   {"....k...", "........", "........", "........", "........", "........", "........",
                    "R...K..."},
                   true, true, 2, 1, LEFT + ENTER + RIGHT + RIGHT + ENTER,
                   {"....k...", "........", "........", "........", "........", "........", "........",
                    "..R.K..."},
                   3, 1},
        PlayedCase{"PawnTwoSquares", INITIAL, true, true, 5, 2, ENTER + UP + UP + ENTER,
                   {"rnbqkbnr", "pppppppp", "........", "........", "....P...", "........", "PPPP.PPP",
                    "RNBQKBNR"},
                   5, 4},
        // Plain capitals steer like the arrow keys.
        PlayedCase{"CapitalLettersSteer", INITIAL, true, true, 7, 1, "\rHKH\r",
                   {"rnbqkbnr", "pppppppp", "........", "........", "........", ".....N..", "PPPPPPPP",
                    "RNBQKB.R"},
                   6, 3},
        // F3 in the to-square phase on a legal destination plays the move.
        PlayedCase{"F3OnLegalDestination", INITIAL, true, true, 4, 2, ENTER + UP + F3,
                   {"rnbqkbnr", "pppppppp", "........", "........", "........", "...P....", "PPP.PPPP",
                    "RNBQKBNR"},
                   4, 3},
        // Any key outside the entry set works like F3 there.
        PlayedCase{"OtherKeyOnLegalDestination", INITIAL, true, true, 4, 2, ENTER + UP + UP + "x",
                   {"rnbqkbnr", "pppppppp", "........", "........", "...P....", "........", "PPP.PPPP",
                    "RNBQKBNR"},
                   4, 4},
        // With Black at the bottom, Up moves toward the top: toward rank 1.
        PlayedCase{"BlackAtBottomUpIsTowardRankOne", INITIAL, false, false, 5, 7, ENTER + UP + UP + ENTER,
                   {"rnbqkbnr", "pppp.ppp", "........", "....p...", "........", "........", "PPPPPPPP",
                    "RNBQKBNR"},
                   5, 5},
        // Down at the bottom edge (rank 8 with Black at the bottom) does nothing.
        PlayedCase{"BlackAtBottomRightIsTowardFileA", INITIAL, false, false, 7, 8,
                   ENTER + DOWN + UP + UP + RIGHT + ENTER,
                   {"rnbqkb.r", "pppppppp", ".....n..", "........", "........", "........", "PPPPPPPP",
                    "RNBQKBNR"},
                   6, 6},
        // The edge of the board stops the cursor.
        PlayedCase{"EdgeStopsTheCursor",
                   {"....k...", "........", "........", "........", "........", "........", "........",
                    "R...K..."},
                   true, true, 1, 1, ENTER + LEFT + DOWN + UP + ENTER,
                   {"....k...", "........", "........", "........", "........", "........", "R.......",
                    "....K..."},
                   1, 2},
        // Castling: the king's two-file move takes the rook along.
        PlayedCase{"CastlingKingSide",
                   {"....k...", "........", "........", "........", "........", "........", "........",
                    "R...K..R"},
                   true, true, 5, 1, ENTER + RIGHT + RIGHT + ENTER,
                   {"....k...", "........", "........", "........", "........", "........", "........",
                    "R....RK."},
                   7, 1},
        PlayedCase{"CastlingQueenSideBlack",
                   {"r...k..r", "........", "........", "........", "........", "........", "........",
                    "....K..."},
                   false, true, 5, 8, ENTER + LEFT + LEFT + ENTER,
                   {"..kr...r", "........", "........", "........", "........", "........", "........",
                    "....K..."},
                   3, 8}),
    [](const ::testing::TestParamInfo<PlayedCase>& info) { return std::string(info.param.name); });

TEST_F(MoveEntry, EnPassantTakesThePawnBesideOnlyAfterTheDoubleStep) {
  const Diagram rows = {"....k...", "........", "........", "...pP...", "........", "........", "........", "....K..."};
  // Without the en-passant entry there is no capture.
  Start(rows, true, 5, 5);
  ASSERT_TRUE(Enter(ENTER + UP + LEFT + ENTER));
  EXPECT_EQ(boardAt(5, 5), PAWN);
  EXPECT_TRUE(position.whiteToMove);
  // After d7-d5 the capture is played and d5 is emptied on the screen too.
  Start(rows, true, 5, 5);
  position.enPassantFile[1] = 4;
  ASSERT_TRUE(Enter(ENTER + UP + LEFT + ENTER));
  EXPECT_EQ(BoardDiagram(), (Diagram{"....k...", "........", "...P....", "........", "........", "........",
                                      "........", "....K..."}));
  ExpectCursorOn(4, 6);
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0);
}

TEST_F(MoveEntry, SnapshotHoldsThePositionBeforeTheMove) {
  Start(INITIAL, true, 5, 2);
  std::memset(positionRecord, 0xAA, sizeof positionRecord);
  ASSERT_TRUE(Enter(ENTER + UP + UP + ENTER));
  EXPECT_EQ(static_cast<PieceCode>(positionRecord[squareIndex(5, 2)]), PAWN);
  EXPECT_EQ(static_cast<PieceCode>(positionRecord[squareIndex(5, 4)]), EMPTY);
  EXPECT_EQ(positionRecord[72], 1) << "White was to move";
}

TEST_F(MoveEntry, LogTextGoesToThePanel) {
  Start(INITIAL, true, 5, 2);
  ASSERT_TRUE(Enter(ENTER + UP + UP + ENTER));
  const std::string shown = messageLines[MESSAGE_LINES].c_str();
  EXPECT_NE(shown.find("e2-e4"), std::string::npos) << shown;
  EXPECT_EQ(moveNumber, 1);
  EXPECT_STREQ(moveHistory.c_str(), "e2e4");
}

// ---------------------------------------------------------------------------
// Dropped entries: nothing changes, the cursor goes back to where it was

struct DroppedCase {
  const char* name;
  bool whiteToMove;
  int32_t startFile, startRank;
  std::string keys;
};
void PrintTo(const DroppedCase& c, std::ostream* out) { *out << c.name; }

class MoveEntryDrops : public MoveEntry, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(MoveEntryDrops, LeavesPositionAndCursorAsTheyWere) {
  const DroppedCase& c = GetParam();
  Start(INITIAL, c.whiteToMove, c.startFile, c.startRank);
  const Diagram board = BoardDiagram();
  const bool wasWhiteAtBottom = WhiteAtBottom;
  ASSERT_TRUE(Enter(c.keys));
  EXPECT_EQ(BoardDiagram(), board);
  EXPECT_EQ(position.whiteToMove, c.whiteToMove);
  EXPECT_EQ(position.plyCounter, 0);
  ExpectCursorOn(c.startFile, c.startRank);
  EXPECT_EQ(WhiteAtBottom, wasWhiteAtBottom);
  EXPECT_EQ(moveHistory.length, 0);
  EXPECT_EQ(moveNumber, 0);
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0) << "cursor and selection mark erased";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MoveEntryDrops,
    ::testing::Values(
        // Enter twice on one square; the cursor had moved before the first.
        DroppedCase{"SameSquareTwice", true, 4, 1, UP + RIGHT + ENTER + ENTER},
        DroppedCase{"IllegalDestination", true, 5, 2, ENTER + UP + UP + UP + ENTER},
        DroppedCase{"EmptyFromSquare", true, 5, 3, ENTER + UP + ENTER},
        DroppedCase{"PieceOfTheWrongColour", true, 5, 7, ENTER + DOWN + ENTER},
        // F3 in the to-square phase on a square that is no destination.
        DroppedCase{"F3OnIllegalDestination", true, 5, 2, ENTER + UP + UP + UP + F3},
        // A key outside the set in the from-square phase ends the entry.
        DroppedCase{"OtherKeyInFromPhase", true, 5, 2, UP + "x"},
        DroppedCase{"F3InFromPhase", true, 5, 2, F3},
        DroppedCase{"LowerCaseIsNoArrow", true, 5, 2, ENTER + "h"}),
    [](const ::testing::TestParamInfo<DroppedCase>& info) { return std::string(info.param.name); });

TEST_F(MoveEntry, EndingKeyIsConsumedAndNothingMore) {
  Start(INITIAL, true, 5, 2);
  ASSERT_TRUE(RunWithKeys("x" "y", [] { PlayHumanMove(); }));
  EXPECT_EQ(HeadlessKeysWaiting(), 1) << "only the ending key is taken";
}

TEST_F(MoveEntry, NoLegalMoveDropsEveryEntry) {
  // Black is stalemated: the list is empty and nothing can be played.
  Start({"k.......", "........", ".Q......", "........", "........", "........", "........", "K......."}, false,
        1, 8);
  ASSERT_TRUE(Enter(ENTER + RIGHT + ENTER));
  EXPECT_EQ(boardAt(1, 8), -KING);
  EXPECT_FALSE(position.whiteToMove);
}

// ---------------------------------------------------------------------------
// Promotion

struct PromotionCase {
  std::string answer;  // ignored keys first, then the choice
  PieceCode white;     // the piece a white pawn becomes
};
void PrintTo(const PromotionCase& c, std::ostream* out) {
  *out << "answer of " << c.answer.size() << " keys, kind " << int(c.white);
}

class MoveEntryPromotes : public MoveEntry, public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(MoveEntryPromotes, ChosenPieceStandsOnTheSquareAndThePromptIsGone) {
  const PromotionCase& c = GetParam();
  // White: b7 to b8.
  Start({"....k...", ".P......", "........", "........", "........", "........", "........", "....K..."}, true,
        2, 7);
  const Picture before = CopyScreen();
  ASSERT_TRUE(Enter(ENTER + UP + ENTER + c.answer));
  EXPECT_EQ(boardAt(2, 8), c.white);
  EXPECT_EQ(boardAt(2, 7), EMPTY);
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0) << "the square shows the chosen piece";
  EXPECT_EQ(DifferingPixels(before, CopyScreen(), 0, 80, 119, 155, TestName().c_str()), 0) << "prompt erased";
  // Black: g2 takes h1.
  Start({"....k...", "........", "........", "........", "........", "........", "......p.", "....K..R"}, false,
        7, 2);
  ASSERT_TRUE(Enter(ENTER + DOWN + RIGHT + ENTER + c.answer));
  EXPECT_EQ(boardAt(8, 1), -c.white);
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0);
}

INSTANTIATE_TEST_SUITE_P(Choices, MoveEntryPromotes,
                         ::testing::Values(PromotionCase{"Q", QUEEN}, PromotionCase{"q", QUEEN},
                                           PromotionCase{"R", ROOK}, PromotionCase{"xr", ROOK},
                                           PromotionCase{"B", BISHOP}, PromotionCase{"\rb", BISHOP},
                                           PromotionCase{"N", KNIGHT}, PromotionCase{"\0Kn"s, KNIGHT}));

TEST_F(MoveEntry, PromotionPromptShowsWhileItWaits) {
  Start({"....k...", ".P......", "........", "........", "........", "........", "........", "....K..."}, true,
        2, 7);
  // The keys run out while the prompt waits for the choice.
  ASSERT_FALSE(RunWithKeys(ENTER + UP + ENTER, [] { PlayHumanMove(); }));
  const Picture shown = CopyScreen();
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < 120; ++x) frameBuffer[y][x] = BLACK;
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  SetColor(YELLOW);
  OutTextXY(0, 85, "SELECT:");
  SetColor(WHITE);
  OutTextXY(0, 110, "Q/R/");
  OutTextXY(0, 135, "B/N?");
  EXPECT_EQ(DifferingPixels(CopyScreen(), shown, 0, 0, 119, SCREEN_HEIGHT - 1, TestName().c_str()), 0);
  EXPECT_EQ(boardAt(2, 7), PAWN) << "nothing is played before the choice";
}

TEST_F(MoveEntry, PawnReachingOtherRanksAsksNothing) {
  Start({"....k...", "........", ".P......", "........", "........", "........", "........", "....K..."}, true,
        2, 6);
  ASSERT_TRUE(Enter(ENTER + UP + ENTER));
  EXPECT_EQ(boardAt(2, 7), PAWN);
}

// ---------------------------------------------------------------------------
// From the command loop: the key that opens the entry moves nothing

TEST(MoveEntryInTheGame, OpeningKeyHasNoEffectOfItsOwn) {
  // The cursor starts on a1; Right, Up, Enter picks b2 only if the opening
  // key left the cursor where it was.
  for (const std::string& opening : {ENTER, UP, DOWN, LEFT, RIGHT, "H"s, "M"s}) {
    ScratchDirectory directory;
    PrepareHeadless(5);
    PushKeys(opening + RIGHT + UP + ENTER + UP + UP + ENTER + "\x1b");
    const ProgramRun run = RunProgramHere();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(std::string(moveHistory.c_str()).substr(0, 4), "b2b4") << "opening key " << int(opening.back());
    EXPECT_NE(run.gameLog.find("b2-b4"), std::string::npos);
  }
}

}  // namespace
