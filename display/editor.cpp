// The position editor: a position typed in square by square from a8 to h1, or
// a random one (kalto: a shuffled back rank; the classic edition: a few
// pieces anywhere), then the questions the board cannot answer (the classic
// edition adds its mate-only question). Whatever is typed is accepted;
// legality is not examined.
#include "display/editor.h"

#include "display/board.h"
#include "display/pointerkeys.h"
#include "engine/edition.h"
#include "engine/position.h"
#include "engine/screenmap.h"
#include "engine/thinking.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/random.h"

namespace {

constexpr int32_t TEXT_SIZE_SMALL = 1;
constexpr int32_t TEXT_SIZE_LARGE = 3;

// Keys with a meaning of their own during the square-by-square entry.
constexpr int32_t KEY_RANDOM = SCAN_F5;       // "?" typed, or F5 (its 0 counts as a key of its own)
constexpr int32_t KEY_NO_REPEAT = '0';        // pending at the start: neither "?" nor a repeat digit
constexpr int32_t KEY_REPEAT_LOWEST = '2';    // "2".."8" empty that many squares
constexpr int32_t KEY_REPEAT_HIGHEST = '8';

// The prompt inside the square being entered, relative to its cell corner.
constexpr int32_t PROMPT_DX = -33;
constexpr int32_t PROMPT_DY = -36;

// The dialog and the questions, at text size 1.
constexpr int32_t DIALOG_X = 5;
constexpr int32_t QUESTION_FIRST_Y = 270;
constexpr int32_t QUESTION_SECOND_Y = 290;
constexpr int32_t FILE_PROMPT_Y = 320;

// Home squares of the pieces that can castle.
constexpr int32_t KING_FILE = 5;
constexpr int32_t ROOK_A_FILE = 1;
constexpr int32_t ROOK_H_FILE = 8;
constexpr int32_t WHITE_HOME_RANK = 1;
constexpr int32_t BLACK_HOME_RANK = 8;

struct DialogLine {
  int32_t y;
  const char* text;
  int32_t colour;
};

// Single-colour lines of the dialog.
constexpr DialogLine DIALOG_LINES[] = {
    {70, "Give position", WHITE},
    {90, "from a8 to h1", WHITE},
    {150, EDITION_BLACK_PIECES_TITLE, GREEN},
    {170, "k,q,r,b,n,p", YELLOW},
    {210, EDITION_WHITE_PIECES_TITLE, GREEN},
    {230, "K,Q,R,B,N,P", YELLOW},
    {270, "Empty square:", GREEN}, {290, "any other key", YELLOW}, {325, "Many empty", GREEN},
};
// Two-colour lines: the whole line in Green, then its tail in Yellow over it
// (the leading spaces keep the tail in place). Erased as the whole line.
struct TwoColourLine {
  int32_t y;
  const char* greenPart;
  const char* yellowPart;
  const char* wholeLine;
};
constexpr TwoColourLine DIALOG_TWO_COLOUR_LINES[] = {
    {345, "squares:", "          2-8", "squares:  2-8"},
    {385, "Random!: F5", "         F5", "Random!: F5"},
};
// The classic dialog has no "Random!: F5" line.
constexpr int32_t TWO_COLOUR_LINES_SHOWN = CLASSIC_EDITION ? 1 : 2;

void setTextSize(int32_t size) { SetTextStyle(DEFAULT_FONT, HORIZ_DIR, size); }

void drawText(int32_t x, int32_t y, const char* text, int32_t colour) {
  SetColor(colour);
  OutTextXY(x, y, text);
}

void drawDialog() {
  for (const DialogLine& line : DIALOG_LINES) drawText(DIALOG_X, line.y, line.text, line.colour);
  for (int32_t i = 0; i < TWO_COLOUR_LINES_SHOWN; ++i) {
    const TwoColourLine& line = DIALOG_TWO_COLOUR_LINES[i];
    drawText(DIALOG_X, line.y, line.greenPart, GREEN);
    drawText(DIALOG_X, line.y, line.yellowPart, YELLOW);
  }
}

void eraseDialog() {
  for (const DialogLine& line : DIALOG_LINES) drawText(DIALOG_X, line.y, line.text, BLACK);
  for (int32_t i = 0; i < TWO_COLOUR_LINES_SHOWN; ++i)
    drawText(DIALOG_X, DIALOG_TWO_COLOUR_LINES[i].y, DIALOG_TWO_COLOUR_LINES[i].wholeLine, BLACK);
}

// Piece code of a key, or EMPTY for every key that names no piece.
PieceCode pieceOfKey(int32_t key) {
  switch (key) {
    case 'K': return KING;
    case 'Q': return QUEEN;
    case 'R': return ROOK;
    case 'B': return BISHOP;
    case 'N': return KNIGHT;
    case 'P': return PAWN;
    case 'k': return -KING;
    case 'q': return -QUEEN;
    case 'r': return -ROOK;
    case 'b': return -BISHOP;
    case 'n': return -KNIGHT;
    case 'p': return -PAWN;
    default: return EMPTY;
  }
}

// The second line of a question, where its choices stand.
ScreenText questionLine(const char* words) {
  return ScreenText{DIALOG_X, QUESTION_SECOND_Y, TEXT_SIZE_SMALL, YELLOW, words};
}

bool isRepeatDigit(int32_t key) { return key >= KEY_REPEAT_LOWEST && key <= KEY_REPEAT_HIGHEST; }

// Shows a two-line question in Yellow, reads keys until one of accepted,
// erases the question and returns that key.
// A press on a capital letter of the question's second line is that letter.
int32_t ask(const char* firstLine, const char* secondLine, const char* accepted) {
  drawText(DIALOG_X, QUESTION_FIRST_Y, firstLine, YELLOW);
  drawText(DIALOG_X, QUESTION_SECOND_Y, secondLine, YELLOW);
  const ScreenText choices = questionLine(secondLine);
  const PointerReading reading = ChoiceReading(&choices, 1);
  int32_t answer = 0;
  for (bool found = false; !found;) {
    answer = ReadPointerKey(reading);
    for (int32_t i = 0; accepted[i] != 0 && !found; ++i) found = answer == accepted[i];
  }
  drawText(DIALOG_X, QUESTION_FIRST_Y, firstLine, BLACK);
  drawText(DIALOG_X, QUESTION_SECOND_Y, secondLine, BLACK);
  return answer;
}

// 1 when the answer to a Y/N question was yes, else 0: the value of a
// "moved" flag.
uint8_t askMoved(const char* firstLine) {
  const int32_t answer = ask(firstLine, "moved (Y/N)?", "YNyn");
  return (answer == 'Y' || answer == 'y') ? 1 : 0;
}

// The castling questions of one colour. The king question is asked only when
// the king is home and at least one rook is; a rook question only when the
// king has not moved and that rook is home. Flags not asked about stay 1.
void askCastling(int32_t homeRank, PieceCode king, PieceCode rook, const char* kingQuestion,
                 const char* rookAQuestion, const char* rookHQuestion, uint8_t& kingMoved, uint8_t& rookAMoved,
                 uint8_t& rookHMoved) {
  const bool rookAHome = boardAt(ROOK_A_FILE, homeRank) == rook;
  const bool rookHHome = boardAt(ROOK_H_FILE, homeRank) == rook;
  if (boardAt(KING_FILE, homeRank) != king || !(rookAHome || rookHHome)) return;
  kingMoved = askMoved(kingQuestion);
  if (kingMoved != 0) return;
  if (rookAHome) rookAMoved = askMoved(rookAQuestion);
  if (rookHHome) rookHMoved = askMoved(rookHQuestion);
}

// The en-passant question and, for yes, the file of the pawn that has just
// advanced two squares, taken as typed.
void askEnPassant() {
  constexpr const char* FIRST_LINE = "Is en passant";
  constexpr const char* SECOND_LINE = "allowed (Y/N)";
  constexpr const char* FILE_PROMPT = "To file >";
  drawText(DIALOG_X, QUESTION_FIRST_Y, FIRST_LINE, YELLOW);
  drawText(DIALOG_X, QUESTION_SECOND_Y, SECOND_LINE, YELLOW);
  const ScreenText choices = questionLine(SECOND_LINE);
  int32_t answer = 0;
  do answer = ReadPointerKey(ChoiceReading(&choices, 1));
  while (answer != 'Y' && answer != 'y' && answer != 'N' && answer != 'n');
  if (answer == 'Y' || answer == 'y') {
    drawText(DIALOG_X, FILE_PROMPT_Y, FILE_PROMPT, YELLOW);
    // A press on a square gives its file.
    PointerReading fileReading;
    fileReading.fileLetters = true;
    int32_t file = 0;
    while (file == 0) {
      const int32_t key = ReadPointerKey(fileReading);
      if (key >= 'a' && key <= 'h') file = key - 'a' + 1;
      if (key >= 'A' && key <= 'H') file = key - 'A' + 1;
    }
    position.enPassantFile[1] = static_cast<uint8_t>(file);
    drawText(DIALOG_X, FILE_PROMPT_Y, FILE_PROMPT, BLACK);
  }
  drawText(DIALOG_X, QUESTION_FIRST_Y, FIRST_LINE, BLACK);
  drawText(DIALOG_X, QUESTION_SECOND_Y, SECOND_LINE, BLACK);
}

// Puts the piece on a random empty square of rank 1 (one is always left when
// this is called, so the drawing ends).
void placeOnFreeBackRankSquare(PieceCode piece) {
  int32_t file = 0;
  do file = Random(8) + 1;
  while (boardAt(file, 1) != EMPTY);
  boardAt(file, 1) = piece;
}

// A random square, file and rank each Random(8) + 1.
void randomSquare(int32_t& file, int32_t& rank) {
  file = Random(8) + 1;
  rank = Random(8) + 1;
}

}  // namespace

