# Attacks a hosting program over raw sockets the way a hostile peer on the network could, and
# checks after each attack that the host is alive, answers a hello, stays under 100 MiB, and that
# a proper join still plays a move. How fast it answers is printed, not judged: a busy machine
# stretches it; every wait has a deadline far beyond what it needs.
#
#   hostile_peer.py [--restart-after-game] [--host-waits] -- HOST-COMMAND...
#
# {port} and {code} in the host command are replaced by a free port and the code. The host must
# offer a game on that port with that code, and make its own moves. A host that offers again by
# itself after a game (netpeer --repeat) is attacked as one process throughout; with
# --restart-after-game, a host that ends its offer with the game (as the real program does) is
# checked alive and then started again. With --host-waits the host's moves come from a player at
# its screen, who never moves here: the host must let the joiner begin (--second), and a move is
# checked by the host keeping the connection open past its pause instead of by its answer.
import base64
import json
import os
import random
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import free_port, Program, check, fail, rss_mib  # noqa: E402
from netcrypto import Cpace, SealedLines, draw_nonce  # noqa: E402

args = sys.argv[1:]
restart = "--restart-after-game" in args
host_waits = "--host-waits" in args
HOST_PAUSE = 1.1  # how long the host shows the joiner's move before it is taken
command = args[args.index("--") + 1:]
CODE = "271828"
MAX_RSS_MIB = 100
TIMEOUT = 30
HANDSHAKE_LIMIT = 10  # the designed limit for an unfinished opening


PORT = free_port()
host_command = [part.replace("{port}", str(PORT)).replace("{code}", CODE) for part in command]
host = None
figures = []


def start_host():
    global host
    host = Program(host_command, "host", stdin=True)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", PORT), timeout=1).close()
            return
        except OSError:
            time.sleep(0.05)
    fail("the host did not open its port within 60 s")


class Peer:
    """One raw connection that speaks the game's lines, or anything else."""

    def __init__(self, timeout=TIMEOUT, source="127.0.0.1"):
        # The host holds two openings at most from one address; loopback has many.
        self.sock = socket.create_connection(("127.0.0.1", PORT), timeout=timeout, source_address=(source, 0))
        self.buffer = b""
        self.sender = self.receiver = None  # the sealed lines, once the exchange is through

    def send(self, **message):
        line = json.dumps(message, separators=(",", ":")).encode()
        self.raw((self.sender.seal(line) if self.sender else line) + b"\n")

    def hello(self):
        self.send(type="hello", version=2, nonce=base64.b64encode(draw_nonce()).decode())

    def raw(self, data):
        try:
            self.sock.sendall(data)
            return True
        except OSError:
            return False  # the host closed while we were still writing: that is allowed

    def receive(self, timeout=TIMEOUT):
        """The next message as a dict, or None when the connection closed or nothing came."""
        self.sock.settimeout(timeout)
        while b"\n" not in self.buffer:
            try:
                chunk = self.sock.recv(65536)
            except (socket.timeout, OSError):
                return None
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        if self.receiver:
            line = self.receiver.open(line)
            if line is None:
                fail("a sealed line from the host did not open")
        return json.loads(line)

    def receive_not_heartbeat(self, timeout=TIMEOUT):
        while True:
            message = self.receive(timeout)
            if message is None or message.get("type") != "heartbeat":
                return message

    def closed_by_host(self, timeout=TIMEOUT):
        self.sock.settimeout(timeout)
        try:
            while True:
                chunk = self.sock.recv(65536)
                if not chunk:
                    return True
        except ConnectionResetError:
            return True
        except (socket.timeout, OSError):
            return False

    def close(self):
        self.sock.close()

    def join(self, code=CODE, name="Hostile"):
        """The opening as a joiner; True with self.my_turn set when the host accepted the code."""
        nonce = draw_nonce()
        self.send(type="hello", version=2, nonce=base64.b64encode(nonce).decode())
        hello = self.receive()
        # Busy, or closed unanswered: the host was still ending its last game or offer.
        if hello is None or hello == {"type": "busy"}:
            return "busy"
        if not hello or hello.get("type") != "hello":
            fail(f"the host did not answer hello: {hello}")
        share = self.receive()
        if not share or share.get("type") != "share":
            fail(f"the host sent no element after its hello: {share}")
        cpace = Cpace("joiner", code, base64.b64decode(hello["nonce"]), nonce)
        if not cpace.finish(base64.b64decode(share["element"])):
            fail("the host's element is not valid")
        self.send(type="share", element=base64.b64encode(cpace.element).decode())
        self.send(type="proof", mac=base64.b64encode(cpace.own_proof()).decode())
        proof = self.receive()
        if proof and proof.get("type") == "end":
            return False
        if not proof or not cpace.check_peer_proof(base64.b64decode(proof.get("mac", ""))):
            fail(f"the host's proof is wrong: {proof}")
        self.sender, self.receiver = SealedLines(cpace.send_key()), SealedLines(cpace.receive_key())
        name_message = self.receive()
        begin = self.receive()
        if not name_message or name_message.get("type") != "name" or not begin:
            fail(f"no name and begin after the proof: {name_message} {begin}")
        self.send(type="name", name=name)
        self.my_turn = begin["youBegin"]
        return True


