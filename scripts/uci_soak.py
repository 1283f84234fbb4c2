#!/usr/bin/env python3
"""Self-play soak of kalto-uci: many short games, every move refereed.

Games alternate between kalto-uci against itself (two processes) and
kalto-uci against Debian's stockfish at its lowest level (Skill Level 0,
depth 1), and between three kinds of start: the initial position, a shuffled
back rank (the same for both sides, bishops on squares of both colours, no
castling), and a random legal position reached by random moves from the
start. kalto-uci searches to a node limit, so a game takes little time.

For every position a separate stockfish process, the referee, gives the
legal moves ("go perft 1") and the FEN ("d"). Before each search kalto-uci
must hold the referee's position ("d": placement, side, castling, and the
en-passant square when the referee has one); after it, the same position
exactly, and its bestmove must be one of the referee's moves. A game ends
as a match game does (mate, stalemate, repetition, fifty moves, material,
the ply cap). Run kalto-uci from the sanitizer build to have every search
checked by AddressSanitizer and UndefinedBehaviorSanitizer: a report ends
the process, and the game fails.

Exit status: 0 when every game ended normally, 1 when any failed, 2 for bad
arguments. Only the Python standard library is used.
"""
import argparse
import os
import random
import shutil
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uci_match import Engine, EngineError, FIFTY_MOVE_PLIES, insufficient_material  # noqa: E402

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
STARTS = ("initial", "shuffled", "random")
OPPONENTS = ("self", "stockfish")
REPLY_SECONDS = 60          # generous: the sanitizer build is slow
RANDOM_PLIES = (6, 60)      # random moves that make a random start position
KALTO_FEN_PREFIX = "info string position "


def position_command(start_fen, moves):
    text = "position startpos" if start_fen == START_FEN else f"position fen {start_fen}"
    return text + (" moves " + " ".join(moves) if moves else "")


class Referee:
    def __init__(self, stockfish):
        self.engine = Engine([stockfish], "referee")
        self.engine.handshake([])

    def look(self, start_fen, moves):
        """(legal moves, FEN, side to move in check) after the moves."""
        self.engine.send(position_command(start_fen, moves))
        self.engine.send("d")
        fen, in_check = None, False
        for line in self.engine.wait_for("Checkers:", REPLY_SECONDS):
            if line.startswith("Fen: "):
                fen = line[5:].strip()
            if line.startswith("Checkers:"):
                in_check = line[len("Checkers:"):].strip() != ""
        self.engine.send("go perft 1")
        legal = set()
        for line in self.engine.wait_for("Nodes searched", REPLY_SECONDS):
            head, _, count = line.partition(":")
            if count.strip() == "1" and 4 <= len(head) <= 5:
                legal.add(head)
        if fen is None:
            raise EngineError("referee: no FEN")
        return legal, fen, in_check


def shuffled_start(rng):
    """A shuffled back rank for both sides: bishops on both colours, king anywhere."""
    while True:
        rank = list("RNBQKBNR")
        rng.shuffle(rank)
        bishops = [i for i, p in enumerate(rank) if p == "B"]
        if bishops[0] % 2 != bishops[1] % 2:
            white = "".join(rank)
            return f"{white.lower()}/pppppppp/8/8/8/8/PPPPPPPP/{white} w - - 0 1"


def random_start(rng, referee):
    """The position after random legal moves from the start, with moves left to play."""
    while True:
        moves = []
        for _ in range(rng.randint(*RANDOM_PLIES)):
            legal, _, _ = referee.look(START_FEN, moves)
            if not legal:
                break
            moves.append(rng.choice(sorted(legal)))
        legal, fen, _ = referee.look(START_FEN, moves)
        if legal:
            return fen


def kalto_fen(engine):
    engine.send("d")
    line = engine.wait_for(KALTO_FEN_PREFIX, REPLY_SECONDS)[-1]
    return line[len(KALTO_FEN_PREFIX):].strip()


def same_position(kalto, referee):
    """kalto-uci's FEN against the referee's: placement, side, castling; the
    en-passant square only when the referee shows one (it shows it only when a
    capture there is possible; kalto-uci after every two-square advance)."""
    k, r = kalto.split(), referee.split()
    if k[:3] != r[:3]:
        return False
    return r[3] == "-" or k[3] == r[3]


