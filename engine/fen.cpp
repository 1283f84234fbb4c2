/*
 * Converts between FEN text and the global position in both directions. On the way in, one reader
 * walks the text from left to right and fills a scratch copy of the position, each field starting
 * where the previous one stopped. The side to move has to be read before the en-passant square,
 * whose rank is checked against it. King squares and the ply counter are derived once the text is
 * accepted, and then the copy replaces the position in one assignment. On the way out, the text is
 * built from the live position, without castling or en-passant entries the board does not support.
 */
#include "engine/fen.h"

#include "engine/position.h"

namespace {

constexpr int32_t EN_PASSANT_RESET_PLIES = MAX_LIST_PLY;  // the plies a new game or position clears
constexpr int32_t SETUP_PLY_COUNTER = 30;       // as after a position set up by hand
// Six digits cap a number at 999999, so the ply counter derived from it, at most 2 * 999998 + 1 =
// 1999997, fits an int32_t.
constexpr int32_t MAX_NUMBER_DIGITS = 6;        // halfmove clock and fullmove number
// The leading space fills index 0, so a kind finds its letter without an offset.
constexpr char PIECE_LETTERS[] = " kqrbnp";     // indexed by the kind 1..6

// Upper case gives White's positive code and lower case Black's negative one: 'K' gives KING, 'k'
// gives -KING. EMPTY tells the caller that the letter is unknown.
PieceCode pieceFromLetter(char letter) {
  for (int32_t kind = KING; kind <= PAWN; ++kind) {
    if (letter == PIECE_LETTERS[kind]) return static_cast<PieceCode>(-kind);
    if (letter == PIECE_LETTERS[kind] - 'a' + 'A') return static_cast<PieceCode>(kind);
  }
  return EMPTY;
}

// Reads the text field by field; every failure names what was wrong.
struct FenReader {
  const char* text;
  // Index of the next unread character; it only moves forward and never passes the terminating
  // zero.
  int32_t at;
  FixedText& error;

  // The result is false in every case, so a caller can report and leave in one return statement.
  bool fail(const char* reason) {
    error.set("invalid FEN: ");
    error.append(reason);
    return false;
  }
  bool atFieldEnd() const { return text[at] == 0 || text[at] == ' '; }
  void skipSpaces() {
    while (text[at] == ' ') ++at;
  }
  // One or more spaces, then more text.
  bool nextField(const char* missing) {
    if (text[at] != ' ') return fail(missing);
    skipSpaces();
    if (text[at] == 0) return fail(missing);
    return true;
  }

  // Here file is the next square to fill and reaches 9 when a rank is complete: "4P3" takes it
  // from 1 to 5, 6 and 9.
  bool readPlacement(Position& out) {
    // The copy still holds the pieces of the current game, and a digit below skips squares without
    // writing them.
    for (PieceCode& square : out.board) square = EMPTY;
    for (int32_t rank = 8; rank >= 1; --rank) {
      int32_t file = 1;
      bool afterDigit = false;
      while (!atFieldEnd() && text[at] != '/') {
        const char c = text[at++];
        if (c >= '1' && c <= '8') {
          // "44" adds up to eight squares but is refused: a run of empty squares must be one
          // digit.
          if (afterDigit) return fail("two digits in a row in the piece placement");
          afterDigit = true;
          file += c - '0';
        } else {
          const PieceCode piece = pieceFromLetter(c);
          if (piece == EMPTY) return fail("unknown character in the piece placement");
          // Tested before the write: at the P of "8P" file is already 9, and the index would not
          // belong to this rank.
          if (file > 8) return fail("a rank of the piece placement has more than eight squares");
          out.board[squareIndex(file, rank)] = piece;
          afterDigit = false;
          ++file;
        }
        // A digit can jump past the end of the rank: "P8" takes file from 2 to 10.
        if (file > 9) return fail("a rank of the piece placement has more than eight squares");
      }
      if (file > 9) return fail("a rank of the piece placement has more than eight squares");
      if (file < 9) return fail("a rank of the piece placement has fewer than eight squares");
      if (rank > 1) {
        if (text[at] != '/') return fail("the piece placement needs eight ranks separated by '/'");
        ++at;
      }
    }
    if (text[at] == '/') return fail("the piece placement has more than eight ranks");
    return true;
  }

  bool readSide(Position& out) {
    const char c = text[at++];
    if ((c != 'w' && c != 'b') || !atFieldEnd()) return fail("the side to move must be 'w' or 'b'");
    out.whiteToMove = c == 'w';
    return true;
  }