def join(code=CODE):
    """A peer that went through the opening; a host may still be closing its last game."""
    deadline = time.monotonic() + 60
    while True:
        try:
            peer = Peer()
            result = peer.join(code)
            if result != "busy":
                return peer, result
            peer.close()
        except OSError:
            pass  # not offered again yet, or the old offer's port closing under the connect
        if time.monotonic() > deadline:
            fail("the host does not take a join")
        time.sleep(0.1)


def answers_within():
    """Seconds from connecting to the host's hello; the host may take a moment to offer again."""
    deadline = time.monotonic() + 60
    while True:
        try:
            began = time.monotonic()
            peer = Peer()
            peer.hello()
            answer = peer.receive(timeout=10)
            elapsed = time.monotonic() - began
            if answer == {"type": "busy"}:
                began = None
            peer.close()
            if answer and answer.get("type") == "hello" and began is not None:
                return elapsed
        except OSError:
            pass
        if time.monotonic() > deadline:
            fail("the host no longer answers a hello")
        time.sleep(0.1)


def host_is_well(case, game_ended=False):
    check(host.alive(), f"{case}: the host is alive")
    rss = rss_mib(host.pid)
    check(rss <= MAX_RSS_MIB, f"{case}: the host uses {rss:.1f} MiB")
    if game_ended and restart:
        host.stop()
        start_host()
    elapsed = answers_within()
    print(f"ok: {case}: the host answers a hello, after {elapsed * 1000:.0f} ms")
    figures.append((case, rss, elapsed))


def wait_for_host_move(peer):
    move = peer.receive_not_heartbeat()
    if not move or move.get("type") != "move":
        fail(f"expected the host's move, got {move}")
    return move


def play_a_move(case):
    peer, joined = join()
    check(joined, f"{case}: a proper join is accepted")
    if not peer.my_turn:
        wait_for_host_move(peer)
    peer.send(type="move", row=1, count=1)
    if host_waits:
        check(not peer.closed_by_host(timeout=HOST_PAUSE + 0.5),
              f"{case}: a move is played and the host keeps the game open past its pause")
    else:
        answer = peer.receive_not_heartbeat()
        check(answer is not None and answer.get("type") == "move",
              f"{case}: a move is played and the host answers with its own ({answer})")
    peer.send(type="end", reason="quit")
    peer.close()
    if restart:
        host_is_well(case + ", after the game", game_ended=True)


