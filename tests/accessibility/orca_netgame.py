#!/usr/bin/python3
# A blind player hosts a network game with the keyboard alone under Orca, against a joiner
# played from the command line (netpeer): every move of the other player must be heard by name
# with what it left and the turn handed back, and after each own move whose turn it is now.
# Run inside orca-session.sh, which names Orca's log in ORCA_LOG.
# Usage: orca_netgame.py PROGRAM LANGUAGE NETPEER   (LANGUAGE: German, English or Latin)
import os
import re
import socket
import subprocess
import sys

import orca_speech as og  # the speech log and the keys

program, language, netpeer = sys.argv[1], sys.argv[2], sys.argv[3]
CODE = "246813"

WORDS = {
    "German": {
        "peer move": r"Bert nimmt (\d) Elemente? aus Reihe (\d)\. Übrig: "
                     r"Reihe 1: (\d), Reihe 2: (\d), Reihe 3: (\d), Reihe 4: (\d)\. Ihr Zug",
        "peer turn": "Bert am Zug",
        "box": "Netzwerkspiel",
        "element": r"Reihe (\d), Element (\d)",
        "human": "Ihr Zug",
    },
    "English": {
        "peer move": r"Bert takes (\d) elements? from row (\d)\. Left: "
                     r"Row 1: (\d), Row 2: (\d), Row 3: (\d), Row 4: (\d)\. Your move",
        "peer turn": "Bert moving",
        "box": "Game via Network",
        "element": r"Row (\d), element (\d)",
        "human": "Your move",
    },
    "Latin": {
        "peer move": r"Bert (\d) calcul(?:um|os) ex ordine (\d) tollit\. Restant: "
                     r"Ordo 1: (\d), Ordo 2: (\d), Ordo 3: (\d), Ordo 4: (\d)\. Tuae partes",
        "peer turn": "Bert ludit",
        "box": "Lusus per rete",
        "element": r"Ordo (\d), calculus (\d)",
        "human": "Tuae partes",
    },
}[language]


def free_port():
    with socket.socket(socket.AF_INET6, socket.SOCK_STREAM) as probe:
        probe.bind(("::", 0))
        return probe.getsockname()[1]


def say_where(speech):
    """The element Orca says the focus moved to."""
    m = speech.wait("^" + WORDS["element"], og.WAIT, "the element with the focus")
    return (int(m.group(1)), int(m.group(2))) if m else None


def own_move(speech, where, counts):
    """Anna takes one element from the fullest row with the keyboard; returns the row."""
    target = max(range(4), key=lambda r: counts[r]) + 1
    for _ in range(6):
        if where[0] == target:
            break
        og.key("Down" if where[0] < target else "Up")
        where = say_where(speech) or where
    if where[0] != target:
        og.fail("the cursor never reached row %d" % target)
        return None
    og.key("space")
    speech.quiet()
    og.key("Return")
    return target


def main():
    config = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "TolvaneSoft.ini"), "w") as ini:
        ini.write("[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=%s\nNetworkName=Anna\n"
                  % language)
    speech = og.Speech(os.environ["ORCA_LOG"], WORDS["element"])
    speech.quiet(0)
    port = free_port()
    anna = subprocess.Popen([program, "--host", "--port", str(port), "--code", CODE])
    bert = None
    try:
        # The box that says the offer waits, with its addresses and the code (a text of several
        # lines, which the log splits: its title is what is looked for).
        speech.wait("^alert " + re.escape(WORDS["box"]), what="the offer waiting")
        speech.quiet()
        bert = subprocess.Popen([netpeer, "join", "127.0.0.1:%d" % port, "--code", CODE,
                                 "--name", "Bert"], stdin=subprocess.PIPE, text=True)
        # Anna begins: the board has the focus and her turn is said.
        speech.wait(re.escape(WORDS["human"]), what="Anna's turn at the start")
        speech.quiet()
        where = speech.focus or say_where(speech)
        if not where:
            og.fail("no element has the focus when the network game starts")
            return
        counts = [7, 5, 3, 1]
        moves = 0
        # Three moves each: Anna takes one from the fullest row, Bert one from the last row
        # that holds any (the singular) or two (the plural).
        for bert_takes in (1, 2, 1):
            row = own_move(speech, where, counts)
            if not row:
                return
            counts[row - 1] -= 1
            moves += 1
            speech.wait(r"^(notification )?" + re.escape(WORDS["peer turn"]) + r"\.?$",
                        what="the other player's turn after Anna's move")
            bert_row = max(r for r in range(4) if counts[r] >= bert_takes) + 1
            bert.stdin.write("move %d %d\n" % (bert_row, bert_takes))
            bert.stdin.flush()
            m = speech.wait(WORDS["peer move"], what="Bert's move, by name")
            if not m:
                return
            taken, said_row = int(m.group(1)), int(m.group(2))
            counts[bert_row - 1] -= bert_takes
            left = [int(g) for g in m.groups()[2:]]
            if (taken, said_row) != (bert_takes, bert_row) or left != counts:
                og.fail("Bert's move heard as %r, expected %d from row %d leaving %s"
                        % (m.group(0), bert_takes, bert_row, counts))
                counts = left
            speech.quiet()
            where = speech.focus or where
        print("%d moves of each player heard" % moves, flush=True)
    finally:
        if bert and bert.poll() is None:
            bert.stdin.write("quit\n")
            bert.stdin.flush()
            try:
                bert.wait(og.WAIT)
            except subprocess.TimeoutExpired:
                bert.kill()
        if anna.poll() is None:
            speech.quiet()
            og.key("Return")  # the box that tells Anna the game ended
            og.key("ctrl+q")
            try:
                anna.wait(og.WAIT)
            except subprocess.TimeoutExpired:
                anna.kill()
                og.fail("the program did not end on Ctrl+Q")
    if anna.wait() != 0:
        og.fail("the program ended with exit code %d" % anna.returncode)
    if og.failures:
        print("%d failure(s)" % len(og.failures))
        sys.exit(1)
    print("PASS")


main()
