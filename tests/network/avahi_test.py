# Announcing and finding games through a real Avahi daemon: run inside on-private-avahi.sh with
# the netpeer program as argument. The daemon is started and stopped here.
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import Program, check, fail, wakeups_per_second  # noqa: E402

netpeer = sys.argv[1]
conf = os.environ["PILKAR_AVAHI_CONF"]
host_name = os.environ["PILKAR_AVAHI_HOST"]
env = dict(os.environ)
running = []
# Every wait has a deadline far beyond what a busy machine needs; only a failing run waits so long.
WAIT_S = 60


def start(args, name, environment=env):
    program = Program([netpeer] + args, name, env=environment)
    running.append(program)
    return program


def daemon_state():
    result = subprocess.run(
        ["dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.Avahi", "/",
         "org.freedesktop.Avahi.Server.GetState"], capture_output=True, text=True, env=env)
    match = re.search(r"int32 (\d+)", result.stdout)
    return int(match.group(1)) if match else None


def start_daemon():
    daemon = subprocess.Popen(["avahi-daemon", "--no-drop-root", "--no-chroot", "--no-rlimits",
                               "-f", conf], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True, env=env)
    deadline = time.monotonic() + WAIT_S
    while time.monotonic() < deadline:
        if daemon.poll() is not None:
            fail("avahi-daemon ended at start: " + daemon.stderr.read())
        if daemon_state() == 2:  # running, host name established
            return daemon
        time.sleep(0.1)
    daemon.kill()
    fail("avahi-daemon did not come up within %d s" % WAIT_S)


def stop_daemon(daemon):
    daemon.terminate()
    daemon.wait(10)


def unescape(text):
    # avahi-browse -p writes bytes outside letters and digits as \DDD (decimal).
    return re.sub(r"\\(\d{3})", lambda m: chr(int(m.group(1))), text)


def avahi_browse():
    """The resolved _pilkar._tcp services as avahi-browse sees them: {name: (host, address, port, txt)}."""
    result = subprocess.run(["avahi-browse", "-rpt", "_pilkar._tcp"], capture_output=True,
                            text=True, env=env, timeout=20)
    found = {}
    for line in result.stdout.splitlines():
        fields = line.split(";")
        if fields[0] == "=" and len(fields) >= 10:
            found[unescape(fields[3])] = (fields[6], fields[7], int(fields[8]), fields[9])
    return found


def game_line(name, port):
    return rf"^game name={re.escape(name)} host=(\S+) address=(\S+) port={port} "


def host(name, code):
    program = start(["host", "--port", "0", "--code", code, "--name", name, "--announce"], name)
    port = int(program.expect(r"^waiting port=(\d+)", WAIT_S).group(1))
    program.expect(r"^announce working " + re.escape(name), WAIT_S)
    return program, port