// Guarantees: only kings, queens, rooks, bishops and knights; exactly one
// king of each colour, on squares of their own (a king may have replaced
// every other piece).
void GenerateSparsePosition() {
  constexpr int32_t KIND_CHOICES = 4;       // queen, rook, bishop or knight
  // The real draws as their units (RealUnitsBelow): the same comparisons,
  // and no floating point, which a 386 without a 387 could not run.
  constexpr uint64_t BLACK_SHARE = RealUnitsBelow(0.5);  // a piece is Black's below this draw
  constexpr uint64_t STOP_CHANCE = RealUnitsBelow(0.2);  // the loop ends when a draw falls below this
  // 1. Empty board, not drawn.
  for (PieceCode& square : position.board) square = EMPTY;
  // 2. Pieces until a draw below 0.2, each replacing what stood on its square.
  int32_t file = 0, rank = 0;
  do {
    PieceCode piece = static_cast<PieceCode>(Random(KIND_CHOICES) + QUEEN);
    if (RandomRealUnits() < BLACK_SHARE) piece = static_cast<PieceCode>(-piece);
    randomSquare(file, rank);
    boardAt(file, rank) = piece;
  } while (RandomRealUnits() >= STOP_CHANCE);
  // 3. The white king, then the black king, each replacing a piece. The black
  // king's square is drawn again while it is the white king's, so that White
  // always keeps a king.
  int32_t whiteFile = 0, whiteRank = 0;
  randomSquare(whiteFile, whiteRank);
  boardAt(whiteFile, whiteRank) = KING;
  do randomSquare(file, rank);
  while (file == whiteFile && rank == whiteRank);
  boardAt(file, rank) = -KING;
  // 4. Drawn.
  for (int32_t r = 8; r >= 1; --r)
    for (int32_t f = 1; f <= 8; ++f) DrawSquare(f, r, boardAt(f, r));
}