  bool readCastling(Position& out) {
    bool rights[4] = {false, false, false, false};  // K, Q, k, q
    if (text[at] == '-') {
      ++at;
    } else {
      constexpr char ORDER[] = "KQkq";
      int32_t next = 0;
      while (!atFieldEnd()) {
        const char c = text[at++];
        int32_t index = 0;
        while (index < 4 && ORDER[index] != c) ++index;
        if (index == 4) return fail("castling rights must be '-' or letters of 'KQkq'");
        // With "QK", Q sets next to 2 and K has index 0, so it is refused; a repeated "KK" fails
        // the same way with 0 < 1.
        if (index < next) return fail("castling rights must be given in the order 'KQkq', each once");
        rights[index] = true;
        next = index + 1;
      }
    }
    if (!atFieldEnd()) return fail("castling rights must be '-' or letters of 'KQkq'");
    // With no right left the king flag alone blocks both wings, so the rook flags stay 0. "Kq"
    // sets only the a1 and h8 rook flags.
    out.whiteKingMoved = (!rights[0] && !rights[1]) ? 1 : 0;
    out.whiteRookA1Moved = (rights[0] && !rights[1]) ? 1 : 0;
    out.whiteRookH1Moved = (!rights[0] && rights[1]) ? 1 : 0;
    out.blackKingMoved = (!rights[2] && !rights[3]) ? 1 : 0;
    out.blackRookA8Moved = (rights[2] && !rights[3]) ? 1 : 0;
    out.blackRookH8Moved = (!rights[2] && rights[3]) ? 1 : 0;
    return true;
  }

