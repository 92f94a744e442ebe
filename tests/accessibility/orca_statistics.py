#!/usr/bin/python3
# The statistics window under Orca, with the keyboard alone: opened from the menu, its table is
# read a cell at a time. Across a line Orca says the column's header with the figure; coming to
# a new line it reads the line whole, which must begin with the line's game and level, since
# Orca reads a whole line without its header. Run inside orca-session.sh, which names Orca's log in
# ORCA_LOG and gives the program a data folder of its own in XDG_DATA_HOME.
# Usage: orca_statistics.py PROGRAM LANGUAGE   (German, English or Latin)
import os
import re
import sys

from orca_speech import key, run

program, language = sys.argv[1], sys.argv[2]

WORDS = {
    "German": {
        "main": "Das Pilkar-Spiel",
        "open": ("alt+e", "t"),
        "title": "Statistik",
        "first line": "Mensch vs. Computer, Leicht",
        "second line": "Mensch vs. Computer, Mittel",
        "last line": "Netzwerkspiel",
        "lost": "Verloren",
        "won with help": "Mit Hilfe gewonnen",
    },
    "English": {
        "main": "The Pilkar Spiel",
        "open": ("alt+e", "s"),
        "title": "Statistics",
        "first line": "Human vs. Computer, Easy",
        "second line": "Human vs. Computer, Medium",
        "last line": "Game via Network",
        "lost": "Lost",
        "won with help": "Won with help",
    },
    "Latin": {
        "main": "Lusus Pilkar",
        "open": ("alt+v", "s"),
        "title": "Statistica",
        "first line": "Homo contra computatrum, Facilis",
        "second line": "Homo contra computatrum, Medius",
        "last line": "Lusus per rete",
        "lost": "Amissi",
        "won with help": "Auxilio victi",
    },
}.get(language)
if WORDS is None:
    print("FAIL: the test knows no texts for the language %r" % language)
    sys.exit(1)

# Figures that are each found in one cell only: won 11 to 16 down the lines, lost 21 to 26,
# with help 31 to 36; the network games 41 won and 42 lost.
TYPES, LEVELS = ("MC", "CM"), ("Leicht", "Mittel", "Schwer")


def write_record():
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "pilkar")
    os.makedirs(folder, exist_ok=True)
    lines = ["[PilkarStatistics]"]
    line = 1
    for game in TYPES:
        for level in LEVELS:
            figures = {"Won": 10 + line, "Lost": 20 + line, "WonWithHelp": 30 + line,
                       "Streak": line, "BestStreak": line + 1}
            lines += ["%s.%s.%s=%d" % (game, level, name, value)
                      for name, value in figures.items()]
            line += 1
    lines += ["Network.Won=41", "Network.Lost=42"]
    with open(os.path.join(folder, "statistics.ini"), "w") as record:
        record.write("\n".join(lines) + "\n")


def line(speech, name, title, first, second):
    """The key `name` brings the cursor to a new line: Orca reads it whole, its title first."""
    key(name)
    speech.wait("^%s: %d\\.?$" % (re.escape(title), first),
                what="the line %s read whole, beginning with its title" % title)
    speech.wait("^%d\\.?$" % second, what="the rest of the line %s" % title)
    speech.quiet()


def cell(speech, name, header, figure):
    """The key `name` goes across a line: Orca says the figure with its column's header."""
    key(name)
    speech.wait("%s column header %d\\b" % (re.escape(header), figure),
                what="the figure %d with its column's header %s" % (figure, header))
    speech.quiet()


def play(speech):
    if not speech.wait(re.escape(WORDS["main"]), what="the window's title"):
        return
    speech.quiet(1.0)
    menu, entry = WORDS["open"]
    key(menu)
    speech.quiet()
    key(entry)
    speech.wait("^" + re.escape(WORDS["title"]) + " dialog", what="the statistics window")
    speech.quiet()
    # The first key in the table brings Orca to the cursor's line, which it reads whole: the
    # line's game and level come first. Across it, each figure comes with its column's header;
    # down to the next line, that is read whole again.
    line(speech, "Right", WORDS["first line"], 11, 21)
    cell(speech, "Right", WORDS["won with help"], 31)
    line(speech, "Down", WORDS["second line"], 12, 22)
    cell(speech, "Left", WORDS["lost"], 22)
    # The network games, at the end of the table.
    key("ctrl+End")
    speech.wait("^" + re.escape(WORDS["last line"]) + r": 41\.?$",
                what="the network games' line with its figure won")
    speech.quiet()
    key("Escape")
    speech.wait("^" + re.escape(WORDS["main"]), what="the main window back after Escape")
    speech.quiet()


def main():
    write_record()
    # No game is played: no element of the board is followed.
    run(program, language, r"(?!)(\d)(\d)", play)


main()
