#!/usr/bin/env python3
"""Plays complete games between kalto-uci and another UCI engine (Debian's
stockfish at its lowest Skill Level by default) and checks every move.

A referee (a separate stockfish process) lists the legal moves of every
position with "go perft 1" and shows its FEN with "d"; a move outside that
list loses the game for the engine that played it and makes the run fail.
With --cross-check, kalto-uci's own "go perft 1" must list the same moves in
every position of every game. Games end in checkmate or stalemate, or by a
rule the runner applies: threefold repetition, the fifty-move rule,
insufficient material, or the move cap (--max-plies).

Exit status: 0 when every game ended normally, 1 when any game ended by an
illegal move, a missing or late answer, a lost connection, a loss on time or
a disagreement of the move lists; 2 for bad arguments.

On a shared machine a wall clock decides by load, not by play. There, give
the opponent a node limit (--opponent-nodes; its replies are then not timed)
and charge kalto-uci's clock with the processor time it used (--cpu-clock):
kalto-uci still sees its clock and manages it, and only a real overrun of the
time it was given loses the game.

Only the Python standard library is used.
"""
import argparse
import os
import queue
import shutil
import subprocess
import sys
import threading
import time

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
REPLY_GRACE_SECONDS = 10.0   # beyond the thinking time, before an answer counts as missing
NODE_LIMIT_REPLY_SECONDS = 120.0  # for a node-limited search, before an answer counts as missing
CLOCK_TICK = 1 / os.sysconf("SC_CLK_TCK")  # seconds, the resolution of a process's processor time
FIFTY_MOVE_PLIES = 100


class EngineError(Exception):
    pass


