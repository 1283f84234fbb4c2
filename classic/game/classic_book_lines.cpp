// The classic edition's own opening lines: its book holds kalto's 264 lines
// (game/book_lines.cpp) in slots 1 to 264 and these 44 in slots 265 to 308.
// Same form as kalto's rows: the moveText of each move from the initial
// position, castling as the king's move, no promotions, 2 to 26 moves. The
// book tests replay every row through the move generator;
// scripts/book_check.py --table classic/game/classic_book_lines.cpp has an
// outside engine judge them.
#include "game/book_lines.h"

const char* const CLASSIC_BOOK_TABLE[CLASSIC_OWN_BOOK_LINES] = {
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3a7a6c1e3e7e5d4b3c8e6f2f3f8e7d1d2e8g8e1c1b8d7g2g4b7b5g4g5b5b4g5f6b4c3",  // Sicilian, Najdorf, English Attack
    "e2e4c7c5g1f3d7d6d2d4c5d4f3d4g8f6b1c3g7g6c1e3f8g7f2f3e8g8d1d2b8c6e1c1d6d5d4c6b7c6f1c4e7e6h2h4c8b7c4b3d5e4",  // Sicilian, Dragon, Yugoslav Attack
    "e2e4c7c5g1f3b8c6d2d4c5d4f3d4g8f6b1c3e7e5d4b5d7d6c1g5a7a6b5a3b7b5c3d5f8e7g5f6e7f6c2c3f6g5h2h4g5h6a3c2e8g8",  // Sicilian, Sveshnikov
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4b8c6b1c3d8c7f1e2a7a6",  // Sicilian, Taimanov
    "e2e4c7c5g1f3e7e6d2d4c5d4f3d4a7a6f1d3g8f6e1g1d8c7",  // Sicilian, Kan
    "e2e4c7c5c2c3g8f6e4e5f6d5d2d4c5d4g1f3b8c6c3d4d7d6f1c4d5b6c4b5d6e5f3e5c8d7e5d7d8d7e1g1a8d8b1c3e7e6c1e3f8d6",  // Sicilian, Alapin
    "e2e4c7c5g1f3b8c6f1b5g7g6e1g1f8g7f1e1e7e5",  // Sicilian, Rossolimo
    "e2e4c7c5b1c3b8c6g2g3g7g6f1g2f8g7d2d3d7d6",  // Sicilian, Closed
    "e2e4e7e6d2d4d7d5b1c3f8b4e4e5c7c5a2a3b4c3b2c3g8e7d1g4c5d4f1d3d8a5g1e2b8d7e1g1d4c3g4g7h8g8g7h6d7e5d3h7e5g4",  // French, Winawer
    "e2e4e7e6d2d4d7d5b1d2g8f6e4e5f6d7f1d3c7c5c2c3b8c6g1e2c5d4c3d4",  // French, Tarrasch, Closed
    "e2e4e7e6d2d4d7d5e4e5c7c5c2c3b8c6g1f3d8b6a2a3",  // French, Advance
    "e2e4c7c6d2d4d7d5b1c3d5e4c3e4c8f5e4g3f5g6h2h4h7h6g1f3b8d7h4h5g6h7f1d3h7d3d1d3e7e6c1f4g8f6e1c1f8e7c1b1d8a5",  // Caro-Kann, Classical
    "e2e4c7c6d2d4d7d5e4e5c8f5g1f3e7e6f1e2c6c5c1e3",  // Caro-Kann, Advance
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3d7d6c2c3e8g8h2h3c6a5b3c2c7c5d2d4f6d7b1d2c5d4c3d4a5c6",  // Ruy Lopez, Closed
    "e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1f8e7f1e1b7b5a4b3e8g8c2c3d7d5e4d5f6d5f3e5c6e5e1e5c7c6",  // Ruy Lopez, Marshall Attack
    "e2e4e7e5g1f3b8c6f1c4f8c5c2c3g8f6d2d3d7d6e1g1a7a6a2a4e8g8h2h3h7h6a4a5c8e6c4e6f7e6b2b4c5a7c1e3a7e3f2e3b7b6",  // Italian, Giuoco Pianissimo
    "e2e4e7e5g1f3b8c6f1c4g8f6d2d3f8e7e1g1e8g8f1e1d7d6",  // Two Knights, 4.d3
    "e2e4e7e5g1f3g8f6f3e5d7d6e5f3f6e4d2d4d6d5f1d3",  // Petroff, Classical
    "e2e4e7e5g1f3b8c6d2d4e5d4f3d4g8f6d4c6b7c6e4e5d8e7d1e2f6d5c2c4c8a6e2e4d5b6b1c3e7e6b2b3e8c8f1e2f8b4c1d2f7f5",  // Scotch, Mieses
    "e2e4d7d6d2d4g8f6b1c3g7g6c1e3f8g7d1d2c7c6",  // Pirc, 150 Attack
    "e2e4g7g6d2d4f8g7b1c3d7d6c1e3a7a6",  // Modern Defence
    "e2e4c7c6d2d4d7d5e4d5c6d5c2c4g8f6b1c3e7e6g1f3f8e7c4d5e6d5f1b5b8c6f3e5e8g8e5c6b7c6b5c6a8b8e1g1e7d6c6a4b8b6",  // Caro-Kann, Panov Attack
    "e2e4e7e5b1c3g8f6f2f4d7d5f4e5f6e4g1f3",  // Vienna, Gambit
    "e2e4e7e5f1c4g8f6d2d3c7c6g1f3d7d5",  // Bishop's Opening
    "e2e4e7e5g1f3b8c6b1c3g8f6f1b5f8b4e1g1e8g8d2d3d7d6c3e2b4a5e2g3c6e7c2c3c7c6b5a4e7g6d3d4a5b6a4c2c8g4h2h3g4f3",  // Four Knights, Spanish
    "e2e4e7e5g1f3d7d6d2d4g8f6b1c3b8d7f1c4f8e7e1g1e8g8",  // Philidor, Hanham
    "e2e4e7e5g1f3f7f6f3e5d8e7",  // Damiano Defence
    "e2e4e7e5g1f3b8c6d2d4e5d4f1c4",  // Scotch Gambit
    "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8g1f3h7h6g5h4b7b6h1g1f6e4h4e7d8e7g2g4e4c3b2c3g7g6f1d3c7c5g4g5c5d4",  // Queen's Gambit Declined, Orthodox
    "d2d4d7d5c2c4c7c6g1f3g8f6b1c3d5c4a2a4c8f5e2e3e7e6f1c4f8b4e1g1b8d7f3h4e8g8f2f3f5g6e3e4e6e5d4e5d7e5c4e2d8e7",  // Slav, Main Line
    "d2d4d7d5c2c4d5c4g1f3g8f6e2e3e7e6f1c4c7c5e1g1a7a6a2a4f8e7d1e2e8g8d4c5b8c6f1d1d8c7b2b3f6e4c1a3e4c5e2c2f8d8",  // Queen's Gambit Accepted, Classical
    "d2d4g8f6c2c4e7e6b1c3f8b4e2e3e8g8f1d3d7d5g1f3c7c5e1g1",  // Nimzo-Indian, Rubinstein
    "d2d4g8f6c2c4e7e6g1f3b7b6g2g3c8a6b2b3f8b4c1d2b4e7",  // Queen's Indian, 4...Ba6
    "d2d4g8f6c2c4g7g6b1c3f8g7e2e4d7d6g1f3e8g8f1e2e7e5e1g1b8c6d4d5c6e7b2b4f6h5f1e1f7f5a2a4a7a5b4a5a8a5e4f5e7f5",  // King's Indian, Classical
    "d2d4g8f6c2c4g7g6b1c3d7d5c4d5f6d5e2e4d5c3b2c3f8g7g1f3c7c5f1b5b8c6e1g1e8g8c1e3c8g4b5c6b7c6a1c1a8b8h2h3g4f3",  // Gruenfeld, Exchange
    "d2d4g8f6c2c4c7c5d4d5e7e6b1c3e6d5c4d5d7d6e2e4g7g6g1f3f8g7",  // Modern Benoni
    "d2d4g8f6c2c4e7e6g2g3d7d5f1g2f8e7g1f3e8g8e1g1d5c4d1c2a7a6c2c4b7b5c4c2c8b7c1f4b8c6b1c3c6b4c2d2c7c5d4c5e7c5",  // Catalan, Open
    "d2d4g8f6c1f4d7d5e2e3c7c5c2c3b8c6b1d2e7e6g1f3f8d6f4g3",  // London System
    "d2d4f7f5g2g3g8f6f1g2g7g6g1f3f8g7e1g1e8g8c2c4d7d6b1c3c7c6d1c2b8a6a1b1a6c7b2b3d8e8c1b2b7b5e2e3a7a5c3e2a5a4",  // Dutch, Leningrad
    "d2d4g8f6c2c4e7e6g1f3f8b4c1d2d8e7g2g3b8c6",  // Bogo-Indian
    "g1f3d7d5c2c4e7e6g2g3g8f6f1g2f8e7e1g1e8g8b2b3c7c5c4d5f6d5d2d4b8c6c1b2c6d4f3d4e7f6b1a3c5d4b2d4b7b6a3b5c8a6",  // Reti, 1...d5
    "c2c4c7c5b1c3b8c6g2g3g7g6f1g2f8g7g1f3e7e6e1g1g8e7",  // English, Symmetrical
    "f2f4d7d5g1f3g8f6e2e3g7g6b2b3f8g7c1b2e8g8f1e2c7c5e1g1d5d4e3d4f6d5b1c3c5d4c3d5d8d5e2c4d5c5d2d3b7b5b3b4c5b6",  // Bird, Classical
    "e2e3e7e6",  // Van 't Kruijs
};
