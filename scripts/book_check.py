#!/usr/bin/env python3
"""Soundness check of the opening book with an outside engine (stockfish).

Reads the table from game/book_lines.cpp, evaluates the position after every
move of every line at a fixed depth and reports, per line, the largest
evaluation (White's view, centipawns) and the largest loss one move caused to
the side that played it. Lines beyond the limits are listed as FAIL.

Usage: book_check.py [--depth N] [--band CP] [--swing CP] [--table FILE] [source dir]
Defaults: depth 14; a line fails when any position after its first move is
valued beyond 125 centipawns either way (about a pawn: shallow searches rate
sharp main lines a little high), or when one move costs its side more than
70 centipawns. This is a tool for whoever edits the table; the test suite
does not run it.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys


def read_table(path):
    rows = []
    with open(path) as table:
        for line in table:
            m = re.match(r'\s*"([a-h1-8]*)",\s*//\s*(.*)', line)
            if m:
                rows.append((m.group(1), m.group(2).strip()))
    return rows


class Engine:
    def __init__(self, depth):
        self.depth = depth
        program = shutil.which("stockfish") or "/usr/games/stockfish"  # Debian installs it under games
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")
        self.send("setoption name Threads value 4")
        self.send("setoption name Hash value 128")
        self.send("isready")
        self.wait("readyok")
        self.cache = {}

    def send(self, command):
        self.process.stdin.write(command + "\n")

    def wait(self, token):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("engine ended")
            if line.startswith(token):
                return line

    def evaluate(self, moves):
        """Score of the position after moves, centipawns from White's view."""
        key = tuple(moves)
        if key in self.cache:
            return self.cache[key]
        self.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
        self.send("go depth %d" % self.depth)
        score = None
        while True:
            line = self.process.stdout.readline()
            if line.startswith("info") and " score " in line and " pv " in line:
                m = re.search(r"score (cp|mate) (-?\d+)", line)
                kind, value = m.group(1), int(m.group(2))
                score = value if kind == "cp" else (10000 if value > 0 else -10000)
            if line.startswith("bestmove"):
                break
        if len(moves) % 2 == 1:  # Black to move: the engine speaks for Black
            score = -score
        self.cache[key] = score
        return score


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--depth", type=int, default=14)
    parser.add_argument("--band", type=int, default=125)
    parser.add_argument("--swing", type=int, default=70)
    parser.add_argument("--table", default=os.path.join("game", "book_lines.cpp"),
                        help="table file inside the source dir (the classic edition's own lines: "
                             "classic/game/classic_book_lines.cpp)")
    parser.add_argument("source", nargs="?", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    engine = Engine(args.depth)
    rows = read_table(os.path.join(args.source, args.table))
    failures = 0
    worst_band, worst_swing = (0, None), (0, None)
    for slot, (text, comment) in enumerate(rows, 1):
        moves = [text[i:i + 4] for i in range(0, len(text), 4)]
        scores = [engine.evaluate(moves[:k]) for k in range(len(moves) + 1)]
        band = max(abs(s) for s in scores[1:])
        band_ply = max(range(1, len(scores)), key=lambda k: abs(scores[k]))
        # The loss of a move for its mover: White's moves are odd plies. White's
        # first move is fixed by the table's distribution (1.f4 and 1.b3 cost the
        # engine's taste more than the limit), so the losses count from ply 2.
        losses = [(scores[k - 1] - scores[k]) if k % 2 == 1 else (scores[k] - scores[k - 1])
                  for k in range(2, len(scores))]
        swing = max(losses) if losses else 0
        swing_ply = losses.index(swing) + 2 if losses else 1
        verdict = "ok" if band < args.band and swing <= args.swing else "FAIL"
        failures += verdict == "FAIL"
        if band > worst_band[0]:
            worst_band = (band, slot)
        if swing > worst_swing[0]:
            worst_swing = (swing, slot)
        print("%3d %-4s end %+5d  max|eval| %4d at ply %2d  worst move %4d at ply %2d (%s)  %s"
              % (slot, verdict, scores[-1], band, band_ply, swing, swing_ply, moves[swing_ply - 1], comment))
        sys.stdout.flush()
    print("lines %d, failing %d; largest |eval| %d (slot %s); largest one-move loss %d (slot %s)"
          % (len(rows), failures, worst_band[0], worst_band[1], worst_swing[0], worst_swing[1]))
    engine.send("quit")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
