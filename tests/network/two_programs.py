#!/usr/bin/env python3
# Two real programs play a network game on one desktop (run through on-desktop.sh): one offers
# with --host, the other joins with --join, each with settings of its own. Moves are clicks on
# the elements' places on screen and the Return key, on each window in turn; both boards are
# read through the accessibility bus after every move and must agree. Then the end boxes, the
# rematch, a peer killed with SIGKILL and one stopped with SIGSTOP in the middle of a game.
import atexit
import os
import re
import signal
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peers  # noqa: E402

program = sys.argv[1]
CODE = "135790"
PAUSE = 1.1  # the designed pause while the other's move is shown marked
LOST_WITHIN = 15.0  # the designed notice of a lost peer
# A busy machine stretches every step of this test; deadlines are far beyond what it needs, and
# the designed 15 s is checked with twice its margin (tests/network/tst_networkgame.cpp checks
# the silence limit itself). How quickly a move shows is for tools/netlatency.py to say.
WAIT = 60.0
LOST_CHECK = 2 * LOST_WITHIN


def fail(message):
    print("FAIL: " + message, flush=True)
    if os.environ.get("GRAB"):
        subprocess.run([os.environ["GRAB"], "/tmp/ng/fail.png"])
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message, flush=True)


def wait_for(what, find, timeout=WAIT, interval=0.05):
    return peers.wait_for(what, find, timeout, interval, fail)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True).stdout.split()


