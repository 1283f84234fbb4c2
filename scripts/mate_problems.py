#!/usr/bin/env python3
"""Mate problems from outside the project for the classic mate solver.

  collect [PUZZLES_DIR]   build tests/classic_engine/mate_problems.txt
  collect-five [PUZZLES_DIR]   only its mates in 5 anew, the other lines kept
  solve   [UCI] [SECONDS] [FIXTURE]  run kalto-classic-uci "go mate N" on each

collect reads the problem collections that Debian's pychess package ships
(default /usr/share/pychess/learn/puzzles; "apt-get download pychess" and
"dpkg-deb -x" give them without installing): the mate_in_2/3/4.pgn game
positions and the composed "#2"/"#3" problems of the .olv files. Mates in one
are the positions two plies down Stockfish's main line of a mate in two.
Mates in 5 are the composed "#5" problems, searched and checked deeper
(COMPOSED_FIVE_DEPTH). None comes from the game collections: those of their
positions for which "go mate 5" reports a mate in 5 have shorter mates that
a deeper search shows. A part of each set is also written with colours and
ranks exchanged, so that Black mates. Every key move is confirmed by Debian's stockfish
(/usr/games/stockfish), never by our own solver: the shortest mate M of the
position, and every legal first move that mates in M.

Fixture lines: N;FEN;key key ...;source   (# starts a comment)

solve prints, per problem, whether the solver announced exactly the key
moves and played one of them, and the time it took; SECONDS (default 60)
is the limit per problem, after which "stop" is sent and the problem counts
as not solved.
"""
import os
import re
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FIXTURE = os.path.join(ROOT, "tests", "classic_engine", "mate_problems.txt")
STOCKFISH = "/usr/games/stockfish"
PUZZLES = "/usr/share/pychess/learn/puzzles"

# How many positions of each source go into the fixture.
GAME_COUNTS = {2: 30, 3: 20, 4: 10}     # from mate_in_N.pgn, in file order
COMPOSED_COUNTS = {2: 10, 3: 5}         # from the .olv files, in file order
COMPOSED_FIVE_COUNT = 5                 # "#5" problems from the .olv files, in file order
COMPOSED_FIVE_DEPTH = 30                # how deep it looks for a composed mate in 5 and checks its keys
MATE_IN_ONE_COUNT = 40                  # derived from the first mate-in-two positions
MIRRORED_SHARE = 3                      # every third position is also written mirrored


class Engine:
    def __init__(self, program):
        self.p = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def read_until(self, prefix, timeout=None, on_timeout=None):
        """Lines up to the first starting with prefix; after timeout seconds
        "stop" is sent (once) and on_timeout called."""
        lines = []
        timer = None
        if timeout is not None:
            def expire():
                self.send("stop")
                if on_timeout:
                    on_timeout()
            timer = threading.Timer(timeout, expire)
            timer.start()
        try:
            while True:
                line = self.p.stdout.readline()
                if not line:
                    raise RuntimeError("engine ended")
                line = line.rstrip("\n")
                lines.append(line)
                if line.startswith(prefix):
                    return lines
        finally:
            if timer is not None:
                timer.cancel()

    def close(self):
        self.send("quit")
        self.p.wait(timeout=10)


def stockfish_moves(sf, fen):
    sf.send("position fen " + fen)
    sf.send("go perft 1")
    lines = sf.read_until("Nodes searched")
    return [l.split(":")[0] for l in lines if re.match(r"^[a-h][1-8][a-h][1-8][qrbn]?: ", l)]


def stockfish_mate(sf, fen, moves, limit, depth=None):
    """Mate length (moves) for the side to move within limit, or None; with the pv."""
    sf.send("position fen " + fen + (" moves " + " ".join(moves) if moves else ""))
    sf.send("go mate %d depth %d" % (limit, depth or 2 * limit + 8))
    lines = sf.read_until("bestmove")
    mate, pv = None, []
    for l in lines:
        m = re.search(r" score mate (-?\d+) .* pv (.*)$", l)
        if m:
            mate, pv = int(m.group(1)), m.group(2).split()
    if mate is not None and 0 < mate <= limit:
        return mate, pv
    return None, []


def key_moves(sf, fen, limit, key_depth=None):
    """The shortest mate M and every first move that mates in M (stockfish);
    key_depth, if given, is the depth of the mate search and of each move's check."""
    mate, pv = stockfish_mate(sf, fen, [], limit, key_depth)
    if mate is None:
        return None, [], []
    keys = []
    for move in stockfish_moves(sf, fen):
        if mate == 1:
            sf.send("position fen %s moves %s" % (fen, move))
            sf.send("go depth 1")
            lines = sf.read_until("bestmove")
            # Checkmate reads "score mate 0"; stalemate "score cp 0".
            if any(" score mate 0" in l for l in lines):
                keys.append(move)
            continue
        sf.send("position fen %s moves %s" % (fen, move))
        sf.send("go depth %d" % (key_depth or 2 * mate + 6))
        lines = sf.read_until("bestmove")
        found = None
        for l in lines:
            m = re.search(r" score mate (-?\d+)", l)
            found = int(m.group(1)) if m else found
        if found is not None and found < 0 and -found <= mate - 1:
            keys.append(move)
    return mate, sorted(keys), pv