// White pawns on rank 2, a shuffled back rank with bishops on both colours,
// Black the mirror image; all squares drawn. The same seed gives the same
// position on every architecture.
void GenerateRandomPosition() {
  // 1. Empty board, not drawn.
  for (PieceCode& square : position.board) square = EMPTY;
  // 2. Pawns.
  for (int32_t file = 1; file <= 8; ++file) {
    boardAt(file, 2) = PAWN;
    boardAt(file, 7) = -PAWN;
  }
  // 3. One bishop on a dark square (a, c, e, g), one on a light square (b, d, f, h).
  const int32_t darkBishop = 2 * Random(4) + 1;
  boardAt(darkBishop, 1) = BISHOP;
  const int32_t lightBishop = 2 * Random(4) + 2;
  boardAt(lightBishop, 1) = BISHOP;
  // 4. King, queen and the two rooks, each on a random free square.
  placeOnFreeBackRankSquare(KING);
  placeOnFreeBackRankSquare(QUEEN);
  placeOnFreeBackRankSquare(ROOK);
  placeOnFreeBackRankSquare(ROOK);
  // 5. The knights fill the two squares left.
  for (int32_t file = 1; file <= 8; ++file)
    if (boardAt(file, 1) == EMPTY) boardAt(file, 1) = KNIGHT;
  // 6. Black mirrors White.
  for (int32_t file = 1; file <= 8; ++file) boardAt(file, 8) = static_cast<PieceCode>(-boardAt(file, 1));
  // 7. Drawn.
  for (int32_t rank = 8; rank >= 1; --rank)
    for (int32_t file = 1; file <= 8; ++file) DrawSquare(file, rank, boardAt(file, rank));
}

