#!/usr/bin/env python3
# Plays a game of "Mensch vs. Computer" in the real program through the AT-SPI bus alone, as a
# screen reader's user would: it reads the element check boxes' names and states, marks with
# their Toggle action, executes with the button's Press action, follows the computer's moves in
# the board's description, and switches the language in the middle of the game.
import os
import re
import subprocess
import sys
import tempfile

try:
    import pyatspi
except ImportError:
    print("SKIP: pyatspi is missing; install python3-pyatspi")
    sys.exit(77)

# The network tests' helpers, beside this folder.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "network"))
import peers  # noqa: E402

program = sys.argv[1]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, find, timeout=60.0):
    return peers.wait_for(what, find, timeout, 0.05, fail)


def descendants(root):
    return pyatspi.findAllDescendants(root, lambda node: True)


def named(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def do_action(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == action:
            actions.doAction(i)
            return
    fail("%s has no %s action" % (node.name, action))


def press_menu_entry(app, name):
    entry = wait_for("menu entry " + name, lambda: named(app, pyatspi.ROLE_MENU_ITEM, name))
    do_action(entry, "press")


def elements(app, german):
    """The sixteen element check boxes by (row, position), with a check of their names."""
    pattern = r"Reihe (\d), Element (\d)" if german else r"Row (\d), element (\d)"
    found = {}
    for node in descendants(app):
        if node.getRole() == pyatspi.ROLE_CHECK_BOX:
            match = re.fullmatch(pattern, node.name)
            if not match:
                fail("element named %r in the %s game" % (node.name, "German" if german else "English"))
            found[(int(match.group(1)), int(match.group(2)))] = node
    if len(found) != 16:
        fail("%d element check boxes instead of 16" % len(found))
    return found


def on_board(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def summary(boxes, german):
    word = "Reihe" if german else "Row"
    return ", ".join("%s %d: %d" % (word, r, sum(1 for (row, _), n in boxes.items()
                                                  if row == r and on_board(n)))
                     for r in range(1, 5))


def main():
    # The settings go with the folder at the end of the run.
    folder = tempfile.TemporaryDirectory(prefix="pilkar-atspi-")
    settings = folder.name
    with open(os.path.join(settings, "TolvaneSoft.ini"), "w") as ini:
        ini.write("[PilkarSpiel]\nShowSettingsAtStart=0\n")
    env = dict(os.environ, XDG_CONFIG_HOME=settings)
    game = subprocess.Popen([program], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("program on the bus", lambda: next(
            (a for a in desktop if a is not None and a.name == "pilkar"), None))
        print("found the program on the bus:", app.name)
        press_menu_entry(app, "Mensch vs. Computer")
        german = True
        board = wait_for("board", lambda: named(app, pyatspi.ROLE_PANEL, "Spielbrett"))
        moves = 0
        while True:
            boxes = elements(app, german)
            present = [cell for cell, node in sorted(boxes.items()) if on_board(node)]
            if any(checked(boxes[c]) for c in present):
                fail("a mark before the human's move")
            if board.description != summary(boxes, german) and moves == 0:
                fail("board description %r" % board.description)
            # The human takes the right-hand element of the last row that holds one.
            cell = max(present, key=lambda c: (c[0], c[1]))
            do_action(boxes[cell], "toggle")
            wait_for("check mark on %s" % boxes[cell].name, lambda: checked(boxes[cell]))
            before = {c for c in present if c != cell}
            execute = named(app, pyatspi.ROLE_PUSH_BUTTON, "Ausführen" if german else "Apply")
            if execute is None:
                fail("no execute button after a legal mark")
            told_before = board.description
            do_action(execute, "press")
            moves += 1
            if len(before) == 1:
                break  # the human left the last element
            told = "Der Computer nimmt" if german else "The computer takes"
            wait_for("the computer's move told", lambda: board.description != told_before and
                     board.description.startswith(told))
            boxes = elements(app, german)
            after = {c for c, node in boxes.items() if on_board(node)}
            taken = before - after
            rows = {r for r, _ in taken}
            if len(rows) != 1 or not taken:
                fail("computer took %r" % sorted(taken))
            expected = (("Der Computer nimmt %d %s aus Reihe %d." if german else
                         "The computer takes %d %s from row %d.") %
                        (len(taken), ("Element" if len(taken) == 1 else "Elemente") if german
                         else ("element" if len(taken) == 1 else "elements"), rows.pop()))
            if not board.description.startswith(expected + " " + summary(boxes, german)):
                fail("board description %r, expected %r" % (board.description, expected))
            print("told:", board.description)
            if len(after) == 1:
                break  # the computer left the last element
            if moves == 1:
                press_menu_entry(app, "English")
                german = False
                wait_for("English board name", lambda: board.name == "Game board")
                elements(app, german)
                print("switched to English:", board.name, "-", board.description)
        # The end of the game: a message box, answered through its OK button.
        box = wait_for("message box", lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "OK"))
        print("game over after", moves, "human moves")
        do_action(box, "press")
        press_menu_entry(app, "Quit" if not german else "Beenden")
        code = game.wait(60)
        if code != 0:
            fail("exit code %d" % code)
        if german:
            fail("the game never switched to English")
        print("PASS")
    finally:
        if game.poll() is None:
            game.kill()


main()
