// The FEN reader of the tools and tests: what it sets, and the malformed
// texts it refuses without touching the position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/fen.h"
#include "engine/position.h"

namespace {

// The new-game setup serves as the reference: its position is copied, the board is spoiled, and
// the FEN of the same position must bring it back. Only the boards are compared as bytes; the
// other fields are checked one by one below.
TEST(Fen, InitialPositionMatchesTheNewGame) {
  FixedText error;
  setInitialPosition();
  const Position initial = position;
  // With a queen on all squares, a reader that skipped the empty squares or left a rank alone
  // would fail the comparison.
  for (PieceCode& square : position.board) square = QUEEN;  // something else first
  ASSERT_TRUE(setPositionFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", error)) << error.c_str();
  EXPECT_EQ(0, std::memcmp(position.board, initial.board, sizeof(initial.board)));
  EXPECT_TRUE(position.whiteToMove);
  EXPECT_TRUE(kingSquaresConsistent());
  EXPECT_EQ(position.whiteKingFile, 5);
  EXPECT_EQ(position.blackKingRank, 8);
  // The flags are unsigned, so a sum of 0 means that each of the six is 0, that is, all four
  // castling rights are present.
  EXPECT_EQ(position.whiteKingMoved + position.blackKingMoved + position.whiteRookA1Moved + position.whiteRookH1Moved +
                position.blackRookA8Moved + position.blackRookH8Moved,
            0);
  // A "-" in the FEN must clear the later plies' entries too, not just entry 1, which belongs to
  // the game position.
  for (int32_t ply = 1; ply <= 41; ++ply) EXPECT_EQ(position.enPassantFile[ply], NO_EN_PASSANT);
  EXPECT_EQ(position.plyCounter, 0);
}

// A flag of 1 takes a right away. A side with no rights gets only its king flag set, and its rook
// flags stay 0; a side with one right keeps the king flag at 0 and gets the flag of the other
// wing's rook. "Kq" thus sets a1 and h8, while "K" sets a1 and the black king.
TEST(Fen, CastlingRightsMapToTheSixFlags) {
  struct Case {
    const char* rights;
    uint8_t flags[6];  // white king, black king, a1, a8, h1, h8
  };
  const Case cases[] = {
      {"KQkq", {0, 0, 0, 0, 0, 0}}, {"-", {1, 1, 0, 0, 0, 0}},  {"K", {0, 1, 1, 0, 0, 0}},
      {"Q", {0, 1, 0, 0, 1, 0}},    {"kq", {1, 0, 0, 0, 0, 0}}, {"Kq", {0, 0, 1, 0, 0, 1}},
      {"Qk", {0, 0, 0, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    const std::string fen = std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + c.rights + " - 0 1";
    FixedText error;
    ASSERT_TRUE(setPositionFromFen(fen.c_str(), error)) << fen << error.c_str();
    const uint8_t flags[6] = {position.whiteKingMoved,   position.blackKingMoved,   position.whiteRookA1Moved,
                              position.blackRookA8Moved, position.whiteRookH1Moved, position.blackRookH8Moved};
    EXPECT_EQ(0, std::memcmp(flags, c.flags, 6)) << c.rights;
    FixedText back;
    positionToFen(back);
    // Kings and rooks all stand at home here, so the writer has no reason to drop a right and must
    // return the text that was read.
    EXPECT_EQ(std::string(back.c_str()), "r3k2r/8/8/8/8/8/8/R3K2R w " + std::string(c.rights) + " - 0 1") << c.rights;
  }
}

// The ply counter is 2 x (move number - 1), plus 1 when Black is to move: move 3 with White gives
// 4, move 40 gives 78. Without a move number it is 30 for either side, even if the halfmove field
// is there.
TEST(Fen, SideEnPassantAndMoveNumbers) {
  struct Case {
    const char* fen;
    bool whiteToMove;
    uint8_t enPassant;
    int32_t plyCounter;
  };
  // The reader takes the en-passant file from the text without looking for the pawn: the last row
  // has no pawns at all, yet a6 gives file 1. The same row shows that leading, repeated and
  // trailing spaces are skipped.
  const Case cases[] = {
      {"rnbqkbnr/pppp1ppp/8/8/4p3/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1", false, 5, 1},
      {"rnbqkbnr/pppp1ppp/8/4pP2/8/8/PPPPP1PP/RNBQKBNR w KQkq e6 0 3", true, 5, 4},
      {"4k3/8/8/8/8/8/8/4K3 b - -", false, NO_EN_PASSANT, 30},
      {"4k3/8/8/8/8/8/8/4K3 w - - 7", true, NO_EN_PASSANT, 30},
      {"  4k3/8/8/8/8/8/8/4K3   w  -  a6  12  40  ", true, 1, 78},
  };
  for (const Case& c : cases) {
    FixedText error;
    ASSERT_TRUE(setPositionFromFen(c.fen, error)) << c.fen << ": " << error.c_str();
    EXPECT_EQ(position.whiteToMove, c.whiteToMove) << c.fen;
    EXPECT_EQ(position.enPassantFile[1], c.enPassant) << c.fen;
    EXPECT_EQ(position.enPassantFile[2], NO_EN_PASSANT) << c.fen;
    EXPECT_EQ(position.plyCounter, c.plyCounter) << c.fen;
  }
}

// The writer names only rights and en-passant squares that can be used: a
// flag of 0 whose king or rook stands elsewhere (as after a position set up
// by hand or loaded) and an en-passant file without its pawn are left out.
TEST(Fen, WriterLeavesOutRightsAndSquaresWithoutTheirPieces) {
  struct Case {
    const char* name;
    const char* board;    // placement and side, all six flags then set to 0
    uint8_t enPassant;    // entry 1
    const char* written;  // castling and en-passant fields
  };
  // In the last row Black's pawn is on d5 and d6 is free, but d7 is occupied, so the pawn cannot
  // just have come from there and no square is written.
  const Case cases[] = {
      {"all pieces at home", "r3k2r/8/8/8/8/8/8/R3K2R w", NO_EN_PASSANT, "KQkq -"},
      {"white king away", "r3k2r/8/8/8/8/8/8/R4K1R w", NO_EN_PASSANT, "kq -"},
      {"h1 rook away, a8 rook away", "4k2r/8/8/8/8/8/8/R3K1R1 b", NO_EN_PASSANT, "Qk -"},
      {"black rook on h8 is white's", "r3k2R/8/8/8/8/8/8/4K3 w", NO_EN_PASSANT, "q -"},
      {"double step seen", "4k3/8/8/3pP3/8/8/8/4K3 w", 4, "- d6"},
      {"black's double step seen", "4k3/8/8/8/2Pp4/8/8/4K3 b", 3, "- c3"},
      {"file without its pawn", "4k3/8/8/4P3/8/8/8/4K3 w", 4, "- -"},
      {"pawn not on its fourth rank", "4k3/8/3p4/4P3/8/8/8/4K3 w", 4, "- -"},
      {"square behind occupied", "4k3/3p4/8/3pP3/8/8/8/4K3 w", 4, "- -"},
  };
  for (const Case& c : cases) {
    FixedText error;
    ASSERT_TRUE(setPositionFromFen((std::string(c.board) + " - - 0 1").c_str(), error)) << c.name;
    // The "-" in the text just read set both king flags; clearing them makes the pieces on the
    // board the only thing that can hold a right back.
    position.whiteKingMoved = position.blackKingMoved = 0;
    position.whiteRookA1Moved = position.whiteRookH1Moved = 0;
    position.blackRookA8Moved = position.blackRookH8Moved = 0;
    position.enPassantFile[1] = c.enPassant;
    FixedText fen;
    positionToFen(fen);
    EXPECT_EQ(std::string(fen.c_str()), std::string(c.board) + " " + c.written + " 0 1") << c.name;
  }
}

TEST(Fen, EditorPositionsAreAccepted) {
  // No kings: the cache gets the off-board square; several kings: one of them.
  FixedText error;
  ASSERT_TRUE(setPositionFromFen("8/8/8/8/8/8/8/8 w - - 0 1", error)) << error.c_str();
  EXPECT_EQ(position.whiteKingFile, 0);
  EXPECT_EQ(position.blackKingFile, 0);
  // The kings' cached squares were off the board after the empty position and must now be
  // replaced. With white kings on a8 and b8 the test does not say which is cached, only that a
  // king stands there. Pawns on rank 1 are accepted as well.
  ASSERT_TRUE(setPositionFromFen("KK6/8/8/8/8/8/8/kP5p w - - 0 1", error)) << error.c_str();
  EXPECT_EQ(boardAt(position.whiteKingFile, position.whiteKingRank), KING);
  EXPECT_EQ(boardAt(position.blackKingFile, position.blackKingRank), -KING);
  EXPECT_EQ(boardAt(2, 1), PAWN);
  EXPECT_EQ(boardAt(8, 1), -PAWN);
}

TEST(Fen, MalformedTextIsRefusedAndChangesNothing) {
  // Some rows add up to eight files and are still refused, such as "44" and "0p7": digits may not
  // follow each other, and 0 is no count. Castling letters must come in the order KQkq without
  // repeats, and the en-passant rank must be 6 with White to move. The first four fields are
  // required.
  const char* const malformed[] = {
      "",
      "   ",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",               // fields missing
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",           // seven ranks
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1", // nine ranks
      "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // short rank
      "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", // long rank
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // digit 9
      "rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", // two digits
      "rnbqkbnr/pppppppp/0p7/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // unknown piece
      "rnbqkbnr/pppppppp/7/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp//8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",  // side
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR white KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",  // castling
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w qkQK - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w -K - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1", // en passant
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1", // wrong rank for the side
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq i6 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e66 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -- 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",  // numbers
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1x",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 12345678901",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\tw KQkq - 0 1", // a tab is no separator
  };
  for (const char* fen : malformed) {
    setInitialPosition();
    // Many of these texts describe the initial board, so a board written too early would go
    // unnoticed. No new game has a counter of 77, which makes a partial update visible.
    position.plyCounter = 77;
    const Position before = position;
    FixedText error;
    EXPECT_FALSE(setPositionFromFen(fen, error)) << "accepted: \"" << fen << "\"";
    EXPECT_EQ(0, std::memcmp(&before, &position, sizeof(Position))) << fen;
    // Searching backwards from index 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(std::string(error.c_str()).rfind("invalid FEN: ", 0), 0u) << fen << " -> " << error.c_str();
    // The prefix is 13 characters long; anything beyond it is the reason for the refusal.
    EXPECT_GT(error.length, 13) << fen;
  }
  FixedText error;
  EXPECT_FALSE(setPositionFromFen(nullptr, error));
}

}  // namespace
