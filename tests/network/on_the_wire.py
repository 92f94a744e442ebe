# Two netpeer programs play through a TCP proxy of this script's own, which records every byte:
# neither name, no field of a move and not the code can be read in the recording, and a byte
# changed in the middle of a game ends it on both sides as a changed connection, with no move
# taken from the changed line.
#
#   on_the_wire.py NETPEER [PILKAR]
#
# With PILKAR (on a display of its own), the real program offers the game and netpeer joins it:
# the program's answers are sealed too, and it answers a changed line as a changed connection.
import os
import re
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import free_port, Program, check, fail  # noqa: E402

netpeer = sys.argv[1]
program = sys.argv[2] if len(sys.argv) > 2 else None
CODE = "864209"
WAIT = 60


class Proxy:
    """Relays one connection to the host and records both directions. Armed, it changes one byte
    in the middle of the next whole line from the host (or from the joiner) on its way."""

    def __init__(self, host_port, change_from_host=True):
        self.change_from_host = change_from_host
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        self.host_port = host_port
        self.recorded = bytearray()
        self.lock = threading.Lock()
        self.armed = threading.Event()
        self.changed = threading.Event()
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        joiner, _ = self.listener.accept()
        host = socket.create_connection(("127.0.0.1", self.host_port))
        threading.Thread(target=self._relay, args=(joiner, host, False), daemon=True).start()
        self._relay(host, joiner, True)

    def _relay(self, source, target, from_host):
        pending = b""
        while True:
            try:
                chunk = source.recv(65536)
            except OSError:
                chunk = b""
            if not chunk:
                try:
                    target.shutdown(socket.SHUT_WR)
                except OSError:
                    pass
                return
            pending += chunk
            end = pending.rfind(b"\n")
            if end < 0:
                continue
            lines, pending = bytearray(pending[:end + 1]), pending[end + 1:]
            if from_host == self.change_from_host and self.armed.is_set() and not self.changed.is_set():
                middle = lines.index(b"\n") // 2
                lines[middle] = ord("A") if lines[middle] != ord("A") else ord("B")
                self.changed.set()
            with self.lock:
                self.recorded += lines
            try:
                target.sendall(lines)
            except OSError:
                return


def start(think):
    port = free_port()
    host = Program([netpeer, "host", "--port", str(port), "--code", CODE, "--name", "Anna Secretname",
                    "--auto", "--think", str(think), "--rematch", "no"], "host")
    host.expect(r"^waiting port=", WAIT)
    proxy = Proxy(port)
    joiner = Program([netpeer, "join", f"127.0.0.1:{proxy.port}", "--code", CODE, "--name",
                      "Bert Hiddenname", "--auto", "--think", str(think), "--rematch", "no"], "joiner")
    host.expect(r"^started peer=Bert Hiddenname", WAIT)
    joiner.expect(r"^started peer=Anna Secretname", WAIT)
    return host, joiner, proxy


def moves(program, kind):
    return [line.split(" ", 1)[1] for line in program.lines if line.startswith(kind + " ")]


# A whole game: the boards agree, and nothing of it can be read on the wire.
host, joiner, proxy = start(think=20)
try:
    host.expect(r"^gameover (won|lost)", WAIT)
    joiner.expect(r"^gameover (won|lost)", WAIT)
    check(moves(host, "sent") == moves(joiner, "move") and moves(joiner, "sent") == moves(host, "move"),
          f"each side took the other's moves as sent: {moves(host, 'sent')} / {moves(joiner, 'sent')}")
    check(host.wait_for(r"^gameover (won|lost)", 0).group(1) != joiner.wait_for(r"^gameover (won|lost)", 0).group(1),
          "one side won, the other lost")
    with proxy.lock:
        wire = bytes(proxy.recorded)
    check(len(wire) > 500, f"the proxy recorded the game: {len(wire)} bytes")
    # Quoted field names cannot occur in base64; the names are too long to occur by chance.
    for text in [b"Anna", b"Secretname", b"Bert", b"Hiddenname", b'"move"', b'"row"', b'"count"',
                 b'"name"', b'"begin"', CODE.encode()]:
        check(text not in wire, f"{text.decode()} is not on the wire")
finally:
    host.stop()
    joiner.stop()

# A byte changed in a line from the host once the game is under way: both sides end it.
host, joiner, proxy = start(think=400)
try:
    joiner.expect(r"^move \d \d", WAIT)
    proxy.armed.set()
    host.expect(r"^failed Tampered", WAIT)
    joiner.expect(r"^failed Tampered", WAIT)
    check(proxy.changed.is_set(), "the proxy changed a byte")
    # Every move the joiner took is one the host sent before the changed line; none came after.
    taken, sent = moves(joiner, "move"), moves(host, "sent")
    check(taken == sent[:len(taken)] and len(sent) - len(taken) <= 1,
          f"the joiner took only what the host sent before the change: {taken} of {sent}")
    check(moves(host, "move") == moves(joiner, "sent"), "the host took every move the joiner sent")
    check(not any(re.match(r"^(move|sent) ", line) for line in
                  joiner.lines[next(i for i, l in enumerate(joiner.lines) if l.startswith("failed")):]),
          "the joiner takes and sends no move after the failure")
finally:
    host.stop()
    joiner.stop()

if program:
    # The program offers, its player never moves; netpeer begins. The heartbeat netpeer sends
    # while it waits is the line changed on the way.
    port = free_port()
    host = Program([program, "--host", "--second", "--port", str(port), "--code", CODE], "program")
    deadline = time.monotonic() + WAIT
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            if time.monotonic() > deadline:
                fail("the program did not open its port %d; it said: %s" %
                     (port, " | ".join(host.lines + host.errors)))
            time.sleep(0.1)
    proxy = Proxy(port, change_from_host=False)
    joiner = Program([netpeer, "join", f"127.0.0.1:{proxy.port}", "--code", CODE, "--name",
                      "Bert Hiddenname", "--auto", "--think", "100"], "joiner")
    try:
        joiner.expect(r"^started peer=.* begins=me", WAIT)
        joiner.expect(r"^sent \d \d", WAIT)
        proxy.armed.set()
        joiner.expect(r"^failed Tampered", WAIT)
        check(proxy.changed.is_set(), "the proxy changed a line from netpeer to the program")
        check(host.alive(), "the program is still running")
        with proxy.lock:
            wire = bytes(proxy.recorded)
        for text in [b"Bert", b"Hiddenname", b'"move"', b'"row"', b'"count"', b'"name"', CODE.encode()]:
            check(text not in wire, f"with the program: {text.decode()} is not on the wire")
    finally:
        host.stop()
        joiner.stop()

print("on the wire test passed")