try:
    # Before any daemon runs: games cannot be found, said at once, and both ways still work by
    # address. Nothing is printed on stderr.
    for label, environment in [
            ("a bus without the daemon", env),
            ("no system bus at all", dict(env, DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent/bus"))]:
        began = time.monotonic()
        browser = start(["browse"], "browser", environment)
        browser.expect(r"^browse notavailable", WAIT_S)
        offer = start(["host", "--port", "0", "--code", "111111", "--announce"], "host", environment)
        offer.expect(r"^waiting port=\d+", WAIT_S)
        offer.expect(r"^announce notavailable", WAIT_S)
        elapsed = time.monotonic() - began
        time.sleep(0.5)
        check(browser.alive() and offer.alive() and not browser.errors and not offer.errors,
              f"{label}: 'not available' within {elapsed:.2f} s, no message on stderr")
        browser.stop()
        offer.stop()

    daemon = start_daemon()
    browser = start(["browse"], "browser")
    browser.expect(r"^browse working", WAIT_S)

    # An offer is found with its name and port, by this program and by Avahi's own tool.
    anna, anna_port = host("Anna Berg", "271828")
    began = time.monotonic()
    match = browser.expect(game_line("Anna Berg", anna_port), WAIT_S)
    check(match.group(1) == host_name + ".local" and match.group(2) == "127.0.0.1",
          f"the browser lists Anna Berg on {match.group(1)}, {match.group(2)}:{anna_port} "
          f"after {time.monotonic() - began:.2f} s")
    # Announced and found, nothing polls: the offer and the open list wait quietly.
    anna_rate = wakeups_per_second(anna.pid, 4)
    browser_rate = wakeups_per_second(browser.pid, 4)
    check(anna_rate <= 2 and browser_rate <= 2,
          f"an announced offer wakes {anna_rate:.2f} and the browser {browser_rate:.2f} times a second")
    seen = avahi_browse()
    check(seen.get("Anna Berg", (None, None, None))[2] == anna_port and '"v=2"' in seen["Anna Berg"][3],
          f"avahi-browse -rpt sees Anna Berg on port {anna_port} with v=2 (the protocol version): {seen}")

    # The game begins: the announcement is withdrawn.
    mark = len(browser.lines)
    joiner = start(["join", f"127.0.0.1:{anna_port}", "--code", "271828", "--name", "Bert"], "joiner")
    joiner.expect(r"^started peer=Anna Berg", WAIT_S)
    anna.expect(r"^started peer=Bert", WAIT_S)
    began = time.monotonic()
    browser.expect(r"^games 0$", WAIT_S, mark)
    check("Anna Berg" not in avahi_browse(),
          f"gone when the game began (browser after {time.monotonic() - began:.2f} s, avahi-browse too)")

    # An offer cancelled: withdrawn.
    carl, carl_port = host("Carl", "161803")
    browser.expect(game_line("Carl", carl_port), WAIT_S)
    mark = len(browser.lines)
    carl.send("end")
    browser.expect(r"^games 0$", WAIT_S, mark)
    check("Carl" not in avahi_browse(), "gone when the offer was cancelled")

    # A program that ends without a word (killed): the daemon drops what it announced.
    dora, dora_port = host("Dora", "141421")
    browser.expect(game_line("Dora", dora_port), WAIT_S)
    mark = len(browser.lines)
    dora.process.kill()
    browser.expect(r"^games 0$", WAIT_S, mark)
    check("Dora" not in avahi_browse(), "gone when the offering program was killed")

    # Two offers under one name: the second takes the daemon's alternative, both are listed.
    emil, emil_port = host("Emil", "173205")
    emil2 = start(["host", "--port", "0", "--code", "223606", "--name", "Emil", "--announce"], "Emil 2")
    emil2_port = int(emil2.expect(r"^waiting port=(\d+)", WAIT_S).group(1))
    emil2.expect(r"^announce working Emil #2", WAIT_S)
    browser.expect(game_line("Emil", emil_port), WAIT_S)
    browser.expect(game_line("Emil #2", emil2_port), WAIT_S)
    check(set(avahi_browse()) >= {"Emil", "Emil #2"}, "a taken name gets the alternative 'Emil #2'")

    # A list opened while games are already offered shows them all, each time.
    for attempt in range(5):
        late = start(["browse"], f"late browser {attempt}")
        late.expect(game_line("Emil", emil_port), WAIT_S)
        late.expect(game_line("Emil #2", emil2_port), WAIT_S)
        late.stop()
    check(True, "a browser opened later lists both games already offered (5 times)")

    # The daemon goes and comes back: the browser says so, and the offer is announced again.
    mark = len(browser.lines)
    stop_daemon(daemon)
    browser.expect(r"^browse notavailable", WAIT_S, mark)
    emil.expect(r"^announce notavailable", WAIT_S)
    daemon = start_daemon()
    browser.expect(r"^browse working", WAIT_S, mark)
    browser.expect(game_line("Emil", emil_port), WAIT_S, mark)
    check(emil.alive() and browser.alive(), "after a restart of the daemon Emil is found again")
    for program in running:
        check(not program.errors, f"{program.name} printed nothing on stderr")
    stop_daemon(daemon)
finally:
    for program in running:
        program.stop()
print("avahi test passed")