def mirror_fen(fen):
    fields = fen.split()
    ranks = fields[0].split("/")[::-1]
    placement = "/".join("".join(c.lower() if c.isupper() else c.upper() for c in r) for r in ranks)
    side = "b" if fields[1] == "w" else "w"
    castling = "".join(sorted(((c.lower() if c.isupper() else c.upper()) for c in fields[2] if c != "-"),
                              key="KQkq".index)) or "-"
    ep = fields[3]
    if ep != "-":
        ep = ep[0] + str(9 - int(ep[1]))
    return " ".join([placement, side, castling, ep] + fields[4:])


def mirror_move(move):
    return move[0] + str(9 - int(move[1])) + move[2] + str(9 - int(move[3])) + move[4:]


def pgn_fens(path, count):
    fens = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r'\[FEN "([^"]+)"\]', line)
            if m:
                fens.append(m.group(1))
                if len(fens) == count:
                    break
    return fens


def olv_problems(directory, stipulation, count):
    """Composed problems with the stipulation, no twins, no options, and no
    castling or en-passant question (kings and rooks off their first squares)."""
    found = []
    for name in sorted(os.listdir(directory)):
        if not name.endswith(".olv"):
            continue
        with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as f:
            entries = f.read().split("\n---")
        for entry in entries:
            if ('stipulation: "%s"' % stipulation) not in entry or "twins" in entry or "options" in entry:
                continue
            white = re.search(r"white: \[([^\]]*)\]", entry)
            black = re.search(r"black: \[([^\]]*)\]", entry)
            if not white or not black:
                continue
            board = {}
            ok = True
            for colour, group in (("w", white.group(1)), ("b", black.group(1))):
                for piece in [p.strip() for p in group.split(",") if p.strip()]:
                    m = re.match(r"^([KQRBSP])([a-h][1-8])$", piece)
                    if not m:
                        ok = False
                        break
                    letter = "N" if m.group(1) == "S" else m.group(1)
                    board[m.group(2)] = letter if colour == "w" else letter.lower()
            if not ok or board.get("e1") == "K" or board.get("e8") == "k":
                continue
            if list(board.values()).count("K") != 1 or list(board.values()).count("k") != 1:
                continue
            ranks = []
            for rank in range(8, 0, -1):
                row, empty = "", 0
                for file in "abcdefgh":
                    piece = board.get(file + str(rank))
                    if piece is None:
                        empty += 1
                    else:
                        row += (str(empty) if empty else "") + piece
                        empty = 0
                ranks.append(row + (str(empty) if empty else ""))
            found.append(("/".join(ranks) + " w - - 0 1", name))
            if len(found) == count:
                return found
    return found


def add_fives(sf, directory, add):
    """The mates in 5: composed ones (see the module's text for the games)."""
    for i, (fen, name) in enumerate(olv_problems(directory, "#5", COMPOSED_FIVE_COUNT)):
        add(fen, 5, "pychess %s #5 problem %d" % (name, i + 1), i % MIRRORED_SHARE == 0, COMPOSED_FIVE_DEPTH)


def write_fixture(entries):
    entries.sort(key=lambda e: e[0])
    with open(FIXTURE, "w") as out:
        out.write("# Mate problems for the classic solver: N;FEN;key moves;source.\n")
        out.write("# Positions from Debian's pychess collections; N and every key move\n")
        out.write("# (each first move that mates in N, the shortest mate) from stockfish.\n")
        out.write("# Written by scripts/mate_problems.py collect; do not edit by hand.\n")
        for mate, fen, keys, source in entries:
            out.write("%d;%s;%s;%s\n" % (mate, fen, " ".join(keys), source))
    print("%d problems written to %s" % (len(entries), FIXTURE))