// True when the side to move has a pawn on its fifth rank beside an enemy
// pawn whose two squares behind it are empty, as after a double step.
bool EnPassantTestHolds() {
  const bool white = position.whiteToMove;
  const PieceCode own = white ? PAWN : -PAWN;
  const int32_t pawnRank = white ? 5 : 4;
  const int32_t passedRank = white ? 6 : 3;  // the square the enemy pawn crossed
  const int32_t startRank = white ? 7 : 2;   // where it came from
  for (int32_t file = 1; file <= 8; ++file) {
    if (boardAt(file, pawnRank) != own) continue;
    for (int32_t neighbour = file - 1; neighbour <= file + 1; neighbour += 2) {
      if (neighbour < 1 || neighbour > 8) continue;
      if (boardAt(neighbour, pawnRank) == -own && boardAt(neighbour, passedRank) == EMPTY &&
          boardAt(neighbour, startRank) == EMPTY)
        return true;
    }
  }
  return false;
}

namespace {

// The start of an entry: an empty board and the dialog; text size 3 for the
// prompts in the squares.
void startEntry() {
  for (int32_t rank = 8; rank >= 1; --rank)
    for (int32_t file = 1; file <= 8; ++file) {
      boardAt(file, rank) = EMPTY;
      DrawSquare(file, rank, EMPTY);
    }
  setTextSize(TEXT_SIZE_SMALL);
  drawDialog();
  setTextSize(TEXT_SIZE_LARGE);
}

// One square of the entry: the cursor and the prompt on it, then its key. A
// repeat digit still pending counts down without reading and "?" stays
// pending. Returns false when the key was "?": the board is then filled at
// random and the entry is over.
bool enterSquare(int32_t file, int32_t rank, int32_t& pendingKey) {
  CursorCol = file;
  CursorRow = rank;
  DrawCursor();
  int32_t cornerX = 0;
  int32_t cornerY = 0;
  SquareCorner(file, rank, cornerX, cornerY);
  SetColor(LIGHTRED);
  MoveTo(cornerX + PROMPT_DX, cornerY + PROMPT_DY);
  OutText("?");
  if (isRepeatDigit(pendingKey)) {
    --pendingKey;
  } else if (pendingKey != KEY_RANDOM) {
    pendingKey = ReadPointerKey(PointerReading{});  // a press means nothing here
  }
  if (pendingKey == KEY_RANDOM) {
    if constexpr (EDITION_RANDOM_SETUP_SHUFFLES_BACK_RANK) {
      GenerateRandomPosition();
    } else {
      GenerateSparsePosition();
    }
    return false;
  }
  // A piece, or an empty square for any other key; a king's square is cached.
  const PieceCode piece = pieceOfKey(pendingKey);
  boardAt(file, rank) = piece;
  if (piece == KING) {
    position.whiteKingFile = static_cast<int8_t>(file);
    position.whiteKingRank = static_cast<int8_t>(rank);
  } else if (piece == -KING) {
    position.blackKingFile = static_cast<int8_t>(file);
    position.blackKingRank = static_cast<int8_t>(rank);
  }
  DrawSquare(file, rank, piece);  // also wipes the cursor and the prompt
  return true;
}

// The squares a8 to h1 in entry order; true when "?" filled the board at random.
bool enterSquares(int32_t& pendingKey) {
  for (int32_t rank = 8; rank >= 1; --rank)
    for (int32_t file = 1; file <= 8; ++file)
      if (!enterSquare(file, rank, pendingKey)) return true;
  return false;
}

// A random board: White to move, and castling wherever king and rook stand
// at home (Black's pieces mirror White's).
void castlingOfRandomBoard() {
  position.whiteToMove = true;
  position.whiteKingMoved = boardAt(KING_FILE, WHITE_HOME_RANK) == KING ? 0 : 1;
  position.whiteRookA1Moved = boardAt(ROOK_A_FILE, WHITE_HOME_RANK) == ROOK ? 0 : 1;
  position.whiteRookH1Moved = boardAt(ROOK_H_FILE, WHITE_HOME_RANK) == ROOK ? 0 : 1;
  position.blackKingMoved = position.whiteKingMoved;
  position.blackRookA8Moved = position.whiteRookA1Moved;
  position.blackRookH8Moved = position.whiteRookH1Moved;
}

// The side-to-move question; false when "?" asked for a random board instead.
bool askSideToMove() {
  const int32_t side = ask("Side to move", "next (B/W)?", "BWbw?");
  if (side == KEY_RANDOM) return false;
  position.whiteToMove = side == 'W' || side == 'w';
  return true;
}

// No castling unless the answers allow it: White's questions, then Black's.
void askAllCastling() {
  position.whiteKingMoved = 1;
  position.blackKingMoved = 1;
  position.whiteRookA1Moved = 1;
  position.blackRookA8Moved = 1;
  position.whiteRookH1Moved = 1;
  position.blackRookH8Moved = 1;
  askCastling(WHITE_HOME_RANK, KING, ROOK, "Has white king", "Has rook on a1", "Has rook on h1",
              position.whiteKingMoved, position.whiteRookA1Moved, position.whiteRookH1Moved);
  askCastling(BLACK_HOME_RANK, -KING, -ROOK, "Has black king", "Has rook on a8", "Has rook on h8",
              position.blackKingMoved, position.blackRookA8Moved, position.blackRookH8Moved);
}

}  // namespace

