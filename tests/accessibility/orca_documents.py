#!/usr/bin/python3
# The rules and the information read aloud, checked by what Orca says: F1 opens the rules with
# the window's title and first line; the Down arrow alone, and Say All, read a sentence from the
# start and one from the middle; the information window, opened from the menu, is read the same
# way up to the licence and the makers' address. Every field is spoken once (the information's,
# the preferences' name and the network dialog's code after a wrong one), and the program
# hands out no text offset past the end. Run inside orca-session.sh, which names Orca's log in
# ORCA_LOG.
# Usage: orca_documents.py PROGRAM LANGUAGE   (LANGUAGE as the settings file names it)
import os
import subprocess
import sys
import time

from orca_speech import ANY, WAIT, Speech, fail, failures, key

program, language = sys.argv[1], sys.argv[2]

WORDS = {
    "German": {
        "main": "Das Pilkar-Spiel",
        "help": "Hilfe",
        "heading": "Spielregeln",
        "start": "Ein Spiel beginnt, sobald Sie im Menü Spiel einen Spieltyp wählen.",
        "middle": "Wer das letzte Element nehmen muss, hat verloren.",
        "info": "Information",
        "info key": "i",
        "document": "Über das Programm",
        "licence": "Dieses Programm darf frei kopiert und weitergegeben werden, wenn sein "
                   "Paket vollständig und unverändert bleibt.",
        "fields": ["Homepage", "eMail"],
        "preferences": ("alt+e", "v", "Ihr Name:", "Voreinstellungen"),
        "code": "Code:",
        "address": "Adresse:",
        "join": "Beitreten",
    },
    "English": {
        "main": "The Pilkar Spiel",
        "help": "Help",
        "heading": "Rules of the game",
        "start": "A game is started by selecting a game type in the Game menu; a game running "
                 "at that moment is cancelled.",
        "middle": "The player who is forced to pick up the last element from the playing field "
                  "loses.",
        "info": "Information",
        "info key": "i",
        "document": "About the program",
        "licence": "This program may be copied and passed on freely as long as nothing in its "
                   "package is changed or left out.",
        "fields": ["Homepage", "eMail"],
        "preferences": ("alt+e", "p", "Your name:", "Preferences"),
        "code": "Code:",
        "address": "Address:",
        "join": "Join",
    },
    "Latin": {
        "main": "Lusus Pilkar",
        "help": "Auxilium",
        "heading": "Leges lusus",
        "start": "Lusus incipit, simul atque in indice Lusus genus ludendi elegisti.",
        "middle": "Qui ultimum calculum tollere cogitur, victus est.",
        "info": "Notitia",
        "info key": "n",
        "document": "De programmate",
        "licence": "Hoc programma libere describere et aliis tradere licet, dummodo sarcina eius "
                   "integra et immutata maneat.",
        "fields": ["Pagina domestica", "Cursus electronicus"],
        "preferences": ("alt+v", "o", "Nomen tuum:", "Optiones"),
        "code": "Tessera:",
        "address": "Inscriptio:",
        "join": "Accede",
    },
}.get(language)
if WORDS is None:
    print("FAIL: the test knows no texts for the language %r" % language)
    sys.exit(1)
ADDRESS = "12345 Musterstadt"
NAME = "Annabella"
BAD_CODE = "12345"  # five digits: the dialog answers at once and gives the field the focus
# Orca reads an editable field's selection one character short ("Annabell selected"): the checks
# look for the text without its last character.
def spoken_text(lines):
    """The lines as one text, the way a listener strings them together."""
    return " ".join(" ".join(line for line in lines if line != "blank").split())


def has_keyboard(title):
    """Waits until the window titled `title` has the X input focus, where the keys go; false
    (and a failure) when it never gets it."""
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        focused = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"],
                                 capture_output=True, text=True).stdout.strip()
        if focused == title:
            return True
        time.sleep(0.1)
    fail("the window %r never got the keyboard" % title)
    return False


def caught_up(speech):
    """Lets Orca say what it still has to say about the window that just opened: no new
    utterance for two seconds in a row."""
    while speech.next_utterance(2.0) is not None:
        pass


def read_by_arrow(speech, wanted, what):
    """Down, one press at a time, each after the line before was said, until every text in
    `wanted` was heard in order of reading or the document ends. A first press that Orca lets
    pass unheard, still busy with the window, is tried again from the top."""
    for _ in range(3):
        caught_up(speech)
        heard = []
        for _ in range(80):
            key("Down")
            line = speech.next_utterance(WAIT if not heard else 10.0)
            if line is None:
                break  # the last line, where Down says nothing more
            heard.append(line)
            if all(text in spoken_text(heard) for text in wanted):
                return
        if heard:
            break
        key("ctrl+Home")
    for text in wanted:
        if text not in spoken_text(heard):
            fail("%s: the Down arrow never read %r" % (what, text))