class Player:
    """One real program with its own home and settings, its window placed at `x`."""

    def __init__(self, name, args, x):
        self.name = name
        home = tempfile.mkdtemp(prefix="pilkar-%s-" % name.lower())
        # The home goes at the end of the run, whatever its end.
        atexit.register(shutil.rmtree, home, True)
        config = os.path.join(home, "config")
        os.makedirs(config)
        with open(os.path.join(config, "TolvaneSoft.ini"), "w") as ini:
            ini.write("[PilkarSpiel]\nShowSettingsAtStart=0\nNetworkName=%s\n" % name)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config)
        self.process = subprocess.Popen([program, *args], env=env)
        desktop = pyatspi.Registry.getDesktop(0)
        self.app = wait_for("%s on the bus" % name, lambda: next(
            (a for a in desktop if a is not None and a.get_process_id() == self.process.pid),
            None))
        self.window = wait_for("%s's window" % name, lambda: xdotool(
            "search", "--all", "--onlyvisible", "--pid", self.process.pid, "--name", "^Das Pilkar-Spiel$"))[0]
        # Side by side, so that a click never lands on the other window; the program centres
        # its window once shown, so the move is repeated until it holds.
        def placed():
            xdotool("windowmove", self.window, x, 60)
            time.sleep(0.2)
            return self.position()[0] <= x + 10
        wait_for("%s's window moved aside" % name, placed)
        self.frame = wait_for("%s's main window on the bus" % name, lambda: next(
            (w for w in self.app if w is not None and w.name == "Das Pilkar-Spiel"), None))
        self.cells = {}
        for node in pyatspi.findAllDescendants(self.frame, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX):
            words = node.name.replace(",", "").split()  # "Reihe 1 Element 7"
            self.cells[(int(words[1]), int(words[3]))] = node
        check(len(self.cells) == 16, "%s: the sixteen elements are on the bus" % name)
        self.labels = pyatspi.findAllDescendants(self.frame, lambda n: n.getRole() == pyatspi.ROLE_LABEL)

    def showing(self, node):
        return node.getState().contains(pyatspi.STATE_SHOWING)

    def rows(self):
        counts = [0, 0, 0, 0]
        for (row, _), node in self.cells.items():
            if self.showing(node):
                counts[row - 1] += 1
        return counts

    def shown_labels(self):
        """The indicator labels shown (the copyright line is always there)."""
        return sorted(label.name for label in self.labels
                      if self.showing(label) and not label.name.startswith("\u00a9"))

    def activate(self, window=None):
        xdotool("windowactivate", "--sync", window or self.window)

    def click(self, row, pos):
        """A click on the element's place in the window: the client area lies below the menu
        bar, whose height is what the window has beyond the 464 designed pixels."""
        height = int(dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", self.window], check=True,
            capture_output=True, text=True).stdout.split())["HEIGHT"])
        menu = height - 464
        self.activate()
        xdotool("mousemove", "--window", self.window, 24 + 32 + 24 * (pos - 1) + 5,
                menu + 48 + 32 + 80 * (row - 1) + 24, "click", "1")

    def position(self):
        shell = dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", self.window], check=True,
            capture_output=True, text=True).stdout.split())
        return int(shell["X"]), int(shell["Y"])

    def key(self, key, window=None):
        self.activate(window)
        xdotool("key", "--clearmodifiers", key)

    def move(self, row, count):
        """`count` elements from the right-hand end of `row` clicked, then Return; the element
        taken last is returned, for the other board to be watched."""
        present = sorted(p for (r, p), node in self.cells.items() if r == row and self.showing(node))
        chosen = present[-count:]
        for pos in chosen:
            node = self.cells[(row, pos)]
            self.click(row, pos)
            wait_for("mark on %s's %s" % (self.name, node.name),
                     lambda: node.getState().contains(pyatspi.STATE_CHECKED))
        self.activate()
        sent = time.monotonic()
        xdotool("key", "--clearmodifiers", "Return")
        return sent

    def box(self, title, timeout=WAIT):
        """A message box of this program by its title, with its text."""
        def find():
            for window in self.app:
                if window is not None and window.name == title and self.showing(window):
                    texts = [n.name for n in pyatspi.findAllDescendants(
                        window, lambda n: n.getRole() == pyatspi.ROLE_LABEL) if n.name]
                    return window, " ".join(texts)
            return None
        return wait_for("%s's box %r" % (self.name, title), find, timeout, 0.02)

    def answer_box(self, title):
        ids = xdotool("search", "--all", "--onlyvisible", "--pid", self.process.pid, "--name", "^%s$" % re.escape(title))
        self.key("Return", ids[0])

    def gone(self):
        return self.process.poll() is not None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def play(mover, other, row, count):
    """One move; the other shows it marked for the pause, then taken, and both boards agree."""
    before = other.rows()
    last = sorted(p for (r, p), n in other.cells.items() if r == row and other.showing(n))[-1]
    watched = other.cells[(row, last)]
    sent = mover.move(row, count)
    wait_for("%s's board to take the move" % other.name, lambda: not other.showing(watched),
             interval=0.01)
    taken_after = time.monotonic() - sent
    expected = list(before)
    expected[row - 1] -= count
    check(mover.rows() == expected and other.rows() == expected,
          "%s took %d from row %d: both boards hold %s" % (mover.name, count, row, expected))
    # The pause runs from the move's arrival, which comes after the key was sent.
    check(taken_after >= PAUSE, "the other board kept the move marked for the pause")


def turn_labels(player, mine):
    shown = player.shown_labels()
    other = "Bert am Zug" if player.name == "Anna" else "Anna am Zug"
    check(shown == sorted(["Netzwerkspiel", "Ihr Zug" if mine else other]),
          "%s's labels: %s" % (player.name, shown))