class Worker:
    """One referee, two kalto-uci processes and a stockfish, reused game after game."""

    def __init__(self, args):
        self.args = args
        self.referee = Referee(args.stockfish)
        self.kaltos = [self.start_kalto(0), self.start_kalto(1)]
        self.stockfish = Engine([args.stockfish], "stockfish")
        self.stockfish.handshake([("Skill Level", 0), ("Threads", 1), ("Hash", 16)])

    def start_kalto(self, index):
        engine = Engine([self.args.kalto], f"kalto-uci {index + 1}")
        engine.handshake([("Randomness", self.args.randomness)])
        return engine

    def close(self):
        for engine in [self.referee.engine, self.stockfish] + self.kaltos:
            engine.close()

    def play(self, number):
        """One game; returns (result, reason, ok, plies, kalto moves checked)."""
        rng = random.Random(self.args.seed * 100003 + number)
        opponent = OPPONENTS[number % 2]
        start = STARTS[(number // 2) % 3]
        if start == "initial":
            start_fen = START_FEN
        elif start == "shuffled":
            start_fen = shuffled_start(rng)
        else:
            start_fen = random_start(rng, self.referee)
        kalto_white = (number // 6) % 2 == 0
        if opponent == "self":
            engines = self.kaltos
        else:
            engines = [self.kaltos[0], self.stockfish] if kalto_white else [self.stockfish, self.kaltos[0]]
        for engine in set(engines):
            engine.send("ucinewgame")
            engine.ready()
        moves, seen, checked = [], {}, 0
        label = f"{opponent} from {start} ({start_fen})"
        while True:
            legal, fen, in_check = self.referee.look(start_fen, moves)
            mover = 0 if fen.split()[1] == "w" else 1
            if not legal:
                if in_check:
                    return ("0-1" if mover == 0 else "1-0"), "checkmate", True, len(moves), checked, label
                return "1/2-1/2", "stalemate", True, len(moves), checked, label
            key = " ".join(fen.split()[:4])
            seen[key] = seen.get(key, 0) + 1
            if seen[key] >= 3:
                return "1/2-1/2", "threefold repetition", True, len(moves), checked, label
            if int(fen.split()[4]) >= FIFTY_MOVE_PLIES:
                return "1/2-1/2", "fifty-move rule", True, len(moves), checked, label
            if insufficient_material(fen):
                return "1/2-1/2", "insufficient material", True, len(moves), checked, label
            if len(moves) >= self.args.max_plies:
                return "1/2-1/2", "ply cap", True, len(moves), checked, label
            engine = engines[mover]
            engine.send(position_command(start_fen, moves))
            is_kalto = engine is not self.stockfish
            if is_kalto:
                before = kalto_fen(engine)
                if not same_position(before, fen):
                    return "*", f"{engine.name} holds {before}, the referee {fen}", False, len(moves), checked, label
                engine.send(f"go nodes {self.args.nodes}")
            else:
                engine.send("go depth 1")
            answer = engine.wait_for("bestmove", REPLY_SECONDS)[-1].split()
            move = answer[1] if len(answer) > 1 else ""
            if move not in legal:
                return "*", f"{engine.name} played the illegal move '{move}' in {fen}", False, len(moves), checked, label
            if is_kalto:
                after = kalto_fen(engine)
                if after != before:
                    return "*", f"go changed {engine.name}'s position from {before} to {after}", False, len(moves), checked, label
                checked += 1
            moves.append(move)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kalto", required=True, help="path of kalto-uci (the sanitizer build's, for a soak)")
    parser.add_argument("--stockfish", default=shutil.which("stockfish") or "/usr/games/stockfish")
    parser.add_argument("--games", type=int, default=100)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="games played at the same time")
    parser.add_argument("--nodes", type=int, default=600, help="kalto-uci's node limit per move")
    parser.add_argument("--max-plies", type=int, default=160)
    parser.add_argument("--randomness", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1, help="the same seed plays the same start positions")
    args = parser.parse_args()
    if not os.access(args.kalto, os.X_OK) or not os.access(args.stockfish, os.X_OK):
        print("uci_soak: kalto-uci or stockfish not found", file=sys.stderr)
        return 2

    results = {}
    lock = threading.Lock()
    pending = list(range(args.games))
    started = time.monotonic()

    def run_worker():
        worker = None
        try:
            while True:
                with lock:
                    if not pending:
                        return
                    number = pending.pop(0)
                if worker is None:
                    worker = Worker(args)
                try:
                    outcome = worker.play(number)
                except EngineError as error:
                    outcome = ("*", str(error), False, 0, 0, "")
                    worker.close()
                    worker = None   # fresh processes for the next game
                with lock:
                    results[number] = outcome
                    if not outcome[2]:
                        print(f"game {number}: FAILED: {outcome[1]} [{outcome[5]}]", flush=True)
        finally:
            if worker is not None:
                worker.close()

    threads = [threading.Thread(target=run_worker) for _ in range(max(1, min(args.jobs, args.games)))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

    failures = sum(1 for r in results.values() if not r[2])
    plies = sum(r[3] for r in results.values())
    checked = sum(r[4] for r in results.values())
    reasons = {}
    for r in results.values():
        if r[2]:
            reasons[r[1]] = reasons.get(r[1], 0) + 1
    kinds = {}
    for number in results:
        kind = f"{OPPONENTS[number % 2]}/{STARTS[(number // 2) % 3]}"
        kinds[kind] = kinds.get(kind, 0) + 1
    print(f"soak: {len(results)} games ({', '.join(f'{k} {v}' for k, v in sorted(kinds.items()))}), "
          f"{plies} plies, {checked} kalto-uci moves checked, {failures} failed, "
          f"{time.monotonic() - started:.0f} s")
    print("endings: " + ", ".join(f"{k} {v}" for k, v in sorted(reasons.items())))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
