# What the Orca tests share: Orca's speech read from its log as it comes, and keys typed as a
# person types them.
import os
import re
import subprocess
import sys
import time

# A busy machine slows Orca and the program alike: every wait is for something Orca says, with a
# deadline far beyond what it needs; only a failing run ever waits that long.
WAIT = 60.0

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


# An utterance as Orca logs it when it speaks, with the voice it speaks in.
SPOKEN = r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{.*\}$"
# Any utterance, Say All's too: the silent speech server logs Say All's lines without a voice.
ANY = r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?(?:\{.*\})?\s*$"


class Speech:
    """The SPEECH OUTPUT lines of Orca's log that match `utterance`, read as they come; each wait
    consumes up to the line it found, so a later wait only sees what was said after it.
    `element`, where given, is the pattern of an element's name, by which the element Orca last
    said the focus is on is followed."""

    def __init__(self, path, element=None, utterance=SPOKEN):
        self.path = path
        self.element = element
        self.utterance = utterance
        self.lines = []
        self.seen = 0
        self.read_to = 0
        self.focus = None

    def _read(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self.read_to)
            chunk = log.read()
            cut = chunk.rfind("\n") + 1
            self.read_to += len(chunk[:cut].encode("utf-8"))
        for line in chunk[:cut].splitlines():
            m = re.search(self.utterance, line)
            if m:
                self.lines.append(m.group(1))
                print("  orca:", m.group(1), flush=True)
                where = self.element and re.match(self.element, m.group(1))
                if where:
                    self.focus = (int(where.group(1)), int(where.group(2)))

    def _first(self, test, timeout):
        """The first new utterance for which test(utterance) holds, or None if none comes in
        time."""
        end = time.monotonic() + timeout
        while True:
            self._read()
            while self.seen < len(self.lines):
                line = self.lines[self.seen]
                self.seen += 1
                if test(line):
                    return line
            if time.monotonic() > end:
                return None
            time.sleep(0.05)

    def wait(self, pattern, timeout=WAIT, what=None, quiet=False):
        """The first new utterance that matches, as a match object; None (and a failure, unless
        `quiet`) if none comes in time."""
        line = self._first(lambda line: re.search(pattern, line), timeout)
        if line is None:
            if not quiet:
                fail("Orca did not say %s within %.0f s" % (what or repr(pattern), timeout))
            return None
        return re.search(pattern, line)

    def said(self, text, what, timeout=WAIT):
        """The first new utterance that holds `text`; None and a failure if none comes in
        time."""
        line = self._first(lambda line: text in line, timeout)
        if line is None:
            fail("Orca did not say %s within %.0f s" % (what, timeout))
        return line

    def next_utterance(self, timeout):
        """The next utterance that is not a key's echo, or None when Orca stays quiet."""
        # Orca echoes a key's name with a trailing space.
        return self._first(lambda line: not line.endswith(" "), timeout)

    def quiet(self, gap=0.6):
        """Lets Orca finish (until it has said nothing new for `gap` seconds), then skips what it
        said."""
        end = time.monotonic() + WAIT
        self._read()
        heard, still = len(self.lines), time.monotonic()
        while time.monotonic() < end and time.monotonic() - still < gap:
            time.sleep(0.05)
            self._read()
            if len(self.lines) != heard:
                heard, still = len(self.lines), time.monotonic()
        self.seen = len(self.lines)


def key(name):
    """One key or chord as a person types it: a chord's keys go down one after the other and
    come up in reverse, a tenth of a second apart, and the next key follows 0.3 s later."""
    *modifiers, last = name.split("+")
    for modifier in modifiers:
        subprocess.run(["xdotool", "keydown", modifier], check=True)
        time.sleep(0.1)
    subprocess.run(["xdotool", "key", last], check=True)
    for modifier in reversed(modifiers):
        time.sleep(0.1)
        subprocess.run(["xdotool", "keyup", modifier], check=True)
    time.sleep(0.3)


def write_settings(language):
    """Settings of the program's own in the session: `language`, and no preferences at start."""
    config = os.environ["XDG_CONFIG_HOME"]
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "TolvaneSoft.ini"), "w") as ini:
        ini.write("[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=%s\n" % language)


def end(game):
    """Ctrl+Q to the program while it runs, and its exit code checked: a sanitizer's report at
    the end shows there."""
    if game.poll() is None:
        key("ctrl+q")
        try:
            game.wait(WAIT)
        except subprocess.TimeoutExpired:
            game.kill()
            fail("the program did not end on Ctrl+Q")
    if game.wait() != 0:
        fail("the program ended with exit code %d" % game.returncode)


def verdict():
    """The failures counted, or PASS; the script's exit code."""
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("PASS")
    return 0


def run(program, language, element, play):
    """The program started in `language` with settings of its own, `play(speech)` played
    against it, then Ctrl+Q; the script ends with the failures counted, or PASS."""
    write_settings(language)
    speech = Speech(os.environ["ORCA_LOG"], element)
    speech.quiet(0)
    game = subprocess.Popen([program])
    try:
        play(speech)
    finally:
        end(game)
    if verdict():
        sys.exit(1)
