#!/usr/bin/env python3
# How long a move takes from one program to the other: two netpeers (the game's own network
# classes, no window) play single-element moves over loopback, game after game, and the time
# from a move given to one side to the line in which the other reports it is printed as the
# median and the worst of them. The window adds its designed pause of 1.1 s on top of this.
# Usage: tools/netlatency.py [NETPEER] [--moves N] [--address 127.0.0.1|::1]
import argparse
import os
import re
import statistics
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "network"))
from peers import Program  # noqa: E402

CODE = "314159"
WAIT_S = 60


def nth(program, pattern, n):
    """The n-th line of the program's that matches, waited for."""
    deadline = time.monotonic() + WAIT_S
    regex = re.compile(pattern)
    while time.monotonic() < deadline:
        found = [m for m in map(regex.search, list(program.lines)) if m]
        if len(found) >= n:
            return found[n - 1]
        time.sleep(0.01)
    sys.exit("%s: no %d. line matching %r" % (program.name, n, pattern))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("netpeer", nargs="?",
                        default=os.path.join(here, "..", "build", "default", "tools", "netpeer"))
    parser.add_argument("--moves", type=int, default=48)
    parser.add_argument("--address", default="127.0.0.1")
    args = parser.parse_args()
    if not os.access(args.netpeer, os.X_OK):
        sys.exit("no netpeer at %s: build it first (cmake --build --preset default)" % args.netpeer)

    host = Program([args.netpeer, "host", "--port", "0", "--code", CODE, "--name", "Anna",
                    "--rematch", "yes"], "host")
    joiner = None
    try:
        port = int(host.expect(r"^waiting port=(\d+)", WAIT_S).group(1))
        target = "[%s]:%d" % (args.address, port) if ":" in args.address else "%s:%d" % (args.address, port)
        joiner = Program([args.netpeer, "join", target, "--code", CODE, "--name", "Bert",
                          "--rematch", "yes"], "joiner")
        other = {host: joiner, joiner: host}
        times = []
        games = 0
        while len(times) < args.moves:
            games += 1
            started = nth(joiner, r"^started peer=Anna begins=(me|peer)", games)
            nth(host, r"^started peer=Bert", games)
            mover = joiner if started.group(1) == "me" else host
            rows = [7, 5, 3, 1]
            # The game ends when one element is left: the side to move would have to take it.
            while sum(rows) > 1 and len(times) < args.moves:
                row = max(range(4), key=lambda r: rows[r]) + 1
                watcher = other[mover]
                mark = len(watcher.lines)
                began = time.monotonic()
                mover.send("move %d 1" % row)
                watcher.expect(r"^move %d 1$" % row, WAIT_S, mark)
                times.append(time.monotonic() - began)
                rows[row - 1] -= 1
                mover = watcher
            # Both say yes to another game, which the other side begins.
        ms = sorted(t * 1000 for t in times)
        print("move latency between two programs over %s, %d moves in %d games: median %.2f ms, "
              "worst %.2f ms, best %.2f ms" % (args.address, len(ms), games,
                                              statistics.median(ms), ms[-1], ms[0]))
    finally:
        for program in (host, joiner):
            if program:
                program.stop()


main()