def expect_end(peer, reason, case):
    message = peer.receive_not_heartbeat()
    check(message == {"type": "end", "reason": reason} and peer.closed_by_host(),
          f"{case}: the host answers end/{reason} and closes ({message})")


start_host()
try:
    host_is_well("at start")

    # Wrong codes: four leave the offer open, the fifth ends it.
    for attempt in range(1, 5):
        peer, joined = join(code="000000")
        check(not joined, f"wrong code {attempt} is refused")
        peer.close()
    host_is_well("four wrong codes")
    play_a_move("four wrong codes")
    for attempt in range(1, 6):
        peer, joined = join(code=f"00000{attempt}")
        refused = not joined
        peer.close()
        if not refused:
            fail(f"wrong code {attempt} was accepted")
    # The answer to the fifth comes just before the port closes; then, until netpeer --repeat
    # offers again a second later, nothing listens.
    def port_closed():
        try:
            socket.create_connection(("127.0.0.1", PORT), timeout=1).close()
            return False
        except OSError:
            return True
    deadline = time.monotonic() + 60
    closed = port_closed()
    while not closed and time.monotonic() < deadline:
        time.sleep(0.01)
        closed = port_closed()
    check(closed, "five wrong codes end the offer: the port is closed")
    host_is_well("five wrong codes", game_ended=True)

    # A second peer while a game is played gets a short "busy" and is closed.
    first, joined = join()
    check(joined, "the first peer joins")
    second = Peer()
    busy = second.receive()
    check(busy == {"type": "busy"} and second.closed_by_host(), "a second peer is told busy and closed")
    first.send(type="end", reason="quit")
    first.close()
    host_is_well("second peer", game_ended=True)

    # Random bytes, and one line of 10 MiB: the connection goes, the host stays small.
    for case, data in [("1 MiB of random bytes", random.Random(17).randbytes(1 << 20)),
                       ("a 10 MiB line", b"{" + b"x" * (10 << 20))]:
        peer = Peer()
        writer = threading.Thread(target=peer.raw, args=(data,), daemon=True)
        writer.start()
        check(peer.closed_by_host(), f"{case}: the host closes the connection")
        writer.join(10)
        peer.close()
        host_is_well(case)

    # An opening left unfinished is closed after 10 s, with or without a hello: not before the
    # limit, counted from before the connection, and within twice the limit. Each comes from an
    # address of its own: the last check's connection may still hold an opening from 127.0.0.1
    # until the host has seen it close.
    began = time.monotonic()
    quiet = Peer(timeout=3 * HANDSHAKE_LIMIT, source="127.0.0.2")
    halfway = Peer(timeout=3 * HANDSHAKE_LIMIT, source="127.0.0.3")
    halfway.hello()
    check(halfway.receive()["type"] == "hello", "the host answers the hello")
    closed = quiet.closed_by_host(timeout=3 * HANDSHAKE_LIMIT) and halfway.closed_by_host()
    elapsed = time.monotonic() - began
    check(closed and HANDSHAKE_LIMIT - 0.05 <= elapsed <= 2 * HANDSHAKE_LIMIT,
          f"an unfinished opening is closed after {elapsed:.1f} s")
    host_is_well("a handshake left open")

    # Moves the game must refuse, and a message of no known type, during a game.
    peer, joined = join()
    check(joined, "joined for an out-of-turn move")
    if peer.my_turn:
        peer.send(type="move", row=1, count=1)
    peer.send(type="move", row=2, count=1)  # the host's turn now, whoever began
    expect_end(peer, "refused", "an out-of-turn move")
    host_is_well("an out-of-turn move", game_ended=True)

    peer, joined = join()
    check(joined, "joined for an illegal move")
    if not peer.my_turn:
        wait_for_host_move(peer)
    peer.send(type="move", row=4, count=2)  # the last row holds one element at most
    expect_end(peer, "refused", "an illegal move")
    host_is_well("an illegal move", game_ended=True)

    peer, joined = join()
    check(joined, "joined for an unknown message")
    peer.send(type="openUrl", url="file:///etc/passwd")
    expect_end(peer, "error", "a message of an unknown type")
    host_is_well("a message of an unknown type", game_ended=True)

    # An older program's hello is answered with this one's, which it reports as another version.
    peer = Peer()
    peer.send(type="hello", version=1, nonce=base64.b64encode(draw_nonce()).decode())
    answer = peer.receive()
    check(answer is not None and answer.get("type") == "hello" and answer.get("version") == 2
          and peer.closed_by_host(), f"a hello of version 1 gets this version's hello and a close ({answer})")
    peer.close()
    host_is_well("an older program's hello")

    # Elements that would make the key the same for every code: the opening goes, uncounted.
    for case, element in [("the identity element", bytes(32)), ("no element at all", b"\xff" * 32)]:
        peer = Peer()
        peer.hello()
        hello, share = peer.receive(), peer.receive()
        check(hello and hello.get("type") == "hello" and share and share.get("type") == "share",
              f"{case}: the host sends its hello and element")
        peer.send(type="share", element=base64.b64encode(element).decode())
        peer.send(type="proof", mac=base64.b64encode(bytes(32)).decode())
        check(peer.receive() is None and peer.closed_by_host(), f"{case}: the host closes without an answer")
        peer.close()
        host_is_well(case)

    # Sealed lines changed, replayed or sent in the clear during a game: end/tampered.
    for case in ["a changed sealed line", "a replayed sealed line", "a move in the clear"]:
        peer, joined = join()
        check(joined, f"joined for {case}")
        if case == "a changed sealed line":
            line = bytearray(peer.sender.seal(b'{"type":"heartbeat"}'))
            line[5] = ord("A") if line[5] != ord("A") else ord("B")
            peer.raw(bytes(line) + b"\n")
        elif case == "a replayed sealed line":
            line = peer.sender.seal(b'{"type":"heartbeat"}')
            peer.raw(line + b"\n" + line + b"\n")
        else:
            peer.raw(b'{"type":"move","row":1,"count":1}\n')
        expect_end(peer, "tampered", case)
        host_is_well(case, game_ended=True)

    # Eight idle openings from one address hold two places: a joiner from another still plays.
    idle = [Peer(timeout=3 * HANDSHAKE_LIMIT, source="127.0.0.9") for _ in range(8)]
    turned_away = sum(1 for peer in idle[2:] if peer.receive() == {"type": "busy"} and peer.closed_by_host())
    check(turned_away == 6, f"of eight idle openings from one address, {turned_away} of the last six are told busy")
    play_a_move("eight idle openings from one address")
    for peer in idle:
        peer.close()
    host_is_well("eight idle openings from one address")

    # Fifty connections at once, each doing something else, two from each of 25 addresses.
    peers = []
    rng = random.Random(50)
    for i in range(50):
        try:
            peers.append(Peer(source=f"127.0.1.{i // 2 + 1}"))
        except OSError as error:
            fail(f"connection {i} of 50 failed: {error}")
    for i, peer in enumerate(peers):
        if i % 3 == 0:
            peer.hello()
        elif i % 3 == 1:
            peer.raw(rng.randbytes(rng.randrange(1, 3000)))
    time.sleep(0.5)
    rss_during = rss_mib(host.pid)
    for peer in peers:
        peer.close()
    check(rss_during <= MAX_RSS_MIB, f"50 connections at once: {rss_during:.1f} MiB while they are open")
    host_is_well("50 connections at once")

    play_a_move("at the end")
    check(not host.errors, "the host printed nothing on stderr: " + " | ".join(host.errors[-5:]))
finally:
    host.stop()

print("figures (case, VmRSS MiB, answer s):")
for case, rss, elapsed in figures:
    print(f"  {case}: {rss:.1f} MiB, {elapsed * 1000:.0f} ms")
print("hostile peer test passed")
