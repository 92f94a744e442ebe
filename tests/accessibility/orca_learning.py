#!/usr/bin/python3
# A hint and a move taken back and again under Orca, with the keyboard alone: the hint's
# sentence, the undo's "taken back, what is left, your move" and the redo must be heard. Run
# inside orca-session.sh, which names Orca's log in ORCA_LOG.
# Usage: orca_learning.py PROGRAM LANGUAGE   (German, English or Latin)
import re
import sys

from orca_speech import key, run

program, language = sys.argv[1], sys.argv[2]

# At 7-5-3-1 no move wins against perfect play: the hint says so and marks one element of row 1.
WORDS = {
    "German": {
        "focus": "Fokus: ",
        "element": r"Reihe (\d), Element (\d)",
        "title": "Das Pilkar-Spiel",
        "human": "Ihr Zug",
        "computer": "Der Computer ist am Zug",
        "hint": "Kein Zug gewinnt, wenn der Gegner richtig spielt. Nimm 1 aus Reihe 1",
        "undone": "Zug zurückgenommen. Übrig: Reihe 1: 7, Reihe 2: 5, Reihe 3: 3, Reihe 4: 1. "
                  "Ihr Zug",
        "left": r"Übrig: (Reihe 1: \d, Reihe 2: \d, Reihe 3: \d, Reihe 4: \d)\.",
        "redone": "Zug wiederholt. Übrig: %s. Ihr Zug",
    },
    "English": {
        "focus": "Focus: ",
        "element": r"Row (\d), element (\d)",
        "title": "The Pilkar Spiel",
        "human": "Your move",
        "computer": "The computer is moving",
        "hint": "No move wins if the opponent plays well. Take 1 from row 1",
        "undone": "Move undone. Left: Row 1: 7, Row 2: 5, Row 3: 3, Row 4: 1. Your move",
        "left": r"Left: (Row 1: \d, Row 2: \d, Row 3: \d, Row 4: \d)\.",
        "redone": "Move redone. Left: %s. Your move",
    },
    "Latin": {
        "focus": "Locus tuus: ",
        "element": r"Ordo (\d), calculus (\d)",
        "title": "Lusus Pilkar",
        "human": "Tuae partes",
        "computer": "Computatrum ludit",
        "hint": "Nullus motus vincit, si adversarius recte ludit. Tolle 1 ex ordine 1",
        "undone": "Motus revocatus. Restant: Ordo 1: 7, Ordo 2: 5, Ordo 3: 3, Ordo 4: 1. "
                  "Tuae partes",
        "left": r"Restant: (Ordo 1: \d, Ordo 2: \d, Ordo 3: \d, Ordo 4: \d)\.",
        "redone": "Motus iteratus. Restant: %s. Tuae partes",
    },
}.get(language)
if WORDS is None:
    print("FAIL: the test knows no texts for the language %r" % language)
    sys.exit(1)


def play(speech):
    if not speech.wait(re.escape(WORDS["title"]), what="the window's title"):
        return
    speech.quiet(1.0)
    key("ctrl+m")
    speech.wait(re.escape(WORDS["human"]), what="the human's turn at the start of the game")
    speech.quiet()

    key("h")
    speech.wait(re.escape(WORDS["hint"]), what="the hint")
    speech.quiet()
    # The hint's move is marked: Return takes it, and the computer answers.
    key("Return")
    speech.wait(re.escape(WORDS["computer"]), what="the computer's turn after the hint's move")
    # The computer's move, with what it left, the turn handed back and where the focus is, in
    # one utterance.
    answer = speech.wait(WORDS["left"] + r".*" + re.escape(WORDS["human"]) + r"\. "
                         + re.escape(WORDS["focus"]), what="the computer's move and the turn back")
    if not answer:
        return
    speech.quiet()

    key("ctrl+z")
    speech.wait(re.escape(WORDS["undone"]), what="the move taken back")
    speech.quiet()
    # Both moves again: the board the computer's answer left.
    key("ctrl+shift+z")
    speech.wait(re.escape(WORDS["redone"] % answer.group(1)), what="the moves taken again")
    speech.quiet()


def main():
    run(program, language, WORDS["element"], play)


main()
