// The position editor on the headless backend: square-by-square entry with
// its repeat digits and extended keys, the random set-up, the questions and
// what the editor leaves behind on the screen and in the program state.
#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>

#include "display/board.h"
#include "display/editor.h"
#include "display/editor_support.h"
#include "engine/position.h"
#include "engine/screenmap.h"
#include "engine/rootsearch.h"
#include "game/book.h"
#include "game/program.h"
#include "game/programstate.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "support/program_run.h"

using namespace std::string_literals;
using namespace editortest;

namespace {

const std::string EMPTY_BOARD = "88888888";  // one "8" empties a rank

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoardScreen();
    SeedRandom(1);
    // Leftovers of a previous game that the editor must clear or keep.
    gameOver = true;
    showThinking = false;
    moveHistory.set("e2e4e7e5");
    scoreText.set("book");
    for (uint8_t& entry : position.enPassantFile) entry = 7;
  }
  // Runs the set-up on the keys; true when it finished with exactly these keys.
  bool Edit(const std::string& keys) {
    const bool finished = RunWithKeys(keys, [] { SetUpPosition(); });
    return finished && HeadlessKeysWaiting() == 0;
  }
};

// ---------------------------------------------------------------------------
// Square-by-square entry

struct EntryCase {
  const char* name;
  std::string keys;  // the whole entry, the side-to-move answer included
  Diagram expected;
};
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class EditorEntry : public Editor, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EditorEntry, TypesTheBoard) {
  const EntryCase& c = GetParam();
  ASSERT_TRUE(Edit(c.keys)) << "the editor wanted other keys than the case gives";
  EXPECT_EQ(BoardDiagram(), c.expected);
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0) << "every square is drawn as entered";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorEntry,
    ::testing::Values(
        // "8" at a8 empties rank 8 with one key; a7 then reads a key.
        EntryCase{"EightEmptiesRank8", "8" "p7" "888888" "w",
                  {"........", "p.......", "........", "........", "........", "........", "........",
                   "........"}},
        // "3" at g8 empties g8, h8 and a7; the next key is read at b7.
        EntryCase{"ThreeAtG8", "KQRBNP" "3" "q" "6" "888888" "w",
                  {"KQRBNP..", ".q......", "........", "........", "........", "........", "........",
                   "........"}},
        // A digit still counting at h1 is dropped: "8" at f1 has five
        // squares left, and the side question reads the next key.
        EntryCase{"CountAtH1Dropped", "8888888" "NNBQK" "8" "w",
                  {"........", "........", "........", "........", "........", "........", "........",
                   "NNBQK..."}},
        // Every piece letter, and "0", "1", "9" and other keys empty one square.
        EntryCase{"LettersAndSingleEmpties", "kqrbnpKQ" "RBNP019x" " zZ-4" "88888" "w",
                  {"kqrbnpKQ", "RBNP....", "........", "........", "........", "........", "........",
                   "........"}},
        // The Left arrow: its 0 empties a8, its code (that of "K") is a
        // white king on b8.
        EntryCase{"LeftArrowIsEmptyThenKing", "\0K"s "6" "8888888" "w",
                  {".K......", "........", "........", "........", "........", "........", "........",
                   "........"}},
        // Up, Right and Down give "H", "M", "P": a white pawn on the square after.
        EntryCase{"DownArrowIsEmptyThenPawn", "\0P"s "6" "8888888" "w",
                  {".P......", "........", "........", "........", "........", "........", "........",
                   "........"}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(Editor, KingKeysRecordTheKingSquares) {
  ASSERT_TRUE(Edit("8" "8" "1k" "6" "888" "1111K" "3" "8" "w"));
  EXPECT_EQ(position.blackKingFile, 2);
  EXPECT_EQ(position.blackKingRank, 6);
  EXPECT_EQ(position.whiteKingFile, 5);
  EXPECT_EQ(position.whiteKingRank, 2);
}

TEST_F(Editor, PromptAndCursorStandOnTheSquareBeingEntered) {
  // Keys run out while c7 waits: a8..h8 empty, a7 and b7 pawns.
  ASSERT_FALSE(RunWithKeys("8" "pp", [] { RunPositionEditor(); }));
  // c7 is cell (3, 2): corner (270, 140); the prompt's 24-pixel cell at (237, 104).
  const int promptX = 270 - 33, promptY = 140 - 36;
  EXPECT_GT(PixelsOf(LIGHTRED, promptX, promptY, promptX + 23, promptY + 23), 0);
  EXPECT_EQ(PixelsOf(LIGHTRED, 221, 91, 269, 139), PixelsOf(LIGHTRED, promptX, promptY, promptX + 23, promptY + 23))
      << "no prompt pixel outside its cell";
  EXPECT_GT(PixelsOf(WHITE, 221, 91, 269, 93), 0) << "the cursor's top rings";
  // Squares already entered show no prompt.
  EXPECT_EQ(PixelsOf(LIGHTRED, 121, 41, 520, 89), 0);
  EXPECT_EQ(PixelsOf(LIGHTRED, 121, 91, 219, 139), 0);
}

// ---------------------------------------------------------------------------
// The dialog

TEST_F(Editor, DialogTextsAtTheirPlacesAndColours) {
  ASSERT_FALSE(RunWithKeys("", [] { RunPositionEditor(); }));
  const Picture shown = CopyScreen();
  // The reference: the same texts drawn on a black left column.
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < 120; ++x) frameBuffer[y][x] = BLACK;
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 1);
  struct Text {
    int y;
    const char* text;
    int colour;
  };
  const Text texts[] = {
      {70, "Give position", WHITE}, {90, "from a8 to h1", WHITE}, {150, "black pieces:", GREEN},
      {170, "k,q,r,b,n,p", YELLOW}, {210, "white pieces:", GREEN}, {230, "K,Q,R,B,N,P", YELLOW},
      {270, "Empty square:", GREEN}, {290, "any other key", YELLOW}, {325, "Many empty", GREEN},
      {345, "squares:", GREEN},     {345, "          2-8", YELLOW}, {385, "Random!:", GREEN},
      {385, "         F5", YELLOW},
  };
  for (const Text& t : texts) {
    SetColor(t.colour);
    OutTextXY(5, t.y, t.text);
  }
  EXPECT_EQ(DifferingPixels(CopyScreen(), shown, 0, 0, 119, SCREEN_HEIGHT - 1, TestName().c_str()), 0);
}

