#!/usr/bin/python3
# A blind player's game of "Mensch vs. Computer" with the keyboard alone, checked by what Orca
# says: the keys go through the X server, the player knows the board only from Orca's speech, and
# every computer move (row, count, what is left), every turn handed over and the end must be
# heard. Run inside orca-session.sh, which names Orca's log in ORCA_LOG.
# Usage: orca_game.py PROGRAM LANGUAGE   (LANGUAGE as the settings file names it: German, English
# or Latin)
import re
import sys

from orca_speech import WAIT, fail, key, run

program, language = sys.argv[1], sys.argv[2]

WORDS = {
    "German": {
        "element": r"Reihe (\d), Element (\d)",
        "move": r"Der Computer nimmt (\d) Elemente? aus Reihe (\d)\. Übrig: "
                r"Reihe 1: (\d), Reihe 2: (\d), Reihe 3: (\d), Reihe 4: (\d)\.",
        "board": r"Reihe 1: (\d), Reihe 2: (\d), Reihe 3: (\d), Reihe 4: (\d)\.",
        "human": "Ihr Zug",
        "focus": "Fokus: ",
        "computer": "Der Computer ist am Zug",
        "two rows": "Markierungen in zwei Reihen: so kann nicht gezogen werden",
        "won": "Mensch, Sie haben gewonnen !",
        "lost": "Mensch, Sie haben verloren !",
        "title": "Das Pilkar-Spiel",
        "game menu": "alt+s",
        "first entry": "Mensch vs. Computer",
        "second entry": "Computer vs. Mensch",
    },
    "English": {
        "element": r"Row (\d), element (\d)",
        "move": r"The computer takes (\d) elements? from row (\d)\. Left: "
                r"Row 1: (\d), Row 2: (\d), Row 3: (\d), Row 4: (\d)\.",
        "board": r"Row 1: (\d), Row 2: (\d), Row 3: (\d), Row 4: (\d)\.",
        "human": "Your move",
        "focus": "Focus: ",
        "computer": "The computer is moving",
        "two rows": "Marks in two rows: this is not a move",
        "won": "You win, Human !",
        "lost": "You lose the game, Human !",
        "title": "The Pilkar Spiel",
        "game menu": "alt+g",
        "first entry": "Human vs. Computer",
        "second entry": "Computer vs. Human",
    },
    "Latin": {
        "element": r"Ordo (\d), calculus (\d)",
        "move": r"Computatrum (\d) calcul(?:um|os) ex ordine (\d) tollit\. Restant: "
                r"Ordo 1: (\d), Ordo 2: (\d), Ordo 3: (\d), Ordo 4: (\d)\.",
        "board": r"Ordo 1: (\d), Ordo 2: (\d), Ordo 3: (\d), Ordo 4: (\d)\.",
        "human": "Tuae partes",
        "focus": "Locus tuus: ",
        "computer": "Computatrum ludit",
        "two rows": "Notae in duobus ordinibus: talis motus fieri non potest",
        "won": "Homo, vicisti !",
        "lost": "Homo, victus es !",
        "title": "Lusus Pilkar",
        "game menu": "alt+l",
        "first entry": "Homo contra computatrum",
        "second entry": "Computatrum contra hominem",
    },
}.get(language)
if WORDS is None:
    print("FAIL: the test knows no texts for the language %r" % language)
    sys.exit(1)

def main():
    run(program, language, WORDS["element"], play)


def say_where(speech, timeout=WAIT):
    """The element Orca says the focus moved to."""
    m = speech.wait("^" + WORDS["element"], timeout, "the element with the focus")
    return (int(m.group(1)), int(m.group(2))) if m else None