  bool readEnPassant(Position& out) {
    // The copy brings along the entries of the game being replaced.
    for (int32_t ply = 1; ply <= EN_PASSANT_RESET_PLIES; ++ply) out.enPassantFile[ply] = NO_EN_PASSANT;
    if (text[at] == '-') {
      ++at;
      if (!atFieldEnd()) return fail("the en-passant square must be '-' or a square such as 'e3'");
      return true;
    }
    const char file = text[at];
    // The second character is read only when the first is not the terminator, so the lookup stays
    // inside the text.
    const char rank = file == 0 ? 0 : text[at + 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8')
      return fail("the en-passant square must be '-' or a square such as 'e3'");
    at += 2;
    if (!atFieldEnd()) return fail("the en-passant square must be '-' or a square such as 'e3'");
    // White captures onto rank 6, behind a black pawn that went from rank 7 to 5; for Black it is
    // rank 3.
    if (rank != (out.whiteToMove ? '6' : '3'))
      return fail("the en-passant square must be on rank 6 with White to move, rank 3 with Black");
    out.enPassantFile[1] = static_cast<uint8_t>(file - 'a' + 1);
    return true;
  }

  bool readNumber(int32_t& value, const char* what) {
    value = 0;
    int32_t digits = 0;
    while (!atFieldEnd()) {
      const char c = text[at++];
      // Only a digit reaches the increment, and the seventh is refused before it is added to
      // value. Leading zeros count as digits too.
      if (c < '0' || c > '9' || ++digits > MAX_NUMBER_DIGITS) return fail(what);
      value = value * 10 + (c - '0');
    }
    return digits > 0 || fail(what);
  }
};

}  // namespace

bool setPositionFromFen(const char* fen, FixedText& error) {
  error.clear();
  if (fen == nullptr) {
    error.set("invalid FEN: no text");
    return false;
  }
  FenReader reader{fen, 0, error};
  // Starting from a copy keeps the fields that FEN does not describe, and an early return leaves
  // the game position as it was.
  Position parsed = position;
  reader.skipSpaces();
  if (fen[reader.at] == 0) return reader.fail("the text is empty");
  // 1. Piece placement, side, castling, en passant.
  if (!reader.readPlacement(parsed)) return false;
  // nextField has to run first: it guarantees a character for readSide to consume.
  if (!reader.nextField("the side to move is missing") || !reader.readSide(parsed)) return false;
  if (!reader.nextField("the castling rights are missing") || !reader.readCastling(parsed)) return false;
  if (!reader.nextField("the en-passant square is missing") || !reader.readEnPassant(parsed)) return false;
  // 2. Optional halfmove clock and fullmove number.
  reader.skipSpaces();
  int32_t halfmoves = 0, fullmoves = 0;
  bool haveFullmoves = false;
  if (fen[reader.at] != 0) {
    if (!reader.readNumber(halfmoves, "the halfmove clock must be a number")) return false;
    reader.skipSpaces();
    if (fen[reader.at] != 0) {
      if (!reader.readNumber(fullmoves, "the fullmove number must be a number from 1")) return false;
      if (fullmoves < 1) return reader.fail("the fullmove number must be a number from 1");
      haveFullmoves = true;
      reader.skipSpaces();
      if (fen[reader.at] != 0) return reader.fail("unexpected text after the fullmove number");
    }
  }
  // 3. Derived state: king squares, move counter, recent pieces.
  parsed.whiteKingFile = parsed.whiteKingRank = parsed.blackKingFile = parsed.blackKingRank = 0;
  // With several kings of a colour the last one scanned is kept: of kings on e1 and c3, the one on
  // c3.
  for (int8_t rank = 1; rank <= 8; ++rank) {
    for (int8_t file = 1; file <= 8; ++file) {
      const PieceCode piece = parsed.board[squareIndex(file, rank)];
      if (piece == KING) {
        parsed.whiteKingFile = file;
        parsed.whiteKingRank = rank;
      } else if (piece == -KING) {
        parsed.blackKingFile = file;
        parsed.blackKingRank = rank;
      }
    }
  }
  // Move 12 with Black to move gives 2 * 11 + 1 = 23, which positionToFen turns back into 23 / 2 +
  // 1 = 12.
  parsed.plyCounter = haveFullmoves ? 2 * (fullmoves - 1) + (parsed.whiteToMove ? 0 : 1) : SETUP_PLY_COUNTER;
  for (PieceCode& piece : parsed.recentPieces) piece = EMPTY;
  position = parsed;
  return true;
}

void positionToFen(FixedText& out) {
  out.clear();
  for (int32_t rank = 8; rank >= 1; --rank) {
    int32_t empty = 0;
    for (int32_t file = 1; file <= 8; ++file) {
      const PieceCode piece = boardAt(file, rank);
      // An invalid code is written as an empty square, which also keeps the index into
      // PIECE_LETTERS in range.
      if (piece == EMPTY || !isPieceCode(piece)) {
        ++empty;
        continue;
      }
      if (empty > 0) out.append(static_cast<char>('0' + empty));
      empty = 0;
      const char letter = PIECE_LETTERS[piece < 0 ? -piece : piece];
      out.append(piece > 0 ? static_cast<char>(letter - 'a' + 'A') : letter);
    }
    if (empty > 0) out.append(static_cast<char>('0' + empty));
    if (rank > 1) out.append('/');
  }
  out.append(position.whiteToMove ? " w " : " b ");
  // An unchanged length after the four tests means that no right was written and the field needs
  // its '-'.
  const int32_t before = out.length;
  // A right whose king or rook is not at home can never be used (either
  // piece would set its flag on the way back), so it is not written.
  const bool whiteKingHome = boardAt(5, 1) == KING, blackKingHome = boardAt(5, 8) == -KING;
  if (position.whiteKingMoved == 0 && position.whiteRookH1Moved == 0 && whiteKingHome && boardAt(8, 1) == ROOK)
    out.append('K');
  if (position.whiteKingMoved == 0 && position.whiteRookA1Moved == 0 && whiteKingHome && boardAt(1, 1) == ROOK)
    out.append('Q');
  if (position.blackKingMoved == 0 && position.blackRookH8Moved == 0 && blackKingHome && boardAt(8, 8) == -ROOK)
    out.append('k');
  if (position.blackKingMoved == 0 && position.blackRookA8Moved == 0 && blackKingHome && boardAt(1, 8) == -ROOK)
    out.append('q');
  if (out.length == before) out.append('-');
  // The en-passant square only behind a pawn that can just have advanced two
  // ranks: the pawn on its fourth rank, the two squares it passed empty.
  const uint8_t file = position.enPassantFile[1];
  // With White to move and entry 5, a black pawn on e5 with e6 and e7 empty gives "e6".
  const int32_t pawnRank = position.whiteToMove ? 5 : 4, passedRank = position.whiteToMove ? 6 : 3,
                startRank = position.whiteToMove ? 7 : 2;
  const PieceCode advanced = position.whiteToMove ? -PAWN : PAWN;
  if (file >= 1 && file <= 8 && boardAt(file, pawnRank) == advanced && boardAt(file, passedRank) == EMPTY &&
      boardAt(file, startRank) == EMPTY) {
    out.append(' ').append(static_cast<char>('a' + file - 1)).append(position.whiteToMove ? '6' : '3');
  } else {
    out.append(" -");
  }
  // The division drops the side to move: counters 22 and 23 both give move 12.
  out.append(" 0 ").appendInt(position.plyCounter / 2 + 1);
}