// Leaves a complete game position behind: board, side to move, castling
// flags, en-passant entries, the cursor on a1 and text size 2. What the
// set-up means for the game (history, move number, human side) is the
// game control's. Steps:
//   1. the score display on; the texts of a previous game erased;
//   2. the board turned so that a8 is at the top left;
//   3. until a position is accepted: an empty board and the dialog, the
//      squares a8 to h1, the dialog erased; then either the random board's
//      castling, or the side to move ("?" starts again with a random board),
//      the castling questions, and the en-passant question where the board
//      allows such a capture;
//   4. the normal text size, ply counter 0, the cursor on a1.
void RunPositionEditor() {
  // 1.
  showThinking = true;
  setTextSize(NORMAL_TEXT_SIZE);
  drawGameOverText(BLACK);
  drawYourMoveText(BLACK);
  eraseScreenText(SCORE_TEXT, scoreText.c_str());
  if constexpr (EDITION_SETUP_ERASES_BEST_LINE) eraseScreenText(BEST_LINE_TEXT, bestLineText.c_str());
  scoreText.set("0.0");
  // 2.
  if (!WhiteAtBottom) TurnBoard();
  // 3.
  int32_t pendingKey = KEY_NO_REPEAT;
  for (;;) {
    startEntry();
    const bool randomFilled = enterSquares(pendingKey);
    setTextSize(TEXT_SIZE_SMALL);
    eraseDialog();
    // A shuffled back rank answers the questions itself; the classic
    // edition asks them after a random board as after a typed one.
    if (randomFilled && EDITION_RANDOM_SETUP_SHUFFLES_BACK_RANK) {
      castlingOfRandomBoard();
      break;
    }
    if (!askSideToMove()) {
      pendingKey = KEY_RANDOM;
      continue;
    }
    askAllCastling();
    for (int32_t ply = 1; ply <= MAX_LIST_PLY; ++ply) position.enPassantFile[ply] = NO_EN_PASSANT;
    if (EnPassantTestHolds()) askEnPassant();
    // The classic edition's last question: mates only?
    if constexpr (EDITION_MATE_SOLVER) AskMateQuestion();
    break;
  }
  // 4.
  setTextSize(NORMAL_TEXT_SIZE);
  position.plyCounter = 0;
  CursorCol = 1;
  CursorRow = 1;
}