def play(speech):
    if not speech.wait(re.escape(WORDS["title"]), what="the window's title"):
        return
    speech.quiet(1.0)

    menus(speech, "with no game on")

    key("ctrl+m")
    speech.wait(re.escape(WORDS["human"]), what="the human's turn at the start of the game")
    speech.quiet()
    where = speech.focus or say_where(speech)
    if not where:
        fail("no element has the focus at the start of the game")
    counts = [7, 5, 3, 1]
    moves = 0
    while where:
        speech.quiet()
        where = speech.focus
        if moves == 0:
            # Marks in two rows are refused aloud, at the marking and at Return.
            key("space")
            key("Down" if where[0] < 4 else "Up")
            where = say_where(speech) or where
            key("space")
            speech.wait(re.escape(WORDS["two rows"]), what="that marks in two rows make no move")
            key("Return")
            speech.wait(re.escape(WORDS["two rows"]), what="the refusal again at Return")
            key("space")  # unmark the second
            speech.quiet()
            key("b")
            m = speech.wait(WORDS["board"], what="the board read out on the key B")
            # One element of the first row is still marked, and counted as on the board.
            if m and [int(g) for g in m.groups()] != counts:
                fail("the board read out as %s, expected %s" % (m.group(0), counts))
            # Unmark the first element again, wherever the cursor now is.
            key("Up" if where[0] > 1 else "Down")
            where = say_where(speech) or where
            key("space")
            speech.quiet()
        # The human takes one element from the fullest row.
        target = max(range(4), key=lambda r: counts[r]) + 1
        for _ in range(6):
            if where[0] == target:
                break
            key("Down" if where[0] < target else "Up")
            where = say_where(speech) or where
        if where[0] != target:
            fail("the cursor never reached row %d" % target)
            return
        key("space")
        speech.quiet()
        key("Return")
        moves += 1
        counts[target - 1] -= 1
        if sum(counts) == 1:
            speech.wait(re.escape(WORDS["won"]), what="the end: the human has won")
            break
        speech.wait(re.escape(WORDS["computer"]), what="the computer's turn after the human's move")
        # The end message of a last move can come before its notification is spoken, while
        # Orca is behind: where the move begins to be looked for, the end is looked for too.
        move_from = speech.seen
        m = speech.wait(WORDS["move"], what="the computer's move")
        if not m:
            return
        taken, row = int(m.group(1)), int(m.group(2))
        left = [int(g) for g in m.groups()[2:]]
        counts[row - 1] -= taken
        if counts != left:
            fail("the computer's move %r does not add up: expected %s" % (m.group(0), counts))
            counts = left
        if sum(counts) == 1:
            if not any(WORDS["lost"] in line for line in speech.lines[move_from:]):
                speech.wait(re.escape(WORDS["lost"]), what="the end: the human has lost")
            break
        # The turn comes back in the same utterance as the move, and then where the focus is
        # now: on an element that is left, the one the computer took or another.
        told = re.search(re.escape(WORDS["human"]) + r"\. " + re.escape(WORDS["focus"]) +
                         WORDS["element"] + r"\W*$", m.string)
        if not told:
            fail("the human's turn and the focus not said with the computer's move: %r" % m.string)
        speech.quiet()
        if told:
            speech.focus = (int(told.group(1)), int(told.group(2)))
        where = speech.focus
    print("game over after %d human moves" % moves, flush=True)
    speech.quiet(1.0)
    key("Return")  # closes the end message
    # The main window comes back, and the focus lands on something shown, not on an element
    # that is gone with the board.
    speech.wait("^" + re.escape(WORDS["title"]), what="the main window back after the end message")
    landed = speech.wait(".", what="where the focus is after the end message")
    if landed and re.match(WORDS["element"], landed.string):
        fail("after the end message the focus is on a hidden element: %r" % landed.string)
    menus(speech, "after the end")


def menus(speech, when):
    """The game menu opens on Alt+S at its first entry, and Down walks on to the next. When
    Orca is so far behind that Qt's accessibility bridge gives up waiting for its answer to a
    key, the bridge hands the keys on late and the chord can come apart: then the chord is typed
    again, up to three times, and the menu must open at its first entry each time it opens."""
    entry = "^" + re.escape(WORDS["first entry"])
    for attempt in range(3):
        key(WORDS["game menu"])
        if speech.wait(entry, 20.0 if attempt < 2 else WAIT, "the game menu's first entry on %s %s"
                       % (WORDS["game menu"], when), quiet=attempt < 2):
            break
        key("Escape")
        key("Escape")
        speech.quiet()
    key("Down")
    speech.wait("^" + re.escape(WORDS["second entry"]), what="the next entry on Down " + when)
    key("Escape")
    key("Escape")
    speech.quiet()


if __name__ == "__main__":
    main()
