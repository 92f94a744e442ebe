#!/usr/bin/env python3
# The real program joins a netpeer host whose name looks like markup, on a desktop of its own
# (run through on-desktop.sh), under strace: the name shows on the bus exactly as typed with the
# words around it, and the program never opens the picture the name points to.
# Usage: markup_names.py PROGRAM NETPEER
import atexit
import os
import signal
import shutil
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import free_port, check, fail, wait_for  # noqa: E402

program, netpeer = sys.argv[1], sys.argv[2]
CODE = "975310"
WAIT = 60.0


work = tempfile.mkdtemp(prefix="pilkar-markup-")
atexit.register(shutil.rmtree, work, True)  # whatever the end of the run
# Never made: only a look for it would show. Short, as a name is cut to 32 characters.
picture = "/tmp/pk%d.png" % os.getpid()
names = ["<img src=%s>" % picture, "<h1>H1</h1>"]
config = os.path.join(work, "config")
os.makedirs(config)
with open(os.path.join(config, "TolvaneSoft.ini"), "w") as ini:
    ini.write("[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=German\nNetworkName=Bert\n")
env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=config)

for name in names:
    port = free_port()
    host = subprocess.Popen([netpeer, "host", "--port", str(port), "--code", CODE, "--name", name],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    trace = os.path.join(work, "trace")
    joiner = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=%file", "-o", trace, program,
                               "--join", "127.0.0.1:%d" % port, "--code", CODE], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        # The program runs under strace, whose pid is the one started here: found by its name.
        def label():
            for app in desktop:
                if app is None:
                    continue
                for node in pyatspi.findAllDescendants(
                        app, lambda n: n.getRole() == pyatspi.ROLE_LABEL and "am Zug" in n.name):
                    if node.getState().contains(pyatspi.STATE_SHOWING):
                        return node.name
            return None
        shown = wait_for("label of the host's turn", label)
        check(shown == name + " am Zug", "the host's turn is named %r" % shown)
    finally:
        host.stdin.write("quit\n")
        host.stdin.flush()
        host.wait(WAIT)
        # The program ends on SIGTERM as on "Beenden"; strace then ends with it.
        with open("/proc/%d/task/%d/children" % (joiner.pid, joiner.pid)) as children:
            for child in children.read().split():
                os.kill(int(child), signal.SIGTERM)
        if joiner.wait(WAIT) != 0:
            fail("the program ended with %d" % joiner.returncode)
    with open(trace, encoding="utf-8", errors="replace") as log:
        opened = [line for line in log if picture in line]
    check(not opened, "no file call names %s: %s" % (picture, opened[:1]))
print("PASS")