TEST_F(Editor, DialogAndQuestionsLeaveNoTrace) {
  // A left column as a game leaves it: " GAME", " OVER", "Your", "move",
  // the score and the best line, all of which the editor erases.
  const Picture before = CopyScreen();
  SetTextStyle(DEFAULT_FONT, HORIZ_DIR, 2);
  drawGameOverText(YELLOW);
  drawYourMoveText(GREEN);
  SetColor(BLUE);
  OutTextXY(5, 300, scoreText.c_str());
  bestLineText.set("e2e4 e7e5");
  SetColor(WHITE);
  OutTextXY(5, 275, bestLineText.c_str());
  // Every question, the file prompt included.
  const Diagram rows = {"r...k..r", "........", "........", "...pP...",
                        "........", "........", "........", "R...K..R"};
  ASSERT_TRUE(Edit(EditorKeys(rows) + "w" "nnn" "nnn" "yd"));
  EXPECT_EQ(DifferingPixels(before, CopyScreen(), 0, 0, 119, SCREEN_HEIGHT - 1, TestName().c_str()), 0);
  EXPECT_EQ(GetTextSize(), 2);
}

// ---------------------------------------------------------------------------
// What the editor leaves in the program state

TEST_F(Editor, ExitStateForEitherSideToMove) {
  struct Case {
    const char* side;
    bool whiteToMove;
    int32_t moveNumber;
  };
  for (const Case& c : {Case{"W", true, 0}, Case{"w", true, 0}, Case{"B", false, 1}, Case{"b", false, 1}}) {
    SetUp();
    position.plyCounter = 17;
    CursorCol = 5;
    CursorRow = 6;
    // "x" and "1" are no answers and are ignored.
    ASSERT_TRUE(Edit(EMPTY_BOARD + "x1" + c.side)) << c.side;
    EXPECT_EQ(position.whiteToMove, c.whiteToMove) << c.side;
    EXPECT_EQ(humanPlaysWhite, c.whiteToMove) << "the user moves first: " << c.side;
    EXPECT_EQ(moveNumber, c.moveNumber) << c.side;
    EXPECT_EQ(position.plyCounter, 0);
    EXPECT_EQ(CursorCol, 1);
    EXPECT_EQ(CursorRow, 1);
    EXPECT_STREQ(moveHistory.c_str(), "towerofpowerisagreatband");
    EXPECT_FALSE(gameOver);
    EXPECT_TRUE(showThinking);
    EXPECT_STREQ(scoreText.c_str(), "0.0");
    EXPECT_EQ(GetTextSize(), 2);
    for (int32_t ply = 1; ply <= MAX_LIST_PLY; ++ply) EXPECT_EQ(position.enPassantFile[ply], NO_EN_PASSANT) << ply;
  }
}

