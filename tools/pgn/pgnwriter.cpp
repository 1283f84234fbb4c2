// Standard algebraic notation from the engine's own move lists: the piece
// letter, the file, the rank or both when another piece of the kind can go
// to the same square, "x" for captures, "=" and the piece for promotions,
// O-O and O-O-O for castling, "+" for check and "#" for mate.
#include "tools/pgn/pgnwriter.h"

#include <cstring>

#include "engine/fen.h"
#include "engine/movegen.h"
#include "tools/pgn/replay.h"

namespace {

constexpr char SAN_LETTERS[PAWN + 1] = {'?', 'K', 'Q', 'R', 'B', 'N', '?'};
constexpr const char* TAG_ROSTER[] = {
    "[Event \"?\"]\n", "[Site \"?\"]\n", "[Date \"????.??.??\"]\n", "[Round \"?\"]\n",
    "[White \"?\"]\n", "[Black \"?\"]\n",
};

int32_t KindOf(PieceCode piece) { return piece < 0 ? -piece : piece; }

// The PGN move number of the first move: White's next move is one more than
// the program's count; Black's belongs to the number already counted (1 at
// the least, for a position set up with Black to move).
int32_t StartFullmove() {
  const LineState& start = lineStates[0];
  if (start.position.whiteToMove) return start.moveNumber + 1;
  return start.moveNumber > 0 ? start.moveNumber : 1;
}

void GenerateHere() {
  refreshKingSquares();
  generateMoves(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE, 1);
}

void AppendSquare(FixedText& text, int32_t file, int32_t rank) {
  text.append(static_cast<char>('a' + file - 1)).append(static_cast<char>('0' + rank));
}

// The SAN of ply i without its check mark; the position before it is set
// and ply 1 of the move lists holds its legal moves.
void AppendSan(FixedText& san, const LinePly& ply) {
  const Move& move = ply.move;
  const PieceCode moving = boardAt(move.fromFile, move.fromRank);
  const int32_t kind = KindOf(moving);
  const bool enPassant = kind == PAWN && move.fromFile != move.toFile && boardAt(move.toFile, move.toRank) == EMPTY;
  const bool capture = boardAt(move.toFile, move.toRank) != EMPTY || enPassant;
  if (kind == KING && (move.toFile - move.fromFile == 2 || move.fromFile - move.toFile == 2)) {
    san.append(move.toFile > move.fromFile ? "O-O" : "O-O-O");
    return;
  }
  if (kind == PAWN) {
    if (capture) san.append(static_cast<char>('a' + move.fromFile - 1)).append('x');
    AppendSquare(san, move.toFile, move.toRank);
    if (ply.promotionKind != 0) san.append('=').append(SAN_LETTERS[ply.promotionKind]);
    return;
  }
  // Other pieces of the kind that can reach the same square.
  bool rival = false, rivalOnFile = false, rivalOnRank = false;
  for (int32_t i = 1; i <= moveCount[1]; ++i) {
    const Move& other = moveList[1][i];
    if (other.toFile != move.toFile || other.toRank != move.toRank) continue;
    if (other.fromFile == move.fromFile && other.fromRank == move.fromRank) continue;
    if (boardAt(other.fromFile, other.fromRank) != moving) continue;
    rival = true;
    rivalOnFile = rivalOnFile || other.fromFile == move.fromFile;
    rivalOnRank = rivalOnRank || other.fromRank == move.fromRank;
  }
  san.append(SAN_LETTERS[kind]);
  if (rival && !rivalOnFile) {
    san.append(static_cast<char>('a' + move.fromFile - 1));
  } else if (rival && !rivalOnRank) {
    san.append(static_cast<char>('0' + move.fromRank));
  } else if (rival) {
    AppendSquare(san, move.fromFile, move.fromRank);
  }
  if (capture) san.append('x');
  AppendSquare(san, move.toFile, move.toRank);
}

// Movetext in lines of at most PGN_LINE_LIMIT characters.
struct MovetextWriter {
  FileHandle output;
  char line[PGN_LINE_LIMIT + 2];
  int32_t length = 0;
  bool ok = true;

  void write(const char* text, int32_t size) {
    if (ok && !FileWrite(output, text, size)) ok = false;
  }
  void token(const char* text) {
    const int32_t size = static_cast<int32_t>(std::strlen(text));
    if (length > 0 && length + 1 + size > PGN_LINE_LIMIT) flush();
    if (length > 0) line[length++] = ' ';
    std::memcpy(line + length, text, size);
    length += size;
  }
  void flush() {
    line[length++] = '\n';
    write(line, length);
    length = 0;
  }
};

}  // namespace

const char* LineResult() {
  position = lineStates[linePlyCount].position;
  GenerateHere();
  if (moveCount[1] == COUNT_CHECKMATE) return position.whiteToMove ? "0-1" : "1-0";
  if (moveCount[1] == COUNT_STALEMATE) return "1/2-1/2";
  return "*";
}

// 1. The tags: the roster with the result, SetUp and FEN for a loaded start.
// 2. Each move, White's with its number (and Black's first when Black begins).
// 3. The move's check or mate mark, from the position after it.
// 4. The result ends the movetext; a blank line ends the game.
bool WritePgnGame(FileHandle output, bool fromFile) {
  const char* result = LineResult();
  MovetextWriter writer{output, {}, 0, true};
  // 1. The tags.
  for (const char* tag : TAG_ROSTER) writer.write(tag, static_cast<int32_t>(std::strlen(tag)));
  FixedText tag;
  tag.append("[Result \"").append(result).append("\"]\n");
  writer.write(tag.c_str(), tag.length);
  if (fromFile) {
    // positionToFen counts the fullmove number from plyCounter.
    position = lineStates[0].position;
    position.plyCounter = 2 * (StartFullmove() - 1) + (position.whiteToMove ? 0 : 1);
    FixedText fen;
    positionToFen(fen);
    tag.set("[SetUp \"1\"]\n[FEN \"");
    tag.append(fen.c_str()).append("\"]\n");
    writer.write(tag.c_str(), tag.length);
  }
  writer.write("\n", 1);
  // 2. The moves, numbered from the starting position's move number.
  int32_t fullmove = StartFullmove();
  for (int32_t i = 0; i < linePlyCount; ++i) {
    position = lineStates[i].position;
    const bool white = position.whiteToMove;
    FixedText number;
    if (white) {
      number.appendInt(fullmove).append('.');
      writer.token(number.c_str());
    } else if (i == 0) {
      number.appendInt(fullmove).append("...");
      writer.token(number.c_str());
    }
    GenerateHere();
    FixedText san;
    AppendSan(san, linePlies[i]);
    // 3. Check and mate, from the position after the move.
    position = lineStates[i + 1].position;
    GenerateHere();
    if (moveCount[1] == COUNT_CHECKMATE) {
      san.append('#');
    } else if (isKingAttacked(position.whiteToMove ? WHITE_SIDE : BLACK_SIDE)) {
      san.append('+');
    }
    writer.token(san.c_str());
    if (!white) ++fullmove;
  }
  // 4. The result closes the movetext, and a blank line the game.
  writer.token(result);
  writer.flush();
  writer.write("\n", 1);
  return writer.ok;
}
