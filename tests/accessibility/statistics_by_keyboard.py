#!/usr/bin/python3
# The statistics through the real program, played with the keyboard alone: at each level one
# game won (the computer begins, the player answers perfectly) and one lost, the level chosen
# from the menu by its keys; then the program ends and starts again, and its statistics window,
# opened by its keys, shows the six games. The board is read through the accessibility bus, as a
# screen reader reads it; only keys go to the program. Run inside orca-session.sh, which gives it
# a window manager, the bus and a home of its own.
# Usage: statistics_by_keyboard.py PROGRAM
import functools
import os
import re
import subprocess
import sys

import pyatspi

from orca_speech import WAIT, end, fail, key, verdict, write_settings

# The network tests' helpers, beside this folder.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "network"))
import peers  # noqa: E402

program = sys.argv[1]
ROWS = (7, 5, 3, 1)
LEVELS = (("Leicht", "l"), ("Mittel", "m"), ("Schwer", "s"))


def stop(message):
    """A wait that ran out ends the test: the failures are counted and the program goes."""
    fail(message)
    raise SystemExit(verdict())


def wait_for(what, find, timeout=WAIT):
    return peers.wait_for(what, find, timeout, 0.1, stop)


def descendants(root):
    return pyatspi.findAllDescendants(root, lambda node: True)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == "pilkar"), None)


class Board:
    """The sixteen element check boxes of the running program, by (row, position)."""

    def __init__(self, app):
        self.boxes = {}
        for node in descendants(app):
            if node.getRole() == pyatspi.ROLE_CHECK_BOX:
                m = re.fullmatch(r"Reihe (\d), Element (\d)", node.name)
                if m:
                    self.boxes[(int(m.group(1)), int(m.group(2)))] = node
        if len(self.boxes) != 16:
            fail("%d element check boxes instead of 16" % len(self.boxes))
            raise SystemExit(verdict())

    def state(self, cell):
        return self.boxes[cell].getState()

    def left(self):
        return {c for c in self.boxes if self.state(c).contains(pyatspi.STATE_SHOWING)}

    def counts(self):
        left = self.left()
        return tuple(sum(1 for r, _ in left if r == row) for row in range(1, 5))

    def focused(self):
        return next((c for c in self.boxes if self.state(c).contains(pyatspi.STATE_FOCUSED)),
                    None)

    def marked(self, cell):
        return self.state(cell).contains(pyatspi.STATE_CHECKED)


def moves(counts):
    """Every move from `counts`: the row (from 1), how many it takes, and the counts left."""
    for row, n in enumerate(counts):
        for take in range(1, n + 1):
            yield row + 1, take, counts[:row] + (n - take,) + counts[row + 1:]


def forces(after, to_lose):
    """Whether leaving `after` to the other side forces the mover's aim: to make the other side
    take the last element, or (`to_lose`) to be the one who takes it. A game ends when one
    element is left, which the side to move must take."""
    if sum(after) <= 1:
        # Taking all leaves the mover the last; leaving one leaves it to the other.
        return (sum(after) == 0) == to_lose
    return not wins(after, to_lose)


@functools.lru_cache(maxsize=None)
def wins(counts, to_lose=False):
    """Whether the side to move can force its aim from `counts`, by a search of its own."""
    return any(forces(after, to_lose) for _, _, after in moves(counts))


def choose(counts, to_lose):
    """The row and count to take: one that forces the aim where one does, else one element."""
    for row, take, after in moves(counts):
        if forces(after, to_lose):
            return row, take
    row = max(range(4), key=lambda r: counts[r])
    return row + 1, 1


def go_to(board, target):
    for _ in range(40):
        here = wait_for("an element with the focus", board.focused)
        if here == target:
            return
        if here[0] != target[0]:
            key("Down" if here[0] < target[0] else "Up")
        else:
            key("Right" if here[1] < target[1] else "Left")
        wait_for("the focus to move on from %s" % (here,), lambda: board.focused() != here)
    fail("the cursor never reached %s" % (target,))
    raise SystemExit(verdict())