TEST_F(Editor, TurnsTheBoardToWhiteAtTheBottom) {
  TurnBoard();
  ASSERT_FALSE(WhiteAtBottom);
  ASSERT_TRUE(Edit("K" "7" "888888" "8" "w"));
  EXPECT_TRUE(WhiteAtBottom);
  // a8 at the top left shows the white king.
  EXPECT_GT(PixelsOf(WHITE, 121, 41, 169, 89), 0);
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0);
}

// ---------------------------------------------------------------------------
// Castling questions: asked only where king and rook are home; an exact key
// sequence proves which questions were asked.

struct CastlingCase {
  const char* name;
  Diagram rows;
  std::string answers;  // after the side-to-move answer "w"
  uint8_t whiteKing, whiteA1, whiteH1, blackKing, blackA8, blackH8;
};
void PrintTo(const CastlingCase& c, std::ostream* out) { *out << c.name; }

class EditorCastling : public Editor, public ::testing::WithParamInterface<CastlingCase> {};

TEST_P(EditorCastling, AsksOnlyWhereKingAndRookAreHome) {
  const CastlingCase& c = GetParam();
  ASSERT_TRUE(Edit(EditorKeys(c.rows) + "w" + c.answers));
  EXPECT_EQ(position.whiteKingMoved, c.whiteKing);
  EXPECT_EQ(position.whiteRookA1Moved, c.whiteA1);
  EXPECT_EQ(position.whiteRookH1Moved, c.whiteH1);
  EXPECT_EQ(position.blackKingMoved, c.blackKing);
  EXPECT_EQ(position.blackRookA8Moved, c.blackA8);
  EXPECT_EQ(position.blackRookH8Moved, c.blackH8);
}

const Diagram ALL_HOME = {"r...k..r", "........", "........", "........",
                          "........", "........", "........", "R...K..R"};

