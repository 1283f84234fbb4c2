#!/usr/bin/env python3
"""Turns opening lines written in algebraic notation into the book's moveText
form ("e2e4e7e5...", castling as the king's move), checking every move for
legality on the way.

Usage: book_san.py < lines.txt
Input: one line per opening, "<comment> | <moves>", e.g.
    Ruy Lopez, Morphy Defence | e4 e5 Nf3 Nc6 Bb5 a6
Output: the same lines as C table rows, '"e2e4e7e5...",  // <comment>'.
Move numbers ("1.", "12...") and check marks are ignored; a move may also be
given in moveText form ("g1f3").
"""
import re
import sys

FILES = "abcdefgh"


def square(name):
    return FILES.index(name[0]), int(name[1]) - 1


def name(sq):
    return FILES[sq[0]] + str(sq[1] + 1)


class Board:
    def __init__(self):
        self.b = {}
        back = "RNBQKBNR"
        for f in range(8):
            self.b[(f, 0)] = back[f]
            self.b[(f, 1)] = "P"
            self.b[(f, 6)] = "p"
            self.b[(f, 7)] = back[f].lower()
        self.white = True
        self.rights = {"K", "Q", "k", "q"}
        self.ep = None  # square a pawn may capture onto en passant

    def own(self, piece, white):
        return piece is not None and piece.isupper() == white

    def attacked(self, sq, by_white):
        f, r = sq
        b = self.b
        pawn = "P" if by_white else "p"
        dr = -1 if by_white else 1
        for df in (-1, 1):
            if b.get((f + df, r + dr)) == pawn:
                return True
        knight = "N" if by_white else "n"
        for df, d in ((1, 2), (2, 1), (-1, 2), (-2, 1), (1, -2), (2, -1), (-1, -2), (-2, -1)):
            if b.get((f + df, r + d)) == knight:
                return True
        king = "K" if by_white else "k"
        for df in (-1, 0, 1):
            for d in (-1, 0, 1):
                if (df or d) and b.get((f + df, r + d)) == king:
                    return True
        for dirs, kinds in ((((1, 0), (-1, 0), (0, 1), (0, -1)), "RQ"), (((1, 1), (1, -1), (-1, 1), (-1, -1)), "BQ")):
            for df, d in dirs:
                x, y = f + df, r + d
                while 0 <= x < 8 and 0 <= y < 8:
                    p = b.get((x, y))
                    if p is not None:
                        if self.own(p, by_white) and p.upper() in kinds:
                            return True
                        break
                    x, y = x + df, y + d
        return False

    def pseudo(self):
        w = self.white
        out = []
        for (f, r), p in list(self.b.items()):
            if not self.own(p, w):
                continue
            k = p.upper()
            if k == "P":
                d = 1 if w else -1
                start = 1 if w else 6
                if (f, r + d) not in self.b:
                    out.append(((f, r), (f, r + d)))
                    if r == start and (f, r + 2 * d) not in self.b:
                        out.append(((f, r), (f, r + 2 * d)))
                for df in (-1, 1):
                    t = (f + df, r + d)
                    if 0 <= t[0] < 8 and (self.own(self.b.get(t), not w) or t == self.ep):
                        out.append(((f, r), t))
                continue
            if k == "N":
                steps, slide = ((1, 2), (2, 1), (-1, 2), (-2, 1), (1, -2), (2, -1), (-1, -2), (-2, -1)), False
            elif k == "K":
                steps, slide = tuple((a, c) for a in (-1, 0, 1) for c in (-1, 0, 1) if a or c), False
            elif k == "R":
                steps, slide = ((1, 0), (-1, 0), (0, 1), (0, -1)), True
            elif k == "B":
                steps, slide = ((1, 1), (1, -1), (-1, 1), (-1, -1)), True
            else:
                steps, slide = ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)), True
            for df, d in steps:
                x, y = f + df, r + d
                while 0 <= x < 8 and 0 <= y < 8:
                    t = self.b.get((x, y))
                    if self.own(t, w):
                        break
                    out.append(((f, r), (x, y)))
                    if t is not None or not slide:
                        break
                    x, y = x + df, y + d
            if k == "K":
                rank = 0 if w else 7
                if (f, r) == (4, rank) and not self.attacked((4, rank), not w):
                    if ("K" if w else "k") in self.rights and self.b.get((7, rank)) == ("R" if w else "r") \
                            and all((x, rank) not in self.b for x in (5, 6)) \
                            and not any(self.attacked((x, rank), not w) for x in (5, 6)):
                        out.append(((4, rank), (6, rank)))
                    if ("Q" if w else "q") in self.rights and self.b.get((0, rank)) == ("R" if w else "r") \
                            and all((x, rank) not in self.b for x in (1, 2, 3)) \
                            and not any(self.attacked((x, rank), not w) for x in (2, 3)):
                        out.append(((4, rank), (2, rank)))
        return out

    def play(self, move):
        (f, r), (tf, tr) = move
        p = self.b.pop((f, r))
        k = p.upper()
        if k == "P" and (tf, tr) == self.ep and (tf, tr) not in self.b:
            self.b.pop((tf, r), None)
        if k == "K" and abs(tf - f) == 2:
            rook_from, rook_to = ((7, r), (5, r)) if tf > f else ((0, r), (3, r))
            self.b[rook_to] = self.b.pop(rook_from)
        self.b[(tf, tr)] = p
        if k == "P" and tr in (0, 7):
            raise ValueError("promotion in a book line")
        self.ep = (f, (r + tr) // 2) if k == "P" and abs(tr - r) == 2 else None
        for sq, right in (((4, 0), "KQ"), ((4, 7), "kq"), ((0, 0), "Q"), ((7, 0), "K"), ((0, 7), "q"), ((7, 7), "k")):
            if sq in ((f, r), (tf, tr)):
                self.rights -= set(right)
        self.white = not self.white

    def legal(self):
        out = []
        for m in self.pseudo():
            saved = (dict(self.b), self.white, set(self.rights), self.ep)
            self.play(m)
            king = [s for s, p in self.b.items() if p == ("k" if self.white else "K")]
            ok = bool(king) and not self.attacked(king[0], self.white)
            self.b, self.white, self.rights, self.ep = saved
            if ok:
                out.append(m)
        return out

    def parse(self, san):
        s = re.sub(r"[+#!?]", "", san)
        moves = self.legal()
        if re.fullmatch(r"[a-h][1-8][a-h][1-8]", s):  # already in moveText form
            move = (square(s[:2]), square(s[2:]))
            if move not in moves:
                raise ValueError("%s: not a legal move" % san)
            return move
        if s in ("O-O", "0-0", "O-O-O", "0-0-0"):
            rank = 0 if self.white else 7
            to = (6, rank) if s.count("O") + s.count("0") == 2 else (2, rank)
            hits = [m for m in moves if m == ((4, rank), to) and self.b[(4, rank)].upper() == "K"]
        else:
            m = re.fullmatch(r"([KQRBN]?)([a-h]?)([1-8]?)x?([a-h][1-8])", s)
            if not m:
                raise ValueError("cannot read " + san)
            kind = m.group(1) or "P"
            to = square(m.group(4))
            hits = [mv for mv in moves if mv[1] == to and self.b[mv[0]].upper() == kind
                    and (not m.group(2) or FILES[mv[0][0]] == m.group(2))
                    and (not m.group(3) or str(mv[0][1] + 1) == m.group(3))]
        if len(hits) != 1:
            raise ValueError("%s: %d matching legal moves" % (san, len(hits)))
        return hits[0]


def convert(moves):
    board = Board()
    text = ""
    for san in moves:
        move = board.parse(san)
        board.play(move)
        text += name(move[0]) + name(move[1])
    return text


def main():
    failed = False
    for number, raw in enumerate(sys.stdin, 1):
        raw = raw.strip()
        if not raw or raw.startswith("#"):
            continue
        comment, _, moves = raw.partition("|")
        tokens = [t for t in re.sub(r"\d+\.(\.\.)?", " ", moves).split() if t]
        try:
            print('    "%s",  // %s' % (convert(tokens), comment.strip()))
        except ValueError as error:
            print("line %d (%s): %s" % (number, comment.strip(), error), file=sys.stderr)
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