def take(board, row, count):
    cells = sorted(c for c in board.left() if c[0] == row)[-count:]
    for cell in cells:
        go_to(board, cell)
        key("space")
        wait_for("the mark on %s" % (cell,), lambda: board.marked(cell))
    key("Return")


def end_box(app):
    return next((n for n in descendants(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                 and n.name == "OK" and n.getState().contains(pyatspi.STATE_SHOWING)), None)


def play(app, shortcut, computer_first, to_lose):
    """One game by keys; whether the human won it (the computer took the last element)."""
    key(shortcut)
    board = Board(app)
    # The new game's board (the last game's is empty or gone).
    wait_for("the fresh board", lambda: sum(board.counts()) > 0)
    counts = ROWS
    human = not computer_first
    while True:
        if not human:
            before = counts
            # The game ends as soon as one element is left: the board keeps it.
            wait_for("the computer's move",
                     lambda: board.counts() != before or end_box(app))
            counts = board.counts()
            if sum(counts) <= 1:
                # The computer took the last element, or left it to the player.
                won = sum(counts) == 0
                break
        row, count = choose(counts, to_lose)
        print("  at %s the player takes %d from row %d" % (counts, count, row), flush=True)
        take(board, row, count)
        after = counts[:row - 1] + (counts[row - 1] - count,) + counts[row:]
        wait_for("the move taken", lambda: board.counts() == after or end_box(app))
        counts = after
        if sum(counts) <= 1:
            won = sum(counts) == 1
            break
        human = False
    wait_for("the end message", lambda: end_box(app))
    key("Return")
    wait_for("the end message closed", lambda: not end_box(app))
    return won


def choose_level(app, level, letter):
    """Extras, Schwierigkeitsgrad, the level, by their keys; typed again when a busy machine
    let the keys come apart."""
    for _ in range(3):
        key("alt+e")
        key("w")
        key(letter)
        entry = next((n for n in descendants(app)
                      if n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == level), None)
        if entry and entry.getState().contains(pyatspi.STATE_CHECKED):
            return
        key("Escape")
        key("Escape")
    fail("the level %s could not be chosen by its keys" % level)


def count(tally, won):
    """What one game adds to a line: won, lost, with help, streak, best streak."""
    if won:
        tally[0] += 1
        tally[3] += 1
        tally[4] = max(tally[4], tally[3])
    else:
        tally[1] += 1
        tally[3] = 0


def start(env):
    game = subprocess.Popen([program], env=env)
    app = wait_for("the program on the bus", application)
    wait_for("the main window", lambda: any(
        n.getRole() == pyatspi.ROLE_FRAME for n in app))
    return game, app


def main():
    write_settings("German")
    env = dict(os.environ)
    expected = {}
    game, app = start(env)
    try:
        for line, (level, letter) in enumerate(LEVELS):
            choose_level(app, level, letter)
            # The computer begins in a position lost for the side to move: perfect play wins.
            expected[line + 3] = [0] * 5
            won = play(app, "ctrl+c", True, False)
            count(expected[line + 3], won)
            if not won:
                fail("the game at %s that perfect play wins was lost" % level)
            # Playing to take the last element loses in the end; a lucky win counts too.
            expected[line] = [0] * 5
            for _ in range(10):
                won = play(app, "ctrl+m", False, True)
                count(expected[line], won)
                if not won:
                    break
            print("played at", level, expected[line], expected[line + 3], flush=True)
        end(game)

        game, app = start(env)
        key("alt+e")
        key("t")
        table = wait_for("the statistics table", lambda: next(
            (n for n in descendants(app) if n.getRole() == pyatspi.ROLE_TABLE), None))
        cells = table.queryTable()
        for line in range(6):
            figures = [cells.getAccessibleAt(line, c).name.split(": ")[-1] for c in range(5)]
            if figures != [str(f) for f in expected[line]]:
                fail("line %d of the statistics shows %s, expected %s" % (line + 1, figures,
                                                                          expected[line]))
        key("Escape")
        end(game)
    finally:
        if game.poll() is None:
            game.kill()
    return verdict()


sys.exit(main())