INSTANTIATE_TEST_SUITE_P(
    Questions, EditorCastling,
    ::testing::Values(
        CastlingCase{"AllAskedOtherKeysIgnored", ALL_HOME, "xn1Nzy" "nYn", 0, 0, 1, 0, 1, 0},
        CastlingCase{"KingMovedSkipsRooks", ALL_HOME, "y" "Y", 1, 1, 1, 1, 1, 1},
        CastlingCase{"AllFree", ALL_HOME, "nnn" "nnn", 0, 0, 0, 0, 0, 0},
        CastlingCase{"OnlyRookH1", {"........", "........", "........", "........",
                                    "........", "........", "........", "....K..R"},
                     "nn", 0, 1, 0, 1, 1, 1},
        CastlingCase{"OnlyRookA8", {"r...k...", "........", "........", "........",
                                    "........", "........", "........", "........"},
                     "nn", 1, 1, 1, 0, 0, 1},
        // With e1 empty no white question is asked and the white flags stay 1.
        CastlingCase{"E1Empty", {"r...k..r", "........", "........", "........",
                                 "........", "........", "........", "R..K...R"},
                     "nnn", 1, 1, 1, 0, 0, 0},
        CastlingCase{"KingWithoutRooks", {"....k...", "........", "........", "........",
                                          "........", "........", "........", "....K..."},
                     "", 1, 1, 1, 1, 1, 1},
        // Pieces of the wrong colour on the home squares count as absent.
        CastlingCase{"WrongColours", {"R...K..R", "........", "........", "........",
                                      "........", "........", "........", "r...k..r"},
                     "", 1, 1, 1, 1, 1, 1},
        CastlingCase{"BlackRookOnA1", {"........", "........", "........", "........",
                                       "........", "........", "........", "r...K..R"},
                     "nn", 0, 1, 0, 1, 1, 1}),
    [](const ::testing::TestParamInfo<CastlingCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The en-passant test and question

struct EnPassantCase {
  const char* name;
  Diagram rows;
  const char* side;
  bool asked;
};
void PrintTo(const EnPassantCase& c, std::ostream* out) { *out << c.name; }

class EditorEnPassant : public Editor, public ::testing::WithParamInterface<EnPassantCase> {};

TEST_P(EditorEnPassant, AskedExactlyWhenTheTestHolds) {
  const EnPassantCase& c = GetParam();
  // Asked: "n" answers it. Not asked: the editor must finish without it.
  ASSERT_TRUE(Edit(EditorKeys(c.rows) + c.side + (c.asked ? "n" : "")));
  EXPECT_EQ(EnPassantTestHolds(), c.asked);
  EXPECT_EQ(position.enPassantFile[1], NO_EN_PASSANT);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EditorEnPassant,
    ::testing::Values(
        EnPassantCase{"WhiteBesideDoubleStep", {"........", "........", "........", "...pP...",
                                                "........", "........", "........", "........"},
                      "w", true},
        EnPassantCase{"WhiteD6Occupied", {"........", "........", "...n....", "...pP...",
                                          "........", "........", "........", "........"},
                      "w", false},
        EnPassantCase{"WhiteD7Occupied", {"........", "...p....", "........", "...pP...",
                                          "........", "........", "........", "........"},
                      "w", false},
        EnPassantCase{"WhiteRightNeighbour", {"........", "........", "........", "....Pp..",
                                              "........", "........", "........", "........"},
                      "w", true},
        EnPassantCase{"WhiteOnEdgeFileA", {"........", "........", "........", "Pp......",
                                           "........", "........", "........", "........"},
                      "w", true},
        EnPassantCase{"WhiteOnEdgeFileH", {"........", "........", "........", "......pP",
                                           "........", "........", "........", "........"},
                      "w", true},
        EnPassantCase{"NotNeighbours", {"........", "........", "........", "..p.P...",
                                        "........", "........", "........", "........"},
                      "w", false},
        EnPassantCase{"SameColour", {"........", "........", "........", "...PP...",
                                     "........", "........", "........", "........"},
                      "w", false},
        EnPassantCase{"WrongSideToMove", {"........", "........", "........", "...pP...",
                                          "........", "........", "........", "........"},
                      "b", false},
        EnPassantCase{"BlackBesideDoubleStep", {"........", "........", "........", "........",
                                                "...Pp...", "........", "........", "........"},
                      "b", true},
        EnPassantCase{"BlackD3Occupied", {"........", "........", "........", "........",
                                          "...Pp...", "...N....", "........", "........"},
                      "b", false},
        EnPassantCase{"BlackD2Occupied", {"........", "........", "........", "........",
                                          "...Pp...", "........", "...P....", "........"},
                      "b", false},
        EnPassantCase{"BlackRankFiveIsNotBlacks", {"........", "........", "........", "...Pp...",
                                                   "........", "........", "........", "........"},
                      "b", false},
        EnPassantCase{"NoPawns", {"....k...", "........", "........", "........",
                                  "........", "........", "........", "....K..."},
                      "w", false}),
    [](const ::testing::TestParamInfo<EnPassantCase>& info) { return std::string(info.param.name); });

TEST_F(Editor, AnsweredFileGoesIntoEntryOne) {
  const Diagram rows = {"........", "........", "........", "...pP...",
                        "........", "........", "........", "........"};
  struct Case {
    const char* answer;
    uint8_t file;
  };
  // Capitals count as small letters; other keys are ignored; the file is
  // taken as typed, even where no pawn stands.
  for (const Case& c : {Case{"yd", 4}, Case{"YD", 4}, Case{"y9i@a", 1}, Case{"yh", 8}, Case{"xyH", 8}}) {
    SetUp();
    ASSERT_TRUE(Edit(EditorKeys(rows) + "w" + c.answer)) << c.answer;
    EXPECT_EQ(position.enPassantFile[1], c.file) << c.answer;
    for (int32_t ply = 2; ply <= MAX_LIST_PLY; ++ply) EXPECT_EQ(position.enPassantFile[ply], NO_EN_PASSANT);
  }
}

// ---------------------------------------------------------------------------
// The random position

// Checks the invariants of a random set-up on the board; the message names
// the first that fails, or is empty.
std::string RandomPositionFault() {
  for (int32_t file = 1; file <= 8; ++file) {
    if (boardAt(file, 2) != PAWN || boardAt(file, 7) != -PAWN) return "pawns";
    for (int32_t rank = 3; rank <= 6; ++rank)
      if (boardAt(file, rank) != EMPTY) return "middle not empty";
    if (boardAt(file, 8) != -boardAt(file, 1)) return "black does not mirror white";
  }
  int32_t count[PAWN + 1] = {};
  int32_t bishopColours = 0;
  for (int32_t file = 1; file <= 8; ++file) {
    const PieceCode piece = boardAt(file, 1);
    if (piece <= 0 || piece >= PAWN) return "back rank holds a non-piece";
    ++count[piece];
    if (piece == BISHOP) bishopColours |= (file + 1) % 2 == 0 ? 1 : 2;  // 1 dark, 2 light
  }
  if (count[KING] != 1 || count[QUEEN] != 1 || count[ROOK] != 2 || count[BISHOP] != 2 || count[KNIGHT] != 2)
    return "back rank is not K Q R R B B N N";
  if (bishopColours != 3) return "bishops on one colour";
  return "";
}

TEST(RandomPosition, InvariantsOverManySeedsAndEverySquareDrawn) {
  FreshBoardScreen();
  std::set<std::string> backRanks;
  std::set<int32_t> kingFiles;
  for (uint64_t seed = 1; seed <= 600; ++seed) {
    SeedRandom(seed);
    GenerateRandomPosition();
    ASSERT_EQ(RandomPositionFault(), "") << "seed " << seed;
    std::string rank1;
    for (int32_t file = 1; file <= 8; ++file) {
      rank1 += LetterOfPiece(boardAt(file, 1));
      if (boardAt(file, 1) == KING) kingFiles.insert(file);
    }
    backRanks.insert(rank1);
  }
  EXPECT_GT(backRanks.size(), 300u) << "the back rank is shuffled";
  EXPECT_EQ(kingFiles.size(), 8u) << "the king can stand on any file";
  EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0);
}

TEST(RandomPosition, SameSeedSamePosition) {
  FreshBoardScreen();
  SeedRandom(77);
  GenerateRandomPosition();
  const Diagram first = BoardDiagram();
  SeedRandom(77);
  GenerateRandomPosition();
  EXPECT_EQ(BoardDiagram(), first);
}

// The generator's numbers are the same on every architecture, and so are
// the back ranks they make.
TEST(RandomPosition, BackRanksOfFixedSeeds) {
  struct Case {
    uint64_t seed;
    const char* rank1;
  };
  FreshBoardScreen();
  for (const Case& c : {Case{1, "NNRQBBRK"}, Case{2, "NNQRBBKR"}, Case{3, "BQNRKBNR"}, Case{12345, "BBQRKNRN"}}) {
    SeedRandom(c.seed);
    GenerateRandomPosition();
    EXPECT_EQ(BoardDiagram()[7], c.rank1) << "seed " << c.seed;
  }
}

// Random set-ups through the editor: F5 during the entry and "?" at the side
// question; no question follows, White moves, the castling flags follow the
// pieces and the en-passant entries stay as they were.
struct RandomCase {
  const char* name;
  std::string keys;
};
void PrintTo(const RandomCase& c, std::ostream* out) { *out << c.name; }

class EditorRandom : public Editor, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(EditorRandom, GivesARandomPositionWithFlagsFromThePieces) {
  int32_t kingOnE1 = 0, kingElsewhere = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SetUp();
    SeedRandom(seed);
    position.whiteToMove = false;
    ASSERT_TRUE(Edit(GetParam().keys)) << "seed " << seed;
    ASSERT_EQ(RandomPositionFault(), "") << "seed " << seed;
    EXPECT_TRUE(position.whiteToMove);
    EXPECT_TRUE(humanPlaysWhite);
    const uint8_t kingMoved = boardAt(5, 1) == KING ? 0 : 1;
    EXPECT_EQ(position.whiteKingMoved, kingMoved);
    EXPECT_EQ(position.blackKingMoved, kingMoved);
    EXPECT_EQ(position.whiteRookA1Moved, boardAt(1, 1) == ROOK ? 0 : 1);
    EXPECT_EQ(position.blackRookA8Moved, boardAt(1, 1) == ROOK ? 0 : 1);
    EXPECT_EQ(position.whiteRookH1Moved, boardAt(8, 1) == ROOK ? 0 : 1);
    EXPECT_EQ(position.blackRookH8Moved, boardAt(8, 1) == ROOK ? 0 : 1);
    EXPECT_EQ(position.enPassantFile[1], 7) << "the entries are left as they were";
    EXPECT_STREQ(moveHistory.c_str(), "towerofpowerisagreatband");
    EXPECT_EQ(BoardScreenMismatch(TestName().c_str()), 0) << "seed " << seed;
    (kingMoved == 0 ? kingOnE1 : kingElsewhere) += 1;
  }
  EXPECT_GT(kingOnE1, 0);
  EXPECT_GT(kingElsewhere, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditorRandom,
    ::testing::Values(RandomCase{"QuestionMarkAtA8", "?"},
                      // F5 at c8: its 0 empties c8, its "?" fills the board.
                      RandomCase{"F5DuringEntry", "KQ" "\0?"s},
                      // F5 at h1: the 0 empties h1, the side question reads "?".
                      RandomCase{"F5AtH1", "8888888" "1111111" "\0?"s},
                      RandomCase{"QuestionMarkAtSideQuestion", "88888888" "x?"}),
    [](const ::testing::TestParamInfo<RandomCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The editor inside the game: F6, then the user's first move

TEST_F(Editor, SetUpHistoryKeepsTheBookOut) {
  BuildBook();
  const Diagram initial = {"rnbqkbnr", "pppppppp", "........", "........",
                           "........", "........", "PPPPPPPP", "RNBQKBNR"};
  ASSERT_TRUE(Edit(EditorKeys(initial) + "w" "nnn" "nnn"));
  Move move{};
  EXPECT_FALSE(BookMove(moveHistory.c_str(), move)) << "the initial position, but no book line";
  ReleaseBook();
}

TEST(EditorInTheGame, UserMovesFirstWhicheverSideIsToMove) {
  const Diagram initial = {"rnbqkbnr", "pppppppp", "........", "........",
                           "........", "........", "PPPPPPPP", "RNBQKBNR"};
  const std::string enter = "\r", up = "\0H"s, down = "\0P"s, right = "\0M"s;
  struct Case {
    const char* side;
    std::string move;  // from the cursor on a1, after the key that opens the entry
    const char* text;
  };
  const Case cases[] = {
      {"w", right + right + right + right + up + enter + up + up + enter, "e2e4"},
      {"b", right + right + right + right + up + up + up + up + up + up + enter + down + down + enter, "e7e5"},
  };
  for (const Case& c : cases) {
    ScratchDirectory directory;
    PrepareHeadless(3);
    // F6, the initial position, the side, no castling moved, then the move
    // and Esc once the computer has replied.
    PushKeys("\0@"s + EditorKeys(initial) + c.side + "nnn" "nnn" + enter + c.move + "\x1b");
    const ProgramRun run = RunProgramHere();
    EXPECT_EQ(run.exitCode, 0);
    const std::string history = moveHistory.c_str();
    ASSERT_EQ(history.size(), 32u) << history << ": the user's move, then one reply";
    EXPECT_EQ(history.substr(0, 24), "towerofpowerisagreatband");
    EXPECT_EQ(history.substr(24, 4), c.text) << "the user moved first";
    EXPECT_EQ(position.plyCounter, 32);
    const std::string text = c.text;
    const std::string logged = text.substr(0, 2) + "-" + text.substr(2, 2);
    EXPECT_NE(run.gameLog.find(logged), std::string::npos) << run.gameLog;
  }
}

}  // namespace
