// The numbers of the evaluation terms on set-up positions: what a single move
// adds to the running score at the root, in the tree and in the capture
// search, for both colours.
#include "search_support.h"

using namespace searchtest;

namespace {

enum class Place { ROOT_MOVE, ROOT_BEFORE, TREE, QUIESCENCE };

struct TermCase {
  const char* name;
  const char* fen;
  const char* move;
  Place place;
  int32_t ply;       // for TREE
  int32_t expected;  // change of the running score, White's view
  const PieceCode* recent = nullptr;  // recentPieces 1..8, when the case needs them
};

// Two black knights and a white one among the recent pieces.
const PieceCode KNIGHTS_RECENTLY[RECENT_PIECES] = {-KNIGHT, KNIGHT, 0, -KNIGHT, 0, 0, 0, 0};

// Notes give the groups that fire; a FEN with fullmove 30 is past the opening.
const TermCase TERM_CASES[] = {
    // -4 knight move in the opening, +15 file 6, +7 leaves rank 1, +3 centre (4 + 2 - 2 - 1),
    // +3 file distance 2 -> 1, +3 rank distance 7 -> 5.
    {"KnightF3AtStart", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", Place::ROOT_MOVE, 0, 27},
    // -21 king to file 7 on the back rank, +30 castling -20 king move (opening), -25 leaves home,
    // +70 castling with pawns on files 7 and 8.
    {"CastleShortInOpening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQK2R w KQkq - 0 1", "e1g1", Place::ROOT_MOVE, 0, 34},
    // Without the g- and h-pawns castling loses 100 and 70 more.
    {"CastleShortWithoutCover", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPP2/RNBQK2R w KQkq - 0 1", "e1g1", Place::ROOT_MOVE, 0,
     34 - 170},
    // Long: -20 -25 +30 +70, and no group 6 (file 3).
    {"CastleLongInOpening", "r3kbnr/pppppppp/8/8/8/8/PPPPPPPP/R3KBNR b KQkq - 0 1", "e8c8", Place::ROOT_MOVE, 0,
     -(30 - 20 - 25 + 70)},
    // Equal material (tradeBonus 0) and past the opening: only the capture value counts.
    {"QueenTakenByPawnAtRoot", "4k3/p7/8/3q4/4P3/8/8/Q3K3 w - - 0 30", "e4d5", Place::ROOT_BEFORE, 0, 900},
    {"QueenTakenByPawnInTree", "4k3/p7/8/3q4/4P3/8/8/Q3K3 w - - 0 30", "e4d5", Place::TREE, 2, 898},
    {"QueenTakenByPawnInCaptureSearch", "4k3/p7/8/3q4/4P3/8/8/Q3K3 w - - 0 30", "e4d5", Place::QUIESCENCE, 0, 896},
    {"BlackPawnTakesQueenInCaptureSearch", "4k3/8/8/3p4/4Q3/8/P7/4K3 b - - 0 30", "d5e4", Place::QUIESCENCE, 0, -896},
    // White ahead (600 against 100: tradeBonus 24 - 4 = 20): a Black pawn capture at ply 3 is
    // -(101 - 15) + 20; in the capture search there is no tradeBonus.
    {"TradeBonusOnBlackCaptureInTree", "4k3/8/8/3p4/4P3/8/8/R3K3 b - - 0 30", "d5e4", Place::TREE, 3, -86 + 20},
    {"NoTradeBonusInCaptureSearch", "4k3/8/8/3p4/4P3/8/8/R3K3 b - - 0 30", "d5e4", Place::QUIESCENCE, 0, -96},
    // En passant (tradeBonus 0): root 100, tree 98, capture search 96.
    {"EnPassantAtRoot", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", "e5d6", Place::ROOT_BEFORE, 0, 100},
    {"EnPassantInTree", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", "e5d6", Place::TREE, 2, 98},
    {"EnPassantInCaptureSearch", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30", "e5d6", Place::QUIESCENCE, 0, 96},
    // Promotion: root 800, tree 790, capture search 720; Black's are subtracted.
    {"PromotionAtRoot", "6k1/P7/8/8/8/8/8/4K3 w - - 0 30", "a7a8", Place::ROOT_BEFORE, 0, 800},
    {"PromotionInTree", "6k1/P7/8/8/8/8/8/4K3 w - - 0 30", "a7a8", Place::TREE, 2, 790},
    {"BlackPromotionInCaptureSearch", "4k3/8/8/8/8/8/p7/6K1 b - - 0 30", "a2a1", Place::QUIESCENCE, 0, -720},
    // A black knight leaving a8: centre 4 + 4 - 2 - 3 = 3 (ranks measured from 4), development 7,
    // approach to e1 2 + 2 (Black's approach step is 2): -(3 + 7 + 4).
    {"BlackKnightLeavesA8", "n3k3/8/8/8/8/8/8/4K3 b - - 0 30", "a8b6", Place::ROOT_MOVE, 0, -14},
    // The same for White from a1 toward e8: 3 + 7 + 3 + 3.
    {"WhiteKnightLeavesA1", "4k3/8/8/8/8/8/8/N3K3 w - - 0 30", "a1b3", Place::ROOT_MOVE, 0, 16},
    // Passed pawn arriving on rank 3 for Black: 3 x 3 - 32; White's mirror on rank 6: 5 + 3 x 6.
    {"BlackPassedPawnOnRank3", "4k3/8/8/8/2p5/8/8/4K3 b - - 0 30", "c4c3", Place::ROOT_MOVE, 0, -23},
    {"WhitePassedPawnOnRank6", "4k3/8/8/2P5/8/8/8/4K3 w - - 0 30", "c5c6", Place::ROOT_MOVE, 0, 23},
    // An enemy pawn ahead on a neighbouring file: not passed.
    {"PawnNotPassed", "4k3/1p6/8/2P5/8/8/8/4K3 w - - 0 30", "c5c6", Place::ROOT_MOVE, 0, 0},
    // Lone king in the lower-left quarter moving up-right: 20 + 20, approach to the bare king
    // e8 (files 1 -> 2 closer +3, ranks 1 -> 2 closer +3), and no group 12 (it has moved).
    {"LoneKingTowardCentre", "4k3/8/8/8/8/8/8/K7 w - - 0 30", "a1b2", Place::ROOT_MOVE, 0, 46},
    // The same king move in the tree: only the lone-king term.
    {"LoneKingInTree", "4k3/8/8/8/8/8/8/K7 w - - 0 30", "a1b2", Place::TREE, 3, 40},
    // Doubled pawns in the tree (Black, ply 4): capture -(101 - 20) + tradeBonus 0, and
    // undoubling (own pawn behind on d6) gives Black 30.
    {"BlackUndoublesInTree", "4k3/8/3p4/3p4/4P3/8/5P2/4K3 b - - 0 30", "d5e4", Place::TREE, 4, -81 - 30},
    // Same piece again: two of the recent pieces are black knights, +8 for Black's -4 each;
    // besides, back toward Black's own rank -10, centre 3 + 4 - 2 - 2 = 3, approach to e1 in
    // files +2 and away in ranks -2: Black's -7 is +7.
    {"SamePieceAgain", "4k3/8/8/8/8/8/8/n3K3 b - - 0 30", "a1c2", Place::ROOT_MOVE, 0, 8 + 7, KNIGHTS_RECENTLY},
};

class TermTable : public ::testing::TestWithParam<TermCase> {};

int32_t scoreMove(const TermCase& c) {
  const Move move = parseMove(c.move);
  switch (c.place) {
    case Place::ROOT_BEFORE: return rootTermsBeforeMove(move);
    case Place::ROOT_MOVE: {
      const int32_t before = rootTermsBeforeMove(move);
      MoveUndo undo;
      makeSearchMove(move, 2, undo);
      const int32_t after = rootTermsAfterMove(move, undo.moving);
      unmakeSearchMove(move, undo);
      return before + after;
    }
    case Place::TREE: return treeTermsBeforeMove(move, c.ply);
    case Place::QUIESCENCE: return quiescenceTermsBeforeMove(move);
  }
  return 0;
}

TEST_P(TermTable, MoveChangesRunningScoreBy) {
  const TermCase& c = GetParam();
  setFen(c.fen);
  computeSearchStart();
  // The move must be one the generator offers in that position.
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
  ASSERT_NE(0, findInList(1, c.move)) << c.move << " is not legal here";
  if (c.recent != nullptr)
    for (int32_t i = 1; i <= RECENT_PIECES; ++i) position.recentPieces[i] = c.recent[i - 1];
  const GameState before;
  EXPECT_EQ(c.expected, scoreMove(c));
  before.expectRestored();
}

INSTANTIATE_TEST_SUITE_P(Evaluation, TermTable, ::testing::ValuesIn(TERM_CASES),
                         [](const ::testing::TestParamInfo<TermCase>& info) { return std::string(info.param.name); });

// The search-start values, by example: material, balance, trade bonus,
// pawns per file and the opening flag, with the king squares found afresh.
TEST(SearchStart, ValuesFromTheBoard) {
  setFen("r3k3/1pp5/8/8/3P4/2P5/PP1B4/4K2R w - - 0 12");  // plyCounter 22: opening
  position.whiteKingFile = position.whiteKingRank = 3;    // stale cache
  computeSearchStart();
  EXPECT_EQ(500 + 305 + 4 * 100, whiteMaterial);
  EXPECT_EQ(500 + 2 * 100, blackMaterial);
  EXPECT_EQ(whiteMaterial - blackMaterial, rootBalance);
  EXPECT_EQ(1205 / 25 - 700 / 25, tradeBonus);
  EXPECT_TRUE(openingPhase);
  const int8_t whitePawns[9] = {0, 1, 1, 1, 1, 0, 0, 0, 0};
  const int8_t blackPawns[9] = {0, 0, 1, 1, 0, 0, 0, 0, 0};
  for (int32_t file = 1; file <= 8; ++file) {
    EXPECT_EQ(whitePawns[file], whitePawnsOnFile[file]) << "file " << file;
    EXPECT_EQ(blackPawns[file], blackPawnsOnFile[file]) << "file " << file;
  }
  EXPECT_EQ(5, position.whiteKingFile);
  EXPECT_EQ(1, position.whiteKingRank);
  setFen("4k3/8/8/8/8/8/8/4K3 w - - 0 21");  // plyCounter 40: still the opening
  computeSearchStart();
  EXPECT_TRUE(openingPhase);
  setFen("4k3/8/8/8/8/8/8/4K3 b - - 0 21");  // plyCounter 41
  computeSearchStart();
  EXPECT_FALSE(openingPhase);
}

// The trade bonus truncates each side's share toward zero before subtracting.
TEST(SearchStart, TradeBonusTruncatesEachSide) {
  setFen("4k3/pp6/8/8/8/8/8/4K2N w - - 0 30");  // 295 against 200
  computeSearchStart();
  EXPECT_EQ(11 - 8, tradeBonus);
}

// Random(R + 1) - R / 2: R = 4 gives -2..2, all of them; R = 0 gives 0.
TEST(RootBonus, RangeFollowsRandomness) {
  SeedRandom(7);
  rootRandomness = 4;
  bool seen[5] = {};
  for (int32_t i = 0; i < 500; ++i) {
    const int32_t bonus = randomRootBonus();
    ASSERT_GE(bonus, -2);
    ASSERT_LE(bonus, 2);
    seen[bonus + 2] = true;
  }
  for (bool value : seen) EXPECT_TRUE(value);
  rootRandomness = 0;
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(0, randomRootBonus());
  rootRandomness = 4;
}

// Capture values never index outside their tables, whatever byte a square holds.
TEST(CaptureValue, KingAndForeignBytesAreWorthNothing) {
  for (CapturePlace place : {CapturePlace::ROOT, CapturePlace::TREE, CapturePlace::QUIESCENCE}) {
    EXPECT_EQ(0, captureValue(KING, place, 2));
    EXPECT_EQ(0, captureValue(-KING, place, 2));
    EXPECT_EQ(0, captureValue(static_cast<PieceCode>(-128), place, 2));
    EXPECT_EQ(0, captureValue(static_cast<PieceCode>(77), place, 2));
  }
  EXPECT_EQ(101 - 5 * 2, captureValue(-PAWN, CapturePlace::TREE, 2));
  EXPECT_EQ(107, captureValue(PAWN, CapturePlace::ROOT, 1));
}

}  // namespace