def collect(directory, only_five=False):
    sf = Engine(STOCKFISH)
    sf.send("uci")
    sf.read_until("uciok")
    sf.send("setoption name Threads value 1")
    entries = []  # (N, fen, keys, source)

    def add(fen, limit, source, mirrored, key_depth=None):
        # As after a setup in the position editor: the move clocks start afresh
        # (some collections write a move number of 0, which is no FEN).
        fen = " ".join(fen.split()[:4] + ["0", "1"])
        mate, keys, pv = key_moves(sf, fen, limit, key_depth)
        if mate is None or not keys:
            print("skipped (no mate in %d for stockfish): %s" % (limit, fen), file=sys.stderr)
            return None
        if any(len(k) == 5 and k[4] != "q" for k in keys):
            # The engine promotes to queens only: such a key is out of its reach.
            print("skipped (a key move under-promotes): %s %s" % (fen, " ".join(keys)), file=sys.stderr)
            return None
        keys = [k[:4] for k in keys]  # a queen's promotion is written as the engine plays it
        entries.append((mate, fen, keys, source))
        if mirrored:
            entries.append((mate, mirror_fen(fen), sorted(mirror_move(k) for k in keys), source + ", mirrored"))
        return pv

    if only_five:
        with open(FIXTURE) as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                n, fen, keys, source = line.rstrip("\n").split(";")
                if int(n) != 5:
                    entries.append((int(n), fen, keys.split(), source))
        add_fives(sf, directory, add)
        sf.close()
        write_fixture(entries)
        return

    two = pgn_fens(os.path.join(directory, "mate_in_2.pgn"), max(GAME_COUNTS[2], MATE_IN_ONE_COUNT))
    for i, fen in enumerate(two[:GAME_COUNTS[2]]):
        add(fen, 2, "pychess mate_in_2.pgn #%d" % (i + 1), i % MIRRORED_SHARE == 0)
    for i, fen in enumerate(two[:MATE_IN_ONE_COUNT]):
        mate, pv = stockfish_mate(sf, fen, [], 2)
        if mate != 2 or len(pv) < 3:
            continue
        sf.send("position fen %s moves %s %s" % (fen, pv[0], pv[1]))
        sf.send("d")
        lines = sf.read_until("Checkers")
        after = next(l[5:] for l in lines if l.startswith("Fen: "))
        add(after, 1, "pychess mate_in_2.pgn #%d after %s %s" % (i + 1, pv[0], pv[1]), i % MIRRORED_SHARE == 0)
    for n in (3, 4):
        for i, fen in enumerate(pgn_fens(os.path.join(directory, "mate_in_%d.pgn" % n), GAME_COUNTS[n])):
            add(fen, n, "pychess mate_in_%d.pgn #%d" % (n, i + 1), i % MIRRORED_SHARE == 0)
    for n, count in COMPOSED_COUNTS.items():
        for i, (fen, name) in enumerate(olv_problems(directory, "#%d" % n, count)):
            add(fen, n, "pychess %s #%d problem %d" % (name, n, i + 1), i % MIRRORED_SHARE == 0)
    add_fives(sf, directory, add)
    sf.close()
    write_fixture(entries)


def solve(program, seconds, fixture):
    problems = []
    with open(fixture) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            n, fen, keys, source = line.rstrip("\n").split(";")
            problems.append((int(n), fen, keys.split(), source))
    engine = Engine(program)
    engine.send("uci")
    engine.read_until("uciok")
    engine.send("setoption name Randomness value 0")
    totals = {}
    for n, fen, keys, source in problems:
        engine.send("position fen " + fen)
        engine.send("isready")
        engine.read_until("readyok")
        start = time.time()
        timed_out = []
        engine.send("go mate %d" % n)
        lines = engine.read_until("bestmove", timeout=seconds, on_timeout=lambda: timed_out.append(1))
        took = time.time() - start
        # Announcements carry no time figure; the iteration lines do.
        announced = sorted(re.search(r" pv (\S+)", l).group(1)[:4] for l in lines
                           if l.startswith("info depth") and " score mate %d " % n in l and " time " not in l)
        best = lines[-1].split()[1][:4]
        solved = not timed_out and announced == sorted(keys) and best in keys
        total = totals.setdefault(n, [0, 0, 0.0])
        total[0] += 1
        total[1] += 1 if solved else 0
        total[2] += took
        status = "ok" if solved else ("TIMEOUT" if timed_out else "WRONG")
        print("%-7s mate in %d  %7.2fs  keys %-24s announced %-24s played %s  (%s)" %
              (status, n, took, " ".join(keys), " ".join(announced), best, source))
        sys.stdout.flush()
    engine.close()
    for n in sorted(totals):
        count, solved, took = totals[n]
        print("mate in %d: %d of %d solved with every key move, %.2f s in all" % (n, solved, count, took))


def main():
    if len(sys.argv) >= 2 and sys.argv[1] in ("collect", "collect-five"):
        collect(sys.argv[2] if len(sys.argv) > 2 else PUZZLES, sys.argv[1] == "collect-five")
    elif len(sys.argv) >= 2 and sys.argv[1] == "solve":
        program = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build", "classic", "kalto-classic-uci")
        seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
        fixture = sys.argv[4] if len(sys.argv) > 4 else FIXTURE
        solve(program, seconds, fixture)
    else:
        print(__doc__)
        sys.exit(2)


if __name__ == "__main__":
    main()
