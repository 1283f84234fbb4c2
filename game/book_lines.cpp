// The built-in opening book: one line per row, in slot order, grouped by
// opening. Every row is the moveText of each move from the initial position
// (castling written as the king's move), 4 to 26 moves. The book tests
// replay every row through the move generator; scripts/book_san.py turns
// algebraic notation into rows, scripts/book_check.py has an outside engine
// judge them.
#include "game/book_lines.h"

const char* const BOOK_TABLE[KALTO_BOOK_LINES] = {
    // Alekhine Defence (from slot 1)
    "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1e8g8h2h3b8c6b1c3c8f5c1e3d6d5c4c5b6c4e2c4d5c4",  // Alekhine, Exchange Variation
    "e2e4g8f6e4e5f6d5d2d4d7d6g1f3c8g4f1e2e7e6e1g1f8e7h2h3g4h5c2c4d5b6b1c3e8g8c1e3d6d5c4c5h5f3g2f3b6c8f3f4b8c6",  // Alekhine, Modern Variation, 4...Bg4
    "e2e4g8f6e4e5f6d5d2d4d7d6g1f3d6e5f3e5c7c6f1e2c8f5e1g1b8d7e5f3e7e6c2c4d5f6b1c3f8e7",  // Alekhine, Modern Variation, Kengis
    "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6f2f4d6e5f4e5b8c6c1e3c8f5b1c3e7e6g1f3f8e7d4d5e6d5c4d5c6b4f3d4f5d7",  // Alekhine, Four Pawns Attack
    "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6e7d6b1c3f8e7f1d3b8c6g1e2c8g4e1g1e8g8b2b3e7f6",  // Alekhine, Exchange Variation, 5...exd6
    "e2e4g8f6b1c3d7d5e4e5f6d7d2d4e7e6",  // Alekhine, Two Knights
    "e2e4g8f6e4e5f6d5d2d4d7d6g1f3g7g6f1c4d5b6c4b3f8g7d1e2b8c6e1g1e8g8h2h3a7a5a2a4d6e5d4e5c6d4f3d4d8d4f1e1e7e6",  // Alekhine, Modern Variation, Alburt
    "e2e4g8f6e4e5f6d5c2c4d5b6c4c5b6d5b1c3e7e6c3d5e6d5d2d4d7d6c5d6c7d6",  // Alekhine, Chase Variation
    "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6b1c3g7g6c1e3f8g7a1c1e8g8b2b3e7e5d4e5d6e5d1d8f8d8c4c5b6d7g1f3h7h6",  // Alekhine, Exchange Variation, 9...e5
    "e2e4g8f6e4e5f6d5d2d4d7d6g1f3d6e5f3e5g7g6g2g3f8g7f1g2e8g8e1g1c7c6f1e1c8e6c2c3b8d7e5f3",  // Alekhine, Modern Variation, 4...dxe5 5...g6
    // Scandinavian Defence (from slot 11)
    "e2e4d7d5e4d5d8d5b1c3d5a5d2d4g8f6g1f3c8f5c1d2c7c6f1c4e7e6c3d5a5d8d5f6g7f6",  // Scandinavian, 3...Qa5 with 8.Nd5
    "e2e4d7d5e4d5d8d5b1c3d5d6d2d4g8f6g1f3c7c6f3e5b8d7e5c4d6c7d1f3d7b6",  // Scandinavian, 3...Qd6
    "e2e4d7d5e4d5g8f6d2d4f6d5g1f3g7g6c2c4d5b6b1c3f8g7h2h3e8g8",  // Scandinavian, Modern Variation
    "e2e4d7d5e4d5g8f6g1f3f6d5d2d4c8g4f1e2e7e6e1g1f8e7c2c4d5b6b1c3e8g8c1e3b8c6b2b3e7f6",  // Scandinavian, Modern Variation, 4...Bg4
    "e2e4d7d5e4d5d8d5b1c3d5a5d2d4g8f6g1f3c8g4h2h3g4f3d1f3c7c6c1d2b8d7e1c1e7e6f1c4a5c7h1e1e8c8c4b3f8d6c1b1c8b8",  // Scandinavian, 3...Qa5 with 5...Bg4
    "e2e4d7d5e4d5d8d5b1c3d5a5d2d4c7c6g1f3c8f5f1c4e7e6c1d2g8f6d1e2f8b4e1c1b8d7a2a3b4c3d2c3a5c7f3e5d7e5d4e5f6d5",  // Scandinavian, 3...Qa5 Main Line
    // Bird Opening (from slot 17)
    "f2f4d7d5g1f3g8f6e2e3g7g6f1e2f8g7e1g1e8g8",  // Bird, Leningrad set-up
    "f2f4d7d5g1f3g7g6e2e3f8g7f1e2g8f6e1g1e8g8d2d3c7c5d1e1b8c6",  // Bird, Leningrad set-up with 6.d3 c5
    "f2f4g8f6g1f3g7g6e2e3f8g7f1e2e8g8e1g1d7d6d2d3c7c5",  // Bird, 1...Nf6 and ...g6
    "f2f4d7d5g1f3g8f6e2e3c7c5b2b3b8c6c1b2c8g4f1e2e7e6e1g1f8e7f3e5g4e2d1e2c6e5b2e5e8g8d2d3f6d7e5b2e7f6b2f6d8f6",  // Bird, Queen's fianchetto
    "f2f4c7c5g1f3b8c6e2e3g7g6f1e2f8g7e1g1g8f6d2d3e8g8",  // Bird, 1...c5
    "f2f4g7g6g1f3f8g7e2e3d7d6d2d4g8f6f1d3e8g8e1g1c7c5c2c3b8c6",  // Bird, 1...g6 with 4.d4
    // Sicilian Defence (from slot 23)
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1e3e7e5d4b3c8e6f2f3f8e7d1d2e8g8e1c1b8d7g2g4b7b5g4g5b5b4c3e2f6e8",  // Sicilian, Najdorf, English Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1g5e7e6f2f4f8e7d1f3d8c7e1c1b8d7g2g4b7b5g5f6d7f6g4g5f6d7f4f5d7c5",  // Sicilian, Najdorf, 6.Bg5 e6 7.f4 Be7
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6f1e2e7e5d4b3f8e7e1g1e8g8c1e3c8e6d1d2b8d7a2a4a8c8f2f3d8c7f1d1f8d8",  // Sicilian, Najdorf, 6.Be2
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6f1c4e7e6c4b3b7b5e1g1f8e7d1f3d8c7f3g3e8g8c1h6f6e8a1d1c8d7h6e3b5b4",  // Sicilian, Najdorf, Fischer-Sozin Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6h2h3e7e5d4e2h7h5g2g3c8e6f1g2b7b5",  // Sicilian, Najdorf, 6.h3
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1e3f6g4e3g5h7h6g5h4g7g5h4g3f8g7f1e2h6h5e2g4c8g4f2f3g4d7g3f2b8c6",  // Sicilian, Najdorf, 6.Be3 Ng4
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6g2g3e7e5d4e2f8e7f1g2e8g8e1g1b7b5h2h3b8d7",  // Sicilian, Najdorf, 6.g3
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3g7g6c1e3f8g7f2f3e8g8d1d2b8c6f1c4c8d7e1c1a8c8c4b3c6e5c1b1e5c4b3c4c8c4",  // Sicilian, Dragon, Yugoslav Attack, 9.Bc4
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3g7g6c1e3f8g7f2f3e8g8d1d2b8c6e1c1d6d5e4d5f6d5d4c6b7c6e3d4e7e5d4c5c8e6",  // Sicilian, Dragon, Yugoslav Attack, 9.O-O-O d5
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3g7g6f1e2f8g7e1g1e8g8c1e3b8c6d4b3c8e6f2f4d8c8",  // Sicilian, Dragon, Classical
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3b8c6c1g5e7e6d1d2a7a6e1c1c8d7f2f4b7b5g5f6g7f6c1b1d8b6d4c6d7c6f4f5h7h5",  // Sicilian, Richter-Rauzer
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3b8c6f1c4e7e6c1e3f8e7d1e2a7a6e1c1d8c7c4b3e8g8h1g1f6d7g2g4d7c5d4f5e7f6",  // Sicilian, Sozin, Velimirovic Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3e7e6f1e2f8e7e1g1e8g8f2f4b8c6c1e3a7a6g1h1d8c7a2a4f8e8e2f3a8b8d1d2c8d7",  // Sicilian, Scheveningen, Classical
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3e7e6g2g4h7h6h2h4b8c6h1g1h6h5g4h5f6h5c1g5h5f6",  // Sicilian, Scheveningen, Keres Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3b8c6f1e2e7e5d4b3f8e7e1g1e8g8c1e3c8e6e2f3a7a5",  // Sicilian, Classical, Boleslavsky
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g8f6b1c3e7e5d4b5d7d6c1g5a7a6b5a3b7b5g5f6g7f6c3d5f6f5f1d3c8e6e1g1e6d5e4d5c6e7",  // Sicilian, Sveshnikov, 11.Bd3
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g8f6b1c3e7e5d4b5d7d6c1g5a7a6b5a3b7b5c3d5f8e7g5f6e7f6c2c3e8g8a3c2f6g5",  // Sicilian, Sveshnikov, 9.Nd5
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4e7e5d4b5d7d6b1c3a7a6b5a3b7b5c3d5g8e7c2c4c6d4",  // Sicilian, Kalashnikov
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4b8c6b1c3d8c7c1e3a7a6d1d2g8f6e1c1f8b4f2f3c6e5d4b3b7b5",  // Sicilian, Taimanov, English Attack
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4b8c6b1c3d8c7f1e2a7a6e1g1g8f6c1e3f8b4c3a4b4e7d4c6b7c6a4b6a8b8b6c8c7c8e3d4c6c5",  // Sicilian, Taimanov, 7.Be2
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4a7a6f1d3f8c5d4b3c5a7d1e2b8c6c1e3a7e3e2e3d7d6b1c3g8f6",  // Sicilian, Kan, 5.Bd3
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4a7a6c2c4g8f6b1c3f8b4d1d3d7d5e4d5e6d5f1e2b8c6",  // Sicilian, Kan, Maroczy Bind
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4g8f6b1c3b8c6d4b5f8b4a2a3b4c3b5c3d7d5e4d5e6d5f1d3e8g8e1g1d5d4c3e2c8g4c1g5f8e8",  // Sicilian, Four Knights, 6.Ndb5
    "e2e4c7c5c2c3g8f6e4e5f6d5d2d4c5d4g1f3b8c6c3d4d7d6f1c4d5b6c4b5d6e5f3e5c8d7e5d7d8d7",  // Sicilian, Alapin, 2...Nf6
    "e2e4c7c5c2c3d7d5e4d5d8d5d2d4g8f6g1f3e7e6f1e2b8c6e1g1c5d4c3d4f8e7b1c3d5d6",  // Sicilian, Alapin, 2...d5
    "e2e4c7c5c2c3g8f6e4e5f6d5d2d4c5d4g1f3e7e6c3d4d7d6f1c4b8c6e1g1f8e7d1e2e8g8b1c3d5c3b2c3d6e5d4e5d8c7c1f4b7b6",  // Sicilian, Alapin, 2...Nf6 4...e6
    "e2e4c7c5b1c3b8c6g2g3g7g6f1g2f8g7d2d3d7d6c1e3e7e6d1d2a8b8g1e2c6d4e1g1g8e7",  // Sicilian, Closed
    "e2e4c7c5b1c3b8c6f2f4g7g6g1f3f8g7f1b5c6d4e1g1d4b5c3b5d7d6d2d3a7a6b5c3g8f6",  // Sicilian, Grand Prix Attack
    "e2e4c7c5g1f3b8c6f1b5g7g6b5c6d7c6d2d3f8g7h2h3g8f6b1c3e8g8c1e3b7b6d1d2e7e5",  // Sicilian, Rossolimo, 3...g6 4.Bxc6
    "e2e4c7c5g1f3b8c6f1b5e7e6e1g1g8e7f1e1a7a6b5f1d7d5e4d5e7d5d2d4c5d4f3d4c6d4d1d4d5b4",  // Sicilian, Rossolimo, 3...e6
    "e2e4c7c5g1f3d7d6f1b5c8d7b5d7d8d7e1g1b8c6c2c3g8f6f1e1e7e6d2d4c5d4c3d4d6d5e4e5f6e4b1d2e4d2c1d2f8e7a1c1e8g8",  // Sicilian, Moscow Variation, 3...Bd7
    "e2e4c7c5g1f3d7d6f1b5b8d7d2d4g8f6b1c3c5d4d1d4e7e5d4d3h7h6",  // Sicilian, Moscow Variation, 3...Nd7
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g7g6c2c4f8g7c1e3g8f6b1c3e8g8f1e2d7d6e1g1c8d7d1d2c6d4e3d4d7c6f2f3a7a5b2b3f6d7",  // Sicilian, Accelerated Dragon, Maroczy Bind
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g7g6b1c3f8g7c1e3g8f6f1c4e8g8c4b3d7d6f2f3c8d7d1d2c6d4e3d4b7b5",  // Sicilian, Accelerated Dragon, 5.Nc3
    "e2e4c7c5g1f3d7d6d2d4c5d4d1d4b8c6f1b5c8d7b5c6d7c6b1c3g8f6c1g5e7e6e1c1f8e7h1e1e8g8",  // Sicilian, Chekhover Variation
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1e3e7e6f2f3b7b5g2g4h7h6d1d2b8d7e1c1c8b7h2h4b5b4c3a4d6d5",  // Sicilian, Najdorf, English Attack, 6...e6
    "e2e4c7c5g1f3e7e6d2d3b8c6g2g3d7d5b1d2g8f6f1g2f8e7e1g1e8g8f1e1b7b5e4e5f6d7",  // Sicilian, King's Indian Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3e7e6c1e3a7a6f2f3f8e7g2g4f6d7",  // Sicilian, Scheveningen, English Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1e3e7e5d4f3f8e7f1c4e8g8e1g1c8e6c4b3b8c6",  // Sicilian, Najdorf, 6.Be3 e5 7.Nf3
    "e2e4c7c5g1f3e7e6c2c3d7d5e4d5e6d5d2d4b8c6f1b5f8d6d4c5d6c5e1g1g8e7b1d2e8g8d2b3c5d6",  // Sicilian, Delayed Alapin
    // French Defence (from slot 63)
    "e2e4e7e6d2d4d7d5b1c3f8b4e4e5c7c5a2a3b4c3b2c3g8e7d1g4d8c7g4g7h8g8g7h7c5d4g1e2b8c6f2f4c8d7h7d3d4c3e2c3a7a6",  // French, Winawer, Poisoned Pawn
    "e2e4e7e6d2d4d7d5b1c3f8b4e4e5c7c5a2a3b4c3b2c3g8e7g1f3d8a5c1d2b8c6f1e2c8d7e1g1c5c4",  // French, Winawer, Positional 7.Nf3
    "e2e4e7e6d2d4d7d5b1c3g8f6e4e5f6d7f2f4c7c5g1f3b8c6c1e3c5d4f3d4f8c5d1d2e8g8e1c1a7a6h2h4c6d4e3d4b7b5h1h3b5b4",  // French, Classical, Steinitz
    "e2e4e7e6d2d4d7d5b1c3g8f6c1g5f8b4e4e5h7h6g5d2b4c3b2c3f6e4d1g4g7g6f1d3e4d2e1d2c7c5",  // French, MacCutcheon
    "e2e4e7e6d2d4d7d5b1c3g8f6c1g5d5e4c3e4f8e7g5f6e7f6g1f3b8d7d1d2e8g8e1c1b7b6",  // French, Burn Variation
    "e2e4e7e6d2d4d7d5b1d2c7c5e4d5e6d5g1f3b8c6f1b5f8d6d4c5d6c5e1g1g8e7d2b3c5d6f1e1e8g8b5d3h7h6h2h3c8f5d3f5e7f5",  // French, Tarrasch, Open 3...c5
    "e2e4e7e6d2d4d7d5b1d2g8f6e4e5f6d7f1d3c7c5c2c3b8c6g1e2c5d4c3d4f7f6e5f6d7f6d2f3f8d6e1g1d8c7e2c3a7a6c1g5e8g8",  // French, Tarrasch, Closed 3...Nf6
    "e2e4e7e6d2d4d7d5b1d2f8e7f1d3c7c5d4c5g8f6d1e2e8g8g1f3a7a5e1g1b8a6e4e5f6d7c2c3a6c5d3c2",  // French, Tarrasch, 3...Be7
    "e2e4e7e6d2d4d7d5e4e5c7c5c2c3b8c6g1f3d8b6a2a3c5c4b1d2c6a5f1e2c8d7e1g1g8e7",  // French, Advance, 5...Qb6 6.a3
    "e2e4e7e6d2d4d7d5e4e5c7c5c2c3b8c6g1f3c8d7f1e2g8e7b1a3c5d4c3d4e7f5a3c2d8b6e1g1a8c8",  // French, Advance, 5...Bd7
    "e2e4e7e6d2d4d7d5e4d5e6d5g1f3g8f6f1d3f8d6e1g1e8g8c1g5c8g4b1d2b8d7c2c3c7c6d1c2d8c7f1e1f8e8h2h3g4f3d2f3h7h6",  // French, Exchange
    "e2e4e7e6d2d4d7d5b1c3d5e4c3e4b8d7g1f3g8f6e4f6d7f6f1d3c7c5d4c5f8c5d1e2e8g8c1g5c5e7",  // French, Rubinstein
    "e2e4e7e6d2d4d7d5b1c3d5e4c3e4c8d7g1f3d7c6f1d3b8d7e1g1g8f6e4g3f8e7",  // French, Fort Knox
    "e2e4e7e6d2d4d7d5b1c3f8b4e4e5c7c5a2a3b4c3b2c3g8e7d1g4e8g8f1d3b8c6g4h5e7g6g1f3d8c7c1e3c5c4d3g6f7g6h5g4c7f7",  // French, Winawer, 7.Qg4 O-O
    "e2e4e7e6d2d3d7d5b1d2g8f6g1f3c7c5g2g3b8c6f1g2f8e7e1g1e8g8f1e1b7b5e4e5f6d7",  // French, King's Indian Attack
    "e2e4e7e6d2d4d7d5b1c3g8f6e4e5f6d7f2f4c7c5g1f3b8c6c1e3a7a6d1d2b7b5a2a3c8b7",  // French, Classical, 7.Be3 a6
    // Caro-Kann Defence (from slot 79)
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4c8f5e4g3f5g6h2h4h7h6g1f3b8d7h4h5g6h7f1d3h7d3d1d3e7e6c1d2g8f6e1c1f8e7c1b1e8g8",  // Caro-Kann, Classical, 12.Bd2
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4c8f5e4g3f5g6h2h4h7h6g1f3b8d7h4h5g6h7f1d3h7d3d1d3e7e6c1f4d8a5f4d2a5c7e1c1g8f6",  // Caro-Kann, Classical, 12.Bf4
    "e2e4c7c6d2d4d7d5e4e5c8f5g1f3e7e6f1e2c6c5c1e3b8d7e1g1g8e7c2c3e7c6b1d2f8e7",  // Caro-Kann, Advance, Short Variation
    "e2e4c7c6d2d4d7d5e4d5c6d5c2c4g8f6b1c3e7e6g1f3f8e7c4d5f6d5f1d3b8c6e1g1e8g8f1e1e7f6d3e4c6e7f3e5c8d7d1d3h7h6",  // Caro-Kann, Panov Attack
    "e2e4c7c6d2d4d7d5e4d5c6d5c2c4g8f6b1c3b8c6c1g5e7e6g1f3f8e7c4c5e8g8f1b5f6e4",  // Caro-Kann, Panov Attack, 5...Nc6
    "e2e4c7c6d2d4d7d5e4d5c6d5f1d3b8c6c2c3g8f6c1f4c8g4d1b3d8d7b1d2e7e6g1f3g4f3d2f3f8d6f4d6d7d6e1g1e8g8a1e1a8b8",  // Caro-Kann, Exchange Variation
    "e2e4c7c6b1c3d7d5g1f3c8g4h2h3g4f3d1f3e7e6d2d3g8f6c1d2b8d7g2g3f8b4f1g2e8g8e1g1",  // Caro-Kann, Two Knights
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4b8d7e4g5g8f6f1d3e7e6g1f3f8d6d1e2h7h6g5e4f6e4e2e4d8c7e4g4e8f8e1g1c6c5",  // Caro-Kann, Karpov, 5.Ng5
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4b8d7f1c4g8f6e4g5e7e6d1e2d7b6c4d3h7h6g5f3c6c5d4c5f8c5f3e5b6d7g1f3d8c7e1g1e8g8",  // Caro-Kann, Karpov, 5.Bc4
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4g8f6e4f6g7f6c2c3c8f5g1f3e7e6g2g3b8d7f1g2d8c7",  // Caro-Kann, Bronstein-Larsen
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4g8f6e4f6e7f6c2c3f8d6f1d3e8g8d1c2f8e8g1e2h7h6e1g1b8d7",  // Caro-Kann, 4...Nf6 5.Nxf6+ exf6
    "e2e4c7c6d2d4d7d5e4e5c8f5g1f3e7e6f1e2b8d7e1g1g8e7f3h4c6c5c2c3f5e4",  // Caro-Kann, Advance, 4.Nf3 e6 5.Be2 Nd7
    "e2e4c7c6b1c3d7d5g1f3d5e4c3e4g8f6e4f6e7f6d2d4f8d6f1d3e8g8e1g1f8e8",  // Caro-Kann, Two Knights, 3...dxe4
    "e2e4c7c6c2c4d7d5e4d5c6d5c4d5g8f6b1c3f6d5g1f3b8c6f1b5e7e6e1g1f8e7d2d4e8g8",  // Caro-Kann, Accelerated Panov
    // Pirc and Modern Defences (from slot 93)
    "e2e4d7d6d2d4g8f6b1c3g7g6f2f4f8g7g1f3c7c5d4c5d8a5f1d3a5c5d1e2e8g8c1e3c5a5e1g1c8g4",  // Pirc, Austrian Attack, 5...c5
    "e2e4d7d6d2d4g8f6b1c3g7g6g1f3f8g7f1e2e8g8e1g1c7c6a2a4a7a5h2h3b8a6c1e3a6b4f1e1e7e6",  // Pirc, Classical, 6...c6
    "e2e4d7d6d2d4g8f6b1c3g7g6c1e3c7c6d1d2b7b5f2f3b8d7e3h6f8h6d2h6c8b7a2a3e7e5g1e2d8e7",  // Pirc, 150 Attack
    "e2e4d7d6d2d4g8f6b1c3g7g6c1g5f8g7d1d2h7h6g5e3c7c6f2f3b7b5",  // Pirc, Byrne Variation
    "e2e4g7g6d2d4f8g7b1c3d7d6c1e3a7a6d1d2b8d7f2f4b7b5g1f3c8b7f1d3c7c5",  // Modern Defence, 4.Be3 a6
    "e2e4g7g6d2d4f8g7c2c4d7d6b1c3e7e5g1f3e5d4f3d4b8c6c1e3g8e7f1e2e8g8",  // Modern Defence, Averbakh
    "e2e4d7d6d2d4g8f6b1c3g7g6g1f3f8g7f1e2e8g8e1g1c8g4c1e3b8c6d1d2e7e5d4e5d6e5a1d1d8c8d2c1f8d8d1d8c8d8f1d1d8f8",  // Pirc, Classical, 6...Bg4
    "e2e4d7d6d2d4g8f6b1c3g7g6f2f4f8g7g1f3e8g8f1d3b8a6e1g1c7c5d4d5a8b8",  // Pirc, Austrian Attack, 6.Bd3 Na6
    "e2e4g7g6d2d4f8g7b1c3c7c6g1f3d7d5h2h3d5e4c3e4g8f6e4f6g7f6f1c4e8g8e1g1b8d7",  // Modern Defence, Gurgenidze
    // English Opening (from slot 102)
    "c2c4c7c5b1c3b8c6g2g3g7g6f1g2f8g7g1f3e7e6e1g1g8e7d2d3e8g8c1d2d7d5a2a3b7b6a1b1c8b7b2b4c5b4a3b4d5c4d3c4a8c8",  // English, Symmetrical, Botvinnik set-up
    "c2c4e7e5b1c3g8f6g1f3b8c6g2g3f8b4f1g2e8g8e1g1e5e4f3g5b4c3b2c3f8e8f2f3e4f3g5f3d7d5c4d5d8d5f3d4d5h5d4c6b7c6",  // English, Four Knights, 4.g3 Bb4
    "c2c4e7e5b1c3g8f6g1f3b8c6g2g3d7d5c4d5f6d5f1g2d5b6e1g1f8e7d2d3e8g8a2a3c8e6b2b4a7a5b4b5c6d4f3d2c7c6b5c6d4c6",  // English, Four Knights, 4...d5
    "c2c4e7e5b1c3b8c6g2g3g7g6f1g2f8g7e2e4d7d6g1e2g8e7d2d3e8g8e1g1f7f5",  // English, Closed, Botvinnik System
    "c2c4g8f6b1c3e7e6e2e4d7d5e4e5d5d4e5f6d4c3b2c3d8f6d2d4c7c5g1f3c5d4c1g5f6f5c3d4f8b4",  // English, Mikenas-Carls
    "c2c4c7c5g1f3g8f6b1c3e7e6g2g3b7b6f1g2c8b7e1g1f8e7d2d4c5d4d1d4d7d6f1d1a7a6b2b3b8d7e2e4d8b8c1b2e8g8f3d2f8d8",  // English, Hedgehog
    "c2c4e7e6b1c3d7d5d2d4g8f6c4d5e6d5c1g5f8e7e2e3e8g8f1d3b8d7d1c2f8e8g1e2d7f8e1g1c7c6f2f3f8e6g5h4g7g6h4f2b7b5",  // English, 1...e6 into the Carlsbad structure
    "c2c4e7e5g2g3g8f6f1g2d7d5c4d5f6d5b1c3d5b6g1f3b8c6e1g1f8e7d2d3e8g8",  // English, Reversed Dragon
    "c2c4g8f6b1c3g7g6e2e4d7d6d2d4f8g7f1e2e8g8c1g5c7c5d4d5e7e6d1d2e6d5e4d5f8e8g1f3c8g4e1g1b8d7h2h3g4f3e2f3a7a6",  // English, 1...Nf6 into the King's Indian Averbakh
    "c2c4c7c6g1f3d7d5e2e3g8f6b1c3e7e6b2b3b8d7c1b2f8d6d1c2e8g8f1e2e6e5",  // English, Caro-Kann Defence
    "c2c4c7c5g1f3g8f6b1c3b8c6g2g3d7d5c4d5f6d5f1g2d5c7e1g1e7e5d2d3f8e7f3d2c8d7",  // English, Symmetrical, Rubinstein
    "c2c4e7e5b1c3f8b4c3d5b4e7d2d4d7d6e2e4g8f6d5e7d8e7",  // English, 2...Bb4
    "c2c4e7e6g1f3d7d5g2g3g8f6f1g2f8e7e1g1e8g8b2b3c7c5c1b2b8c6e2e3b7b6b1c3c8b7c4d5f6d5c3d5d8d5d2d4d5f5",  // English, Agincourt Defence
    "c2c4g8f6b1c3d7d5c4d5f6d5g2g3g7g6f1g2d5c3b2c3f8g7a1b1b8d7g1f3e8g8e1g1c7c5",  // English, Anglo-Grunfeld
    "c2c4g8f6g2g3e7e6f1g2d7d5g1f3d5c4d1a4b8d7a4c4a7a6c4c2c7c5",  // English, Neo-Catalan
    "c2c4c7c5b1c3b8c6g2g3g7g6f1g2f8g7e2e3e7e5g1e2g8e7e1g1e8g8d2d3d7d6a2a3c8e6c3d5d8d7",  // English, Symmetrical, 3...e5
    // Reti Opening (from slot 118)
    "g1f3d7d5c2c4d5d4e2e3b8c6e3d4c6d4f3d4d8d4b1c3g8f6d2d3c8f5",  // Reti, 2...d4
    "g1f3d7d5c2c4c7c6g2g3g8f6f1g2c8f5e1g1e7e6d2d3h7h6c4d5e6d5b1c3f8e7c1f4e8g8f3d4f5h7e2e4b8d7d4b3d5e4d3e4d7c5",  // Reti, Slav set-up
    "g1f3d7d5g2g3g8f6f1g2c7c6e1g1c8g4d2d3b8d7b1d2e7e5e2e4d5e4d3e4f8e7h2h3g4h5d1e1e8g8a2a4f8e8",  // Reti, King's Indian Attack
    "g1f3g8f6g2g3g7g6f1g2f8g7e1g1e8g8d2d3d7d6e2e4e7e5b1c3b8c6a2a4h7h6h2h3c8e6",  // Reti, King's Indian Attack, double fianchetto
    "g1f3g8f6c2c4b7b6g2g3c8b7f1g2e7e6e1g1f8e7b1c3e8g8d2d4f6e4d1c2e4c3c2c3c7c5f1d1d7d6b2b3e7f6c1b2d8e7c3c2b8c6",  // Reti, Queen's Indian set-up
    "g1f3c7c5c2c4b8c6b1c3e7e5g2g3g7g6f1g2f8g7e1g1g8e7d2d3e8g8a2a3d7d6a1b1a7a5",  // Reti, Symmetrical English
    "g1f3d7d5d2d4g8f6c2c4e7e6b1c3f8e7c1f4e8g8e2e3c7c5d4c5e7c5d1c2b8c6a2a3d8a5a1d1f8e8f3d2e6e5f4g5c6d4c2b1c8f5",  // Reti, into the Queen's Gambit 5.Bf4
    "g1f3g8f6c2c4c7c5b1c3d7d5c4d5f6d5d2d4d5c3b2c3g7g6e2e3f8g7f1d3e8g8e1g1d8c7",  // Reti, Symmetrical, 4...Nxd5 5.d4
    "g1f3d7d5c2c4d5c4e2e3g8f6f1c4e7e6e1g1c7c5d2d4a7a6",  // Reti, Accepted
    "g1f3g8f6g2g3d7d5f1g2e7e6e1g1f8e7d2d3e8g8b1d2c7c5e2e4b8c6f1e1b7b5",  // Reti, King's Indian Attack against the French set-up
    "g1f3g7g6e2e4f8g7d2d4d7d6f1e2g8f6b1c3e8g8e1g1c7c6",  // Reti, into the Pirc
    "g1f3g8f6c2c4e7e6b1c3d7d5d2d4f8b4c4d5e6d5c1g5b8d7e2e3c7c5f1d3d8a5d1c2c5c4d3f5e8g8e1g1f8e8a2a4g7g6f5d7f6d7",  // Reti, into the Ragozin
    // Larsen Opening (from slot 130)
    "b2b3e7e5c1b2b8c6e2e3g8f6f1b5d7d6g1e2c8d7e1g1a7a6b5c6d7c6c2c4g7g6d2d4d8e7",  // Larsen, 1...e5
    "b2b3d7d5c1b2g8f6e2e3e7e6g1f3f8e7f1e2e8g8e1g1c7c5c2c4b8c6c4d5e6d5d2d4c8g4",  // Larsen, 1...d5
    // Saragossa Opening (from slot 132)
    "c2c3d7d5d2d4g8f6c1f4c7c5e2e3b8c6b1d2e7e6g1f3f8d6f4g3e8g8f1d3b7b6f3e5c8b7",  // Saragossa, into the London System
    // King's Indian Defence (from slot 133)
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1b8c6d4d5c6e7f3e1f6d7c1e3f7f5f2f3f5f4e3f2g6g5e1d3e7g6",  // King's Indian, Classical, Mar del Plata
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1b8c6d4d5c6e7b2b4f6h5f1e1f7f5f3g5h5f6f2f3g8h8g1h1h7h6",  // King's Indian, Bayonet Attack
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5d4d5a7a5c1g5h7h6g5h4b8a6f3d2d8e8e1g1f6h7a2a3c8d7b2b3h6h5",  // King's Indian, Petrosian System
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f2f3e8g8c1e3e7e5d4d5c7c6d1d2c6d5c4d5a7a6f1d3b8d7g1e2f6h5e1g1d7c5d3c2f7f5",  // King's Indian, Saemisch, 6...e5
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f2f3e8g8c1e3b8c6g1e2a7a6d1d2a8b8h2h4h7h5e3h6e7e5",  // King's Indian, Saemisch, Panno
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f2f4e8g8g1f3c7c5d4d5e7e6f1e2e6d5c4d5c8g4e1g1b8d7",  // King's Indian, Four Pawns Attack
    "d2d4g8f6c2c4g7g6g1f3f8g7g2g3e8g8f1g2d7d6e1g1b8d7b1c3e7e5e2e4c7c6h2h3d8b6",  // King's Indian, Fianchetto, Classical
    "d2d4g8f6c2c4g7g6g1f3f8g7g2g3e8g8f1g2d7d6e1g1b8c6b1c3a7a6d4d5c6a5f3d2c7c5d1c2a8b8b2b3b7b5c1b2b5c4b3c4g7h6",  // King's Indian, Fianchetto, Panno
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6f1e2e8g8c1g5c7c5d4d5h7h6g5e3e7e6d1d2e6d5e4d5g8h7h2h3f8e8g1f3c8f5e2d3f5e4",  // King's Indian, Averbakh
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5d4e5d6e5d1d8f8d8c1g5d8e8c3d5f6d5c4d5c7c6e2c4c6d5c4d5b8d7",  // King's Indian, Exchange Variation
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5c1e3f6g4e3g5f7f6g5h4b8c6d4d5c6e7f3d2g4h6f2f3c7c5g2g4c8d7",  // King's Indian, Gligoric System
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1b8a6c1e3f6g4e3g5d8e8d4e5d6e5h2h3h7h6g5d2g4f6d2e3c7c6",  // King's Indian, Classical, 7...Na6
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8c1g5h7h6g5h4c7c5d4d5e7e6f1e2e6d5c4d5g6g5h4g3f6h5f3d2h5f4g3f4g5f4",  // King's Indian, Smyslov System
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6h2h3e8g8g1f3e7e5d4d5b8a6c1g5h7h6g5e3f6h5g2g3f7f5",  // King's Indian, Makogonov
    // Grunfeld Defence (from slot 147)
    "d2d4g8f6c2c4g7g6b1c3d7d5c4d5f6d5e2e4d5c3b2c3f8g7g1f3c7c5c1e3d8a5d1d2b8c6a1c1c5d4c3d4a5d2e1d2e8g8d4d5f8d8",  // Grunfeld, Exchange, 7.Nf3 c5 8.Be3
    "d2d4g8f6c2c4g7g6b1c3d7d5c4d5f6d5e2e4d5c3b2c3f8g7f1c4c7c5g1e2b8c6c1e3e8g8e1g1c8g4f2f3c6a5c4d3c5d4c3d4g4e6",  // Grunfeld, Exchange, Classical 7.Bc4
    "d2d4g8f6c2c4g7g6b1c3d7d5g1f3f8g7d1b3d5c4b3c4e8g8e2e4c8g4c1e3f6d7c4b3d7b6a1d1b8c6d4d5c6e5f1e2e5f3g2f3g4d7",  // Grunfeld, Russian System, Smyslov
    "d2d4g8f6c2c4g7g6b1c3d7d5c1f4f8g7e2e3c7c5d4c5d8a5a1c1d5c4f1c4e8g8g1f3a5c5c4b3b8c6e1g1c5a5h2h3c8f5d1e2f6e4",  // Grunfeld, 4.Bf4
    "d2d4g8f6c2c4g7g6b1c3d7d5g1f3f8g7c1g5f6e4c4d5e4g5f3g5e7e6g5f3e6d5",  // Grunfeld, 5.Bg5 Ne4
    "d2d4g8f6c2c4g7g6g2g3f8g7f1g2d7d5c4d5f6d5g1f3e8g8e1g1d5b6b1c3b8c6e2e3f8e8f1e1a7a5",  // Grunfeld, Fianchetto
    "d2d4g8f6c2c4g7g6b1c3d7d5c4d5f6d5e2e4d5c3b2c3f8g7g1f3c7c5a1b1e8g8f1e2c5d4c3d4d8a5d1d2a5d2c1d2e7e6e1g1b7b6",  // Grunfeld, Exchange, 8.Rb1
    "d2d4g8f6c2c4g7g6b1c3d7d5e2e3f8g7g1f3e8g8f1e2c7c5e1g1c5d4e3d4b8c6",  // Grunfeld, 4.e3
    // Benoni Defence (from slot 155)
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6e2e4g7g6g1f3f8g7f1e2e8g8e1g1f8e8f3d2b8a6f2f3a6c7a2a4b7b6d2c4c8a6",  // Modern Benoni, Classical
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6g1f3g7g6g2g3f8g7f1g2e8g8e1g1b8a6f3d2a6c7a2a4b7b6d2c4c8a6d1b3f8e8",  // Modern Benoni, Fianchetto
    "d2d4g8f6c2c4c7c5d4d5e7e5b1c3d7d6e2e4f8e7g1f3e8g8f1e2f6e8",  // Czech Benoni
    "d2d4c7c5d4d5d7d6e2e4g8f6b1c3g7g6g1f3f8g7f1e2e8g8e1g1b8a6",  // Benoni, Schmid
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6e2e4g7g6f2f4f8g7f1b5f6d7a2a4e8g8g1f3b8a6e1g1a6c7",  // Modern Benoni, Taimanov Attack
    // Dutch Defence (from slot 160)
    "d2d4f7f5g2g3g8f6f1g2g7g6g1f3f8g7e1g1e8g8c2c4d7d6b1c3d8e8d4d5a7a5f3e1b8a6e1d3c7c6a1b1c8d7b2b3g8h8a2a3a6c7",  // Dutch, Leningrad
    "d2d4f7f5g2g3g8f6f1g2e7e6g1f3d7d5e1g1f8d6c2c4c7c6b2b3d8e7f3e5e8g8c1b2b7b6b1d2c8b7",  // Dutch, Stonewall
    "d2d4f7f5c2c4g8f6g2g3e7e6f1g2f8e7g1f3e8g8e1g1d7d6b1c3d8e8f1e1e8g6",  // Dutch, Classical
    "d2d4f7f5c1g5g7g6b1d2f8g7c2c3h7h6g5f4g8f6f4e5e8g8",  // Dutch, 2.Bg5
    "d2d4f7f5b1c3g8f6c1g5d7d5g5f6e7f6e2e3c7c6f1d3g7g6d1f3c8e6",  // Dutch, 2.Nc3
    "d2d4f7f5g2g3g8f6f1g2g7g6c2c4f8g7b1c3e8g8g1h3d7d6d4d5c7c6e1g1e7e5",  // Dutch, Leningrad, 7.Nh3
    // Nimzo-Indian Defence (from slot 166)
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3e8g8f1d3d7d5g1f3c7c5e1g1b8c6a2a3b4c3b2c3d5c4d3c4d8c7c4d3e6e5d1c2f8e8d4e5c6e5",  // Nimzo-Indian, Rubinstein, Main Line
    "d2d4g8f6c2c4e7e6b1c3f8b4d1c2e8g8a2a3b4c3c2c3b7b6c1g5c8b7f2f3h7h6g5h4d7d5e2e3b8d7c4d5f6d5h4d8d5c3d8h4c3d5",  // Nimzo-Indian, Classical, 4...O-O
    "d2d4g8f6c2c4e7e6b1c3f8b4d1c2d7d5c4d5e6d5c1g5h7h6g5f6d8f6a2a3b4c3c2c3e8g8e2e3c7c6g1f3c8f5f1e2f8e8b2b4b8d7",  // Nimzo-Indian, Classical, 4...d5
    "d2d4g8f6c2c4e7e6b1c3f8b4f2f3d7d5a2a3b4c3b2c3c7c5c4d5e6d5e2e3e8g8",  // Nimzo-Indian, Kmoch 4.f3
    "d2d4g8f6c2c4e7e6b1c3f8b4c1g5h7h6g5h4c7c5e2e3c5d4e3d4b8c6a1c1d7d5",  // Nimzo-Indian, Leningrad
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3c7c5f1d3b8c6g1f3b4c3b2c3d7d6e3e4e6e5d4d5c6e7f3h4h7h6f2f4e7g6h4g6f7g6f4e5d6e5",  // Nimzo-Indian, Huebner
    "d2d4g8f6c2c4e7e6b1c3f8b4g1f3c7c5g2g3c5d4f3d4e8g8f1g2d7d5c4d5f6d5d1b3d8a5c1d2b8c6d4c6b7c6e1g1b4c3b2c3c8a6",  // Nimzo-Indian, Romanishin 4.Nf3 c5 5.g3
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3b7b6f1d3c8b7g1f3e8g8e1g1d7d5c4d5e6d5a2a3b4d6b2b4b8d7",  // Nimzo-Indian, Rubinstein, 4...b6
    "d2d4g8f6c2c4e7e6b1c3f8b4a2a3b4c3b2c3c7c5e2e3b8c6f1d3e8g8g1e2b7b6e3e4f6e8",  // Nimzo-Indian, Saemisch
    // Bogo-Indian Defence (from slot 175)
    "d2d4g8f6c2c4e7e6g1f3f8b4c1d2d8e7g2g3b8c6b1c3b4c3d2c3f6e4a1c1e8g8f1g2d7d6d4d5e4c3c1c3c6b8d5e6f7e6e1g1b8d7",  // Bogo-Indian, 4.Bd2 Qe7
    "d2d4g8f6c2c4e7e6g1f3f8b4b1d2e8g8a2a3b4e7e2e4d7d5e4e5f6d7f1d3c7c5",  // Bogo-Indian, 4.Nbd2
    // Old Indian and Budapest (from slot 177)
    "d2d4g8f6c2c4d7d6b1c3e7e5g1f3b8d7e2e4c7c6f1e2f8e7e1g1e8g8f1e1a7a6e2f1b7b5a2a3c8b7",  // Old Indian
    "d2d4g8f6c2c4e7e5d4e5f6g4c1f4b8c6g1f3f8b4b1d2d8e7e2e3g4e5f3e5c6e5f1e2e8g8e1g1b4d2d1d2d7d6",  // Budapest Gambit, Rubinstein
    // Nimzowitsch Defence (from slot 179)
    "e2e4b8c6g1f3d7d6d2d4g8f6b1c3c8g4f1e2e7e6e1g1f8e7h2h3g4f3e2f3e6e5",  // Nimzowitsch Defence, 2.Nf3 d6
    "e2e4b8c6d2d4d7d5b1c3e7e6e4e5",  // Nimzowitsch Defence, 2.d4 d5 3.Nc3 e6
    // Open Games (from slot 181)
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6b8d2d4b8d7b1d2c8b7b3c2f8e8d2f1e7f8",  // Ruy Lopez, Closed, Breyer
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4d8c7b1d2c5d4c3d4a5c6",  // Ruy Lopez, Closed, Chigorin
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c8b7d2d4f8e8b1d2e7f8a2a3h7h6b3c2c6b8",  // Ruy Lopez, Closed, Zaitsev
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8c2c3d7d5e4d5f6d5f3e5c6e5e1e5c7c6d2d4e7d6e5e1d8h4",  // Ruy Lopez, Marshall Attack
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8h2h3c8b7d2d3d7d6a2a3d8d7b1d2f8e8c2c3h7h6d3d4e7f8",  // Ruy Lopez, Anti-Marshall 8.h3
    "e2e4e7e5g1f3b8c6f1b5g8f6e1g1f6e4d2d4e4d6b5c6d7c6d4e5d6f5d1d8e8d8b1c3d8e8h2h3h7h5c1f4f8e7a1d1c8e6f3g5h8h6",  // Ruy Lopez, Berlin Defence, Endgame
    "e2e4e7e5g1f3b8c6f1b5g8f6d2d3f8c5c2c3e8g8e1g1d7d6h2h3a7a6b5a4c5a7f1e1c6e7b1d2e7g6d2f1c7c6",  // Ruy Lopez, Berlin Defence, 4.d3
    "e2e4e7e5g1f3b8c6f1b5a7a6b5c6d7c6e1g1f7f6d2d4e5d4f3d4c6c5d4b3d8d1f1d1f8d6b3a5b7b5c2c4g8e7c1e3f6f5b1c3f5f4",  // Ruy Lopez, Exchange Variation
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f6e4d2d4b7b5a4b3d7d5d4e5c8e6b1d2e4c5c2c3d5d4b3e6c5e6c3d4c6d4a2a4f8e7",  // Ruy Lopez, Open Variation
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4d7d6c2c3c8d7d2d4g8e7a4b3h7h6b1d2e7g6",  // Ruy Lopez, Modern Steinitz
    "e2e4e7e5g1f3b8c6f1b5f8c5e1g1c6d4f3d4c5d4c2c3d4b6d2d4c7c6b5a4d7d6",  // Ruy Lopez, Classical Defence
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7d2d3b7b5a4b3d7d6a2a4c8d7c2c3e8g8b1d2c6a5b3c2c7c5f1e1d8c7d2f1f8b8",  // Ruy Lopez, Martinez 6.d3
    "e2e4e7e5g1f3b8c6f1b5c6d4f3d4e5d4e1g1c7c6b5c4g8f6f1e1d7d6c2c3f8e7",  // Ruy Lopez, Bird Defence
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3h7h6d2d4f8e8b1d2e7f8d2f1c8d7f1g3c6a5",  // Ruy Lopez, Closed, Smyslov
    "e2e4e7e5g1f3b8c6f1b5a7a6b5c6d7c6e1g1c8g4h2h3h7h5d2d3d8f6b1d2g8e7f1e1e7g6d3d4f8d6",  // Ruy Lopez, Exchange Variation, 5...Bg4
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1b7b5a4b3c8b7f1e1f8c5c2c3d7d6d2d4c5b6c1g5h7h6g5h4e8g8a2a4e5d4c3d4g7g5",  // Ruy Lopez, Archangelsk
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8c5c2c3b7b5a4b3d7d6a2a4a8b8d2d4c5b6a4b5a6b5b1a3e8g8",  // Ruy Lopez, Moller Defence
    "e2e4e7e5g1f3b8c6f1b5g8f6e1g1f6e4f1e1e4d6f3e5f8e7b5f1c6e5e1e5e8g8d2d4e7f6e5e1f8e8",  // Ruy Lopez, Berlin Defence, 5.Re1
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d3d7d6e1g1a7a6a2a4c5a7f1e1e8g8h2h3h7h6b1d2f8e8d2f1c8e6c4e6e8e6f1g3d6d5",  // Italian, Giuoco Pianissimo, 5...a6
    "e2e4e7e5g1f3b8c6f1c4f8c5e1g1g8f6d2d3e8g8c2c3d7d5e4d5f6d5a2a4a7a6f1e1f8e8",  // Italian, Giuoco Pianissimo, 6...d5
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8e7e1g1e8g8f1e1d7d6a2a4g8h8c2c3f6g8d3d4f7f6",  // Italian, Two Knights, 4.d3
    "e2e4e7e5g1f3b8c6f1c4g8f6f3g5d7d5e4d5c6a5c4b5c7c6d5c6b7c6b5e2h7h6g5f3e5e4f3e5f8d6d2d4e4d3e5d3d8c7h2h3e8g8",  // Italian, Two Knights, 4.Ng5 d5
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d4e5d4c3d4c5b4c1d2b4d2b1d2d7d5e4d5f6d5d1b3c6e7e1g1e8g8f1e1c7c6d2e4d5b6",  // Italian, Giuoco Piano, 4.c3 Nf6 5.d4
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d3d7d6e1g1e8g8f1e1a7a6c4b3c5a7h2h3h7h6b1d2f8e8d2f1c8e6b3c2d6d5e4d5e6d5",  // Italian, Giuoco Pianissimo, 6.Re1
    "e2e4e7e5g1f3b8c6f1c4f8e7d2d4d7d6d4d5c6b8",  // Hungarian Defence
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4g8f6d4c6b7c6e4e5d8e7d1e2f6d5c2c4c8a6b2b3g7g6f2f4f7f6c1a3e7f7",  // Scotch, Mieses Variation
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4f8c5c1e3d8f6c2c3g8e7f1c4e8g8e1g1c5b6d4c2d7d6",  // Scotch, Classical 4...Bc5 5.Be3
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4f8c5d4c6d8f6d1d2d7c6b1c3c8e6c3a4a8d8f1d3c5d4e1g1g8e7",  // Scotch, 4...Bc5 5.Nxc6
    "e2e4e7e5g1f3b8c6b1c3g8f6d2d4e5d4f3d4f8b4d4c6b7c6f1d3d7d5e4d5c6d5e1g1e8g8c1g5c7c6d1f3b4e7h2h3h7h6g5h4a8b8",  // Scotch Four Knights
    "e2e4e7e5g1f3b8c6b1c3g8f6f1b5f8b4e1g1e8g8d2d3d7d6c1g5b4c3b2c3d8e7f1e1c6d8d3d4d8e6",  // Four Knights, Spanish
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3b8c6e1g1f8e7c2c4c6b4d3e2e8g8b1c3c8f5a2a3e4c3b2c3b4c6f1e1f8e8",  // Petrov, Classical, 5.d4 d5 6.Bd3 Nc6
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4b1c3e4c3d2c3f8e7c1e3e8g8d1d2b8d7e1c1d7f6f1d3c7c5",  // Petrov, 5.Nc3
    "e2e4e7e5g1f3g8f6d2d4f6e4f1d3d7d5f3e5b8d7e5d7c8d7e1g1f8d6c2c4c7c6b1c3e4c3b2c3",  // Petrov, Steinitz 3.d4
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3f8e7e1g1b8c6f1e1c8g4c2c3f7f5b1d2e8g8",  // Petrov, Classical, 6...Be7
    "e2e4e7e5g1f3d7d6d2d4g8f6b1c3b8d7f1c4f8e7e1g1e8g8f1e1c7c6a2a4b7b6",  // Philidor, Hanham
    "e2e4e7e5g1f3d7d6d2d4e5d4f3d4g8f6b1c3f8e7f1e2e8g8e1g1f8e8f2f4e7f8e2f3c7c6",  // Philidor, Exchange
    "e2e4e7e5b1c3g8f6g2g3d7d5e4d5f6d5f1g2d5c3b2c3f8d6g1f3e8g8e1g1b8d7d2d4c7c6",  // Vienna, 3.g3
    "e2e4e7e5b1c3g8f6f1c4f8c5d2d3d7d6f2f4b8c6g1f3a7a6f4f5c5a7",  // Vienna, 3.Bc4
    "e2e4e7e5f1c4g8f6d2d3c7c6g1f3d7d5c4b3f8d6b1c3d5d4c3e2e8g8e1g1c6c5e2g3a7a5",  // Bishop's Opening
    "e2e4e7e5d2d4e5d4d1d4b8c6d4e3g8f6b1c3f8b4c1d2e8g8e1c1f8e8",  // Centre Game
    "e2e4e7e5d1f3d8f6",  // Early queen sortie, 2.Qf3
    // Queen's Gambit Declined (from slot 222)
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3h7h6g5h4b7b6c4d5f6d5h4e7d8e7c3d5e6d5a1c1c8e6d1a4c7c5a4a3f8c8",  // QGD, Tartakower
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3h7h6g5h4f6e4h4e7d8e7c4d5e4c3b2c3e6d5d1b3f8d8c3c4d5c4f1c4b8c6",  // QGD, Lasker Defence
    "d2d4d7d5c2c4e7e6b1c3g8f6c4d5e6d5c1g5f8e7e2e3c7c6f1d3b8d7d1c2e8g8g1f3f8e8e1g1d7f8a1b1f6e4g5e7d8e7b2b4a7a6",  // QGD, Exchange, Minority Attack
    "d2d4d7d5c2c4e7e6b1c3g8f6g1f3f8b4c1g5h7h6g5f6d8f6e2e3e8g8a1c1d5c4f1c4c7c5e1g1c5d4e3d4b8c6c4b5b4c3b2c3c8d7",  // QGD, Ragozin
    "d2d4d7d5c2c4e7e6b1c3g8f6g1f3f8e7c1f4e8g8e2e3b8d7c4c5c7c6f1d3b7b6b2b4a7a5a2a3c8a6",  // QGD, 5.Bf4 Nbd7 6.c5
    "d2d4d7d5c2c4e7e6b1c3g8f6g1f3c7c5c4d5f6d5e2e4d5c3b2c3c5d4c3d4f8b4c1d2b4d2d1d2e8g8f1c4b8c6e1g1b7b6a1d1c8b7",  // QGD, Semi-Tarrasch
    "d2d4d7d5c2c4e7e6b1c3c7c5c4d5e6d5g1f3b8c6g2g3g8f6f1g2f8e7e1g1e8g8c1g5c5d4f3d4h7h6g5e3f8e8a1c1e7f8d1d3c8g4",  // QGD, Tarrasch, 9.Bg5 cxd4
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5b8d7e2e3c7c6g1f3d8a5f3d2f8b4d1c2e8g8f1e2e6e5",  // QGD, Cambridge Springs
    "d2d4d7d5c2c4e7e6b1c3f8e7c4d5e6d5c1f4c7c6e2e3c8f5g2g4f5e6h2h4b8d7",  // QGD, Alatortsev
    "d2d4d7d5c2c4e7e6b1c3g8f6c4d5e6d5c1g5c7c6d1c2f8e7e2e3b8d7f1d3e8g8g1e2f8e8e1g1d7f8f2f3c8e6a1d1a8c8h2h3h7h6",  // QGD, Exchange, Nge2
    "d2d4d7d5c2c4e7e6b1c3c7c5c4d5e6d5g1f3b8c6g2g3g8f6f1g2f8e7e1g1e8g8d4c5e7c5c1g5d5d4g5f6d8f6c3d5f6d8f3d2f8e8",  // QGD, Tarrasch, 9.dxc5
    // Catalan (from slot 233)
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2d5c4g1f3f8e7e1g1e8g8d1c2a7a6a2a4c8d7c2c4d7c6c1g5a6a5b1c3b8a6g5f6e7f6e2e4a6b4",  // Catalan, Open, 5...Be7
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2f8e7g1f3e8g8e1g1b8d7d1c2c7c6b1d2b7b6e2e4c8b7e4e5f6e8c4d5e6d5f1e1e8c7",  // Catalan, Closed
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2f8b4c1d2b4e7g1f3e8g8e1g1c7c6d1c2b7b6d2f4c8a6b1d2b8d7f1d1a8c8",  // Catalan, 4...Bb4+
    // Queen's Gambit Accepted (from slot 236)
    "d2d4d7d5c2c4d5c4g1f3g8f6e2e3e7e6f1c4c7c5e1g1a7a6d4c5d8d1f1d1f8c5g1f1b7b5c4e2c8b7a2a4b5b4b1d2b8d7d2c4a6a5",  // QGA, Classical
    "d2d4d7d5c2c4d5c4e2e4e7e5g1f3e5d4f1c4f8b4b1d2b8c6e1g1g8f6e4e5f6d5d2b3e8g8b3d4d5b6",  // QGA, 3.e4 e5
    "d2d4d7d5c2c4d5c4e2e3e7e5f1c4e5d4e3d4g8f6g1f3f8e7e1g1e8g8h2h3b8d7b1c3d7b6c4b3c7c6",  // QGA, 3.e3 e5
    "d2d4d7d5c2c4d5c4g1f3a7a6e2e3g8f6f1c4e7e6e1g1c7c5a2a4b8c6d1e2c5d4f1d1f8e7e3d4e8g8b1c3f6d5c4d3c6b4d3b1b7b6",  // QGA, 3...a6
    "d2d4d7d5c2c4d5c4g1f3g8f6e2e3c8g4f1c4e7e6h2h3g4h5b1c3b8d7e1g1f8d6e3e4e6e5",  // QGA, 4...Bg4
    // Slav Defence (from slot 241)
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3d5c4a2a4c8f5e2e3e7e6f1c4f8b4e1g1b8d7d1e2e8g8e3e4f5g6c4d3g6h5e4e5f6d5c3d5c6d5",  // Slav, Main Line 6.e3 e6
    "d2d4d7d5c2c4c7c6g1f3g8f6e2e3c8f5b1c3e7e6f3h4f5g6h4g6h7g6f1d3b8d7e1g1f8d6h2h3d5c4d3c4e8g8e3e4e6e5d4d5d7b6",  // Slav, 4.e3 Bf5
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3a7a6e2e3b7b5b2b3c8g4h2h3g4f3d1f3e7e6c1d2b8d7",  // Slav, Chebanenko
    "d2d4d7d5c2c4c7c6c4d5c6d5b1c3g8f6c1f4b8c6e2e3c8f5g1f3e7e6",  // Slav, Exchange
    "d2d4d7d5c2c4c7c6g1f3g8f6d1c2d5c4c2c4c8f5b1c3b8d7g2g3e7e6f1g2f8e7e1g1e8g8",  // Slav, 4.Qc2
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6e2e3b8d7f1d3d5c4d3c4b7b5c4d3c8b7e1g1a7a6e3e4c6c5d4d5c5c4d3c2d8c7d5e6f7e6",  // Semi-Slav, Meran
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6c1g5h7h6g5f6d8f6e2e3b8d7f1d3d5c4d3c4g7g6e1g1f8g7",  // Semi-Slav, Moscow
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6e2e3b8d7d1c2f8d6f1d3e8g8e1g1d5c4d3c4b7b5c4e2c8b7e3e4e6e5d4e5d7e5f3h4g7g6",  // Semi-Slav, Anti-Meran 6.Qc2
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3e7e6e2e3b8d7d1c2f8d6f1e2e8g8e1g1e6e5c4d5c6d5c3b5d6b8d4e5d7e5f3e5b8e5",  // Semi-Slav, Stoltz 7.Be2
    // Queen's Indian Defence (from slot 250)
    "d2d4g8f6c2c4e7e6g1f3b7b6g2g3c8a6b2b3f8b4c1d2b4e7f1g2c7c6d2c3d7d5f3e5f6d7e5d7b8d7b1d2e8g8e1g1a8c8e2e4b6b5",  // Queen's Indian, 4.g3 Ba6
    "d2d4g8f6c2c4e7e6g1f3b7b6a2a3c8b7b1c3d7d5c4d5f6d5d1c2d5c3b2c3f8e7e2e4e8g8f1d3c7c5e1g1d8c8",  // Queen's Indian, Petrosian
    "d2d4g8f6c2c4e7e6g1f3b7b6e2e3c8b7f1d3d7d5e1g1f8d6b1c3e8g8b2b3b8d7c1b2a7a6",  // Queen's Indian, 4.e3
    "d2d4g8f6c2c4e7e6g1f3b7b6g2g3c8b7f1g2f8e7e1g1e8g8b1c3f6e4c1d2e7f6a1c1c7c5d4d5e6d5c4d5e4d2d1d2d7d6c3e4f6e7",  // Queen's Indian, 4.g3 Bb7
    "d2d4g8f6c2c4e7e6g1f3b7b6b1c3f8b4c1g5h7h6g5h4g7g5h4g3f6e4d1c2c8b7e2e3d7d6f1d3b4c3b2c3f7f5",  // Queen's Indian, 4.Nc3 Bb4
    // Other Queen's Pawn Openings (from slot 255)
    "d2d4g8f6c1f4d7d5e2e3e7e6g1f3c7c5c2c3b8c6b1d2f8d6f4g3e8g8f1d3d8e7f3e5f6d7e5d7c8d7",  // London System
    "d2d4g8f6g1f3g7g6c1f4f8g7e2e3d7d6h2h3e8g8f1e2c7c5c2c3b7b6e1g1c8b7b1d2b8d7",  // London System against the King's Indian
    "d2d4g8f6c1g5f6e4g5f4c7c5f2f3d8a5c2c3e4f6d4d5a5b6f4c1e7e6e2e4e6d5e4d5d7d6",  // Trompowsky, 2...Ne4
    "d2d4g8f6c1g5e7e6e2e4h7h6g5f6d8f6b1c3d7d6d1d2g7g5",  // Trompowsky, 2...e6
    "d2d4g8f6g1f3e7e6c1g5c7c5e2e3h7h6g5h4b7b6b1d2c8b7c2c3f8e7f1d3c5d4e3d4d7d6e1g1b8d7",  // Torre Attack
    "d2d4d7d5g1f3g8f6e2e3e7e6f1d3c7c5c2c3b8c6b1d2f8d6e1g1e8g8d4c5d6c5e3e4d8c7",  // Colle System
    "d2d4d7d5c2c4b8c6b1c3d5c4g1f3g8f6e2e4c8g4c1e3e7e6f1c4f8b4d1c2e8g8",  // Chigorin Defence
    "d2d4d7d5e2e3g8f6f1d3c7c5c2c3b8c6f2f4c8g4g1f3e7e6b1d2f8d6e1g1d8c7",  // Stonewall Attack
    "d2d4g8f6b1c3d7d5c1g5e7e6e2e4f8e7e4e5f6d7g5e7d8e7f2f4e8g8g1f3c7c5d4c5b8c6d1d2d7c5",  // Richter-Veresov into the French
    // Semi-Slav Defence, Romih (from slot 264)
    "d2d4d7d5c2c4e7e6b1c3g8f6g1f3c7c6e2e3b8d7f1d3f8b4",  // Semi-Slav, Romih
};