class Engine:
    """One UCI engine process; lines are read by a thread so that every wait has a timeout."""

    def __init__(self, command, name):
        self.name = name
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\r\n"))
        self.lines.put(None)

    def exit_text(self):
        try:
            code = self.process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            return "still running"
        return f"killed by signal {-code}" if code < 0 else f"exit code {code}"

    def send(self, text):
        try:
            self.process.stdin.write(text + "\n")
            self.process.stdin.flush()
        except (BrokenPipeError, OSError):
            raise EngineError(f"{self.name}: cannot send '{text[:60]}': the engine ended ({self.exit_text()})")

    def wait_for(self, prefix, timeout):
        """Every line up to and including the first that starts with prefix."""
        deadline = time.monotonic() + timeout
        got = []
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise EngineError(f"{self.name}: no '{prefix}' within {timeout:.1f} s")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise EngineError(f"{self.name}: the engine ended ({self.exit_text()}) while waiting for '{prefix}'")
            got.append(line)
            if line.startswith(prefix):
                return got

    def handshake(self, options):
        self.send("uci")
        self.wait_for("uciok", 30)
        for name, value in options:
            self.send(f"setoption name {name} value {value}")
        self.ready()

    def ready(self):
        self.send("isready")
        self.wait_for("readyok", 30)

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=5)
        except (EngineError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()

    def cpu_seconds(self):
        """Processor time the process has used so far, user and system, in seconds."""
        try:
            with open(f"/proc/{self.process.pid}/stat") as stat:
                fields = stat.read().rpartition(")")[2].split()
        except OSError:
            return 0.0
        # After the command name: state is field 3 of the line, utime 14, stime 15.
        return (int(fields[11]) + int(fields[12])) * CLOCK_TICK


def position_command(moves):
    return "position startpos" + (" moves " + " ".join(moves) if moves else "")


def perft_moves(engine, moves):
    """The legal moves that engine's "go perft 1" lists for the position."""
    engine.send(position_command(moves))
    engine.send("go perft 1")
    lines = engine.wait_for("Nodes searched", 30)
    listed = set()
    for line in lines:
        head, _, count = line.partition(":")
        if count.strip() == "1" and 4 <= len(head) <= 5:
            listed.add(head)
    return listed


class Referee:
    def __init__(self, stockfish):
        self.engine = Engine([stockfish], "referee")
        self.engine.handshake([])

    def look(self, moves):
        """(legal moves, FEN, side to move in check) of the position after moves."""
        self.engine.send(position_command(moves))
        self.engine.send("d")
        fen, in_check = None, False
        for line in self.engine.wait_for("Checkers:", 30):
            if line.startswith("Fen: "):
                fen = line[5:].strip()
            if line.startswith("Checkers:"):
                in_check = line[len("Checkers:"):].strip() != ""
        if fen is None:
            raise EngineError("referee: no FEN")
        return perft_moves(self.engine, moves), fen, in_check

    def close(self):
        self.engine.close()


def insufficient_material(fen):
    """Kings only, a single minor piece, or bishops all on squares of one colour."""
    placement = fen.split()[0]
    minors, bishop_colours = [], set()
    rank = 8
    for row in placement.split("/"):
        file = 1
        for c in row:
            if c.isdigit():
                file += int(c)
                continue
            if c in "kK":
                pass
            elif c in "bB":
                minors.append(c)
                bishop_colours.add((file + rank) % 2)
            elif c in "nN":
                minors.append(c)
            else:
                return False
            file += 1
        rank -= 1
    if len(minors) <= 1:
        return True
    return all(m in "bB" for m in minors) and len(bishop_colours) == 1


class Clock:
    def __init__(self, base, increment):
        self.left = [base, base]   # seconds, [White, Black]
        self.increment = increment


def play_game(number, white_is_kalto, args, log):
    """Plays one game; returns (result for White as '1-0'/'0-1'/'1/2-1/2', reason, ok, moves)."""
    kalto = Engine([args.kalto], "kalto")
    other = Engine([args.stockfish], "stockfish")
    referee = Referee(args.stockfish)
    checker = Engine([args.kalto], "kalto-perft") if args.cross_check else None
    engines = [kalto, other] if white_is_kalto else [other, kalto]   # [White, Black]
    moves, seen = [], {}
    clock = Clock(args.tc[0], args.tc[1]) if args.tc else None
    try:
        kalto.handshake([("Randomness", args.randomness)])
        other.handshake([("Skill Level", args.skill), ("Threads", 1), ("Hash", 16)])
        if checker:
            checker.handshake([])
        for engine in engines:
            engine.send("ucinewgame")
            engine.ready()
        while True:
            legal, fen, in_check = referee.look(moves)
            if checker:
                own = perft_moves(checker, moves)
                if own != legal:
                    return "*", (f"move lists differ after {' '.join(moves) or 'the start'}: "
                                 f"kalto-uci only {sorted(own - legal)}, referee only {sorted(legal - own)}"), False, moves
            mover = len(moves) % 2   # 0 White, 1 Black
            if not legal:
                if in_check:
                    return ("0-1" if mover == 0 else "1-0"), "checkmate", True, moves
                return "1/2-1/2", "stalemate", True, moves
            key = " ".join(fen.split()[:4])
            seen[key] = seen.get(key, 0) + 1
            if seen[key] >= 3:
                return "1/2-1/2", "threefold repetition", True, moves
            if int(fen.split()[4]) >= FIFTY_MOVE_PLIES:
                return "1/2-1/2", "fifty-move rule", True, moves
            if insufficient_material(fen):
                return "1/2-1/2", "insufficient material", True, moves
            if len(moves) >= args.max_plies:
                return "1/2-1/2", f"move cap of {args.max_plies} plies", True, moves
            engine = engines[mover]
            engine.send(position_command(moves))
            timed = clock and not (engine is other and args.opponent_nodes)
            if engine is other and args.opponent_nodes:
                engine.send(f"go nodes {args.opponent_nodes}")
                allowed = NODE_LIMIT_REPLY_SECONDS
            elif clock:
                w, b = (int(max(t, 0) * 1000) for t in clock.left)
                inc = int(clock.increment * 1000)
                engine.send(f"go wtime {w} btime {b} winc {inc} binc {inc}")
                allowed = clock.left[mover] + REPLY_GRACE_SECONDS
            else:
                engine.send(f"go movetime {args.movetime}")
                allowed = args.movetime / 1000 + REPLY_GRACE_SECONDS
            started = time.monotonic()
            started_cpu = engine.cpu_seconds()
            try:
                answer = engine.wait_for("bestmove", allowed)[-1].split()
            except EngineError as error:
                return ("0-1" if mover == 0 else "1-0"), str(error), False, moves
            if args.cpu_clock:
                # One tick of slack: the counter's resolution, not the engine's overrun.
                used = max(0.0, engine.cpu_seconds() - started_cpu - CLOCK_TICK)
            else:
                used = time.monotonic() - started
            if timed:
                clock.left[mover] -= used
                if clock.left[mover] < 0:
                    return ("0-1" if mover == 0 else "1-0"), f"{engine.name} lost on time", False, moves
                clock.left[mover] += clock.increment
            move = answer[1] if len(answer) > 1 else ""
            if move not in legal:
                return ("0-1" if mover == 0 else "1-0"), f"{engine.name} played the illegal move '{move}'", False, moves
            moves.append(move)
    except EngineError as error:
        return "*", str(error), False, moves
    finally:
        for engine in [kalto, other, referee] + ([checker] if checker else []):
            engine.close()


def pgn(number, white_is_kalto, result, reason, moves, args):
    white, black = ("KALTO 5", "Stockfish") if white_is_kalto else ("Stockfish", "KALTO 5")
    text = [f'[Event "kalto-uci match"]', f'[Round "{number}"]', f'[White "{white}"]', f'[Black "{black}"]',
            f'[Result "{result}"]', f'[Termination "{reason}"]', ""]
    body = []
    for i, move in enumerate(moves):
        if i % 2 == 0:
            body.append(f"{i // 2 + 1}.")
        body.append(move)
    body.append(result)
    line = ""
    for word in body:
        if len(line) + len(word) + 1 > 79:
            text.append(line)
            line = ""
        line = (line + " " + word).strip()
    text.append(line)
    return "\n".join(text) + "\n\n"


def parse_tc(text):
    base, _, increment = text.partition("+")
    return float(base), float(increment or 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kalto", required=True, help="path of kalto-uci")
    parser.add_argument("--stockfish", default=shutil.which("stockfish") or "/usr/games/stockfish")
    parser.add_argument("--games", type=int, default=2)
    parser.add_argument("--movetime", type=int, default=1000, help="milliseconds per move (without --tc)")
    parser.add_argument("--tc", type=parse_tc, help="game clock 'base+increment' in seconds, e.g. 5+0.05")
    parser.add_argument("--opponent-nodes", type=int, help="the opponent searches this many nodes a move, untimed")
    parser.add_argument("--cpu-clock", action="store_true",
                        help="charge the clock with each engine's processor time instead of the wall clock's")
    parser.add_argument("--skill", type=int, default=0, help="stockfish Skill Level (0 is the lowest)")
    parser.add_argument("--randomness", type=int, default=4, help="kalto-uci Randomness")
    parser.add_argument("--max-plies", type=int, default=400)
    parser.add_argument("--jobs", type=int, default=1, help="games played at the same time")
    parser.add_argument("--cross-check", action="store_true", help="compare kalto-uci's move lists with the referee's")
    parser.add_argument("--pgn", help="file to write the games to")
    args = parser.parse_args()
    if not os.access(args.kalto, os.X_OK) or not os.access(args.stockfish, os.X_OK):
        print("uci_match: kalto-uci or stockfish not found", file=sys.stderr)
        return 2

    results = {}
    lock = threading.Lock()
    pending = list(range(1, args.games + 1))

    def worker():
        while True:
            with lock:
                if not pending:
                    return
                number = pending.pop(0)
            white_is_kalto = number % 2 == 1
            result, reason, ok, moves = play_game(number, white_is_kalto, args, None)
            with lock:
                results[number] = (white_is_kalto, result, reason, ok, moves)
                colour = "White" if white_is_kalto else "Black"
                print(f"game {number}: KALTO 5 as {colour}: {result} ({reason}, {len(moves)} plies)", flush=True)

    threads = [threading.Thread(target=worker) for _ in range(max(1, args.jobs))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()

    score = {"win": 0, "draw": 0, "loss": 0}
    failures = 0
    for number in sorted(results):
        white_is_kalto, result, reason, ok, moves = results[number]
        if not ok:
            failures += 1
        if result == "1/2-1/2":
            score["draw"] += 1
        elif result in ("1-0", "0-1"):
            kalto_won = (result == "1-0") == white_is_kalto
            score["win" if kalto_won else "loss"] += 1
    points = score["win"] + score["draw"] / 2
    print(f"KALTO 5 against stockfish (Skill Level {args.skill}): +{score['win']} ={score['draw']} "
          f"-{score['loss']}, {points:g} of {len(results)} points; {failures} abnormal game(s)")
    if args.pgn:
        with open(args.pgn, "w") as out:
            for number in sorted(results):
                white_is_kalto, result, reason, ok, moves = results[number]
                out.write(pgn(number, white_is_kalto, result, reason, moves, args))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