def read_all(speech, wanted, what):
    """Say All from the top, until the texts in `wanted` were heard."""
    key("ctrl+Home")
    speech.next_utterance(10.0)
    key("KP_Add")
    heard = []
    end = time.monotonic() + WAIT
    while time.monotonic() < end and not all(t in spoken_text(heard) for t in wanted):
        line = speech.next_utterance(1.0)
        if line is not None:
            heard.append(line)
    for text in wanted:
        if text not in spoken_text(heard):
            fail("%s: Say All never read %r" % (what, text))
    # Say All reads on to the end of the document; cut off there by a closing window, Orca
    # stays in it and then lets the next window's caret move unspoken.
    caught_up(speech)


def rules(speech):
    key("F1")
    # The title, then the first line: the rules' heading.
    if speech.said(WORDS["help"] + " frame", "the help window's title on F1"):
        speech.said(WORDS["heading"], "the rules' first line on F1")
    if has_keyboard(WORDS["help"]):
        read_by_arrow(speech, [WORDS["start"], WORDS["middle"]], "the rules")
    read_all(speech, [WORDS["start"], WORDS["middle"]], "the rules")
    key("Escape")
    speech.said(WORDS["main"], "the main window after Escape in the help window")


def information(speech):
    key("alt+shift+question")
    key(WORDS["info key"])
    if not speech.said(WORDS["info"] + " dialog", "the information window's title"):
        return
    # The text has the focus as the window opens.
    if not speech.said(WORDS["document"], "the information text with the focus"):
        return
    if has_keyboard(WORDS["info"]):
        read_by_arrow(speech, [WORDS["licence"], ADDRESS], "the information")
    read_all(speech, [WORDS["licence"], ADDRESS], "the information")
    # Tab on to the fields: each is said once, its name and its text together.
    for field in WORDS["fields"]:
        key("Tab")
        said = []
        line = speech.said(field, "the field %s on Tab" % field)
        while line is not None:
            said.append(line)
            line = speech.next_utterance(2.0)
        texts = [line for line in said if "example.org" in line]
        if len(texts) != 1:
            fail("the field %s was spoken %d times: %r" % (field, len(texts), said))
    key("Escape")
    speech.said(WORDS["main"], "the main window after Escape in the information window")


def spoken_once(speech, caption, value, what):
    """After the field named `caption` took the focus: its text `value` is said in one
    utterance only, with the field."""
    said = []
    line = speech.said(caption, "%s on taking the focus" % what)
    while line is not None:
        said.append(line)
        line = speech.next_utterance(2.0)
    times = len([line for line in said if value in line])
    if times != 1:
        fail("%s was spoken %d times: %r" % (what, times, said))


def fields(speech):
    """The preferences' name field, reached by Tab, and the network dialog's code field, given
    the focus after a code that is none."""
    menu, entry, caption, title = WORDS["preferences"]
    key(menu)
    key(entry)
    # Tab only once the dialog has the keyboard and Orca has said where its focus is.
    if not speech.said(title + " dialog", "the preferences dialog's title"):
        return
    has_keyboard(title)
    caught_up(speech)
    key("Tab")
    spoken_once(speech, caption, NAME[:-1], "the preferences' name field")
    key("Escape")
    speech.said(WORDS["main"], "the main window after the preferences")
    key("ctrl+n")
    if not speech.said(WORDS["address"], "the address field as the network dialog opens"):
        return
    subprocess.run(["xdotool", "type", "--delay", "100", "192.168.1.1"], check=True)
    key("Tab")
    if not speech.said(WORDS["code"], "the code field on Tab"):
        return
    subprocess.run(["xdotool", "type", "--delay", "150", BAD_CODE], check=True)
    key("Tab")
    if not speech.said(WORDS["join"], "the join button on Tab"):
        return
    key("space")
    spoken_once(speech, WORDS["code"], BAD_CODE[:-1], "the network dialog's code field")
    key("Escape")
    speech.said(WORDS["main"], "the main window after the network dialog")


def main():
    config = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "TolvaneSoft.ini"), "w") as ini:
        ini.write("[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=%s\nNetworkName=%s\n"
                  % (language, NAME))
    speech = Speech(os.environ["ORCA_LOG"], utterance=ANY)
    speech.quiet(0)
    errors = os.path.join(os.environ["HOME"], "program.err")
    with open(errors, "w") as err:
        game = subprocess.Popen([program], stderr=err)
    try:
        if speech.said(WORDS["main"], "the main window's title at the start"):
            rules(speech)
            information(speech)
            fields(speech)
    finally:
        if game.poll() is None:
            key("ctrl+q")
            try:
                game.wait(30)
            except subprocess.TimeoutExpired:
                game.kill()
                fail("the program did not end on Ctrl+Q")
    with open(errors, encoding="utf-8", errors="replace") as err:
        said = err.read()
    if game.wait() != 0:
        fail("the program ended with exit code %d; it said:\n%s" % (game.returncode, said[-4000:]))
    for line in said.splitlines():
        if "out of range" in line:
            fail("the program handed out a text offset past the end: " + line.strip())
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("PASS")


main()