players = []
try:
    port = peers.free_port()
    anna = Player("Anna", ["--host", "--port", str(port), "--code", CODE], 20)
    players.append(anna)
    bert = Player("Bert", ["--join", "127.0.0.1:%d" % port, "--code", CODE], 500)
    players.append(bert)
    wait_for("the game on both boards", lambda: anna.rows() == [7, 5, 3, 1] and bert.rows() == [7, 5, 3, 1])
    turn_labels(anna, True)
    turn_labels(bert, False)

    # A whole game: Anna leaves the last element to Bert.
    for mover, other, row, count in [(anna, bert, 1, 7), (bert, anna, 2, 5), (anna, bert, 3, 3)]:
        play(mover, other, row, count)
        if row != 3:
            turn_labels(mover, False)
            turn_labels(other, True)
    _, won = anna.box("Gratuliere ...")
    _, lost = bert.box("Tja, das war's ...")
    check(won == "Sie haben gegen Bert gewonnen !" and lost == "Anna hat gewonnen, Sie haben verloren !",
          "the end boxes differ: %r / %r" % (won, lost))
    anna.answer_box("Gratuliere ...")
    bert.answer_box("Tja, das war's ...")

    # Both are asked; Return says yes, and Bert begins the next game.
    _, asked = anna.box("Revanche ?")
    check(asked == "Noch ein Spiel? Bert beginnt.", "Anna is asked for another game: %r" % asked)
    _, asked = bert.box("Revanche ?")
    check(asked == "Noch ein Spiel? Sie beginnen.", "Bert is asked for another game: %r" % asked)
    anna.answer_box("Revanche ?")
    bert.answer_box("Revanche ?")
    wait_for("the second game", lambda: anna.rows() == [7, 5, 3, 1] and bert.rows() == [7, 5, 3, 1])
    turn_labels(bert, True)
    turn_labels(anna, False)
    play(bert, anna, 1, 2)

    # Bert's program is killed: Anna is told within 15 s and her window stays usable.
    killed = time.monotonic()
    bert.process.send_signal(signal.SIGKILL)
    _, text = anna.box("Netzwerkspiel", LOST_CHECK + 5)
    noticed = time.monotonic() - killed
    check(text == "Die Verbindung zu Bert ist abgebrochen" and noticed <= LOST_CHECK,
          "a killed peer is noticed after %.1f s: %r" % (noticed, text))
    check(anna.rows() == [0, 0, 0, 0], "Anna's board shows no game")
    anna.answer_box("Netzwerkspiel")
    anna.key("ctrl+m")
    wait_for("a new game on Anna's board", lambda: anna.rows() == [7, 5, 3, 1])
    check("Ihr Zug, Mensch" in anna.shown_labels(), "Anna's window plays on after the loss")
    anna.key("ctrl+q")
    check(anna.process.wait(WAIT) == 0, "Anna's program ends with 0")

    # Again, with the host stopped (SIGSTOP) while the joiner waits for its move.
    port = peers.free_port()
    carla = Player("Carla", ["--host", "--second", "--port", str(port), "--code", CODE], 20)
    players.append(carla)
    dora = Player("Dora", ["--join", "[::1]:%d" % port, "--code", CODE], 500)
    players.append(dora)
    wait_for("the third game", lambda: carla.rows() == [7, 5, 3, 1] and dora.rows() == [7, 5, 3, 1])
    check("Ihr Zug" in dora.shown_labels(), "with --second the joiner begins")
    play(dora, carla, 2, 1)
    stopped = time.monotonic()
    carla.process.send_signal(signal.SIGSTOP)
    _, text = dora.box("Netzwerkspiel", LOST_CHECK + 5)
    noticed = time.monotonic() - stopped
    check(text == "Die Verbindung zu Carla ist abgebrochen" and noticed <= LOST_CHECK,
          "a stopped peer is noticed after %.1f s: %r" % (noticed, text))
    dora.answer_box("Netzwerkspiel")
    dora.key("ctrl+h")
    wait_for("a new game on Dora's board", lambda: dora.rows() == [7, 5, 3, 1])
    # Carla, running again, finds the connection gone as well.
    carla.process.send_signal(signal.SIGCONT)
    _, text = carla.box("Netzwerkspiel")
    check(text == "Die Verbindung zu Dora ist abgebrochen", "the stopped side, continued, is told: %r" % text)
    dora.key("ctrl+q")
    check(dora.process.wait(WAIT) == 0, "Dora's program ends with 0")
    print("PASS")
finally:
    for player in players:
        player.stop()
