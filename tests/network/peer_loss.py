# Two real peers (netpeer) over a real socket: how often each wakes while an offer waits and
# while the other player thinks, and that a peer killed (kill -9) or stopped (SIGSTOP) in the
# middle of a game is reported as lost within 15 s, after which the host takes a new game. A busy
# machine stretches every step: the designed 15 s is checked with twice its margin, other waits
# have deadlines far beyond what a step needs, and how fast a move travels is for
# tools/netlatency.py to say.
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from peers import Program, check, wakeups_per_second  # noqa: E402

netpeer = sys.argv[1]
CODE = "577215"
LOST_WITHIN_S = 15
LOST_CHECK_S = 2 * LOST_WITHIN_S
WAIT_S = 60
MAX_WAKEUPS = 2.0
running = []


def start(args, name):
    program = Program([netpeer] + args, name)
    running.append(program)
    return program


def game(host, port, name):
    """A joiner in a game with the host, the host's first move made."""
    mark = len(host.lines)
    joiner = start(["join", f"[::1]:{port}", "--code", CODE, "--name", name], name)
    joiner.expect(r"^started peer=Anna begins=peer", WAIT_S)
    host.expect(rf"^started peer={name} begins=me", WAIT_S, mark)
    host.send("move 1 2")
    joiner.expect(r"^move 1 2$", WAIT_S)
    return joiner, len(host.lines)


try:
    host = start(["host", "--port", "0", "--code", CODE, "--name", "Anna", "--repeat"], "host")
    port = int(host.expect(r"^waiting port=(\d+)", WAIT_S).group(1))

    rate = wakeups_per_second(host.pid, 5)
    check(rate <= MAX_WAKEUPS, f"an offer that waits wakes {rate:.1f} times a second")

    joiner, mark = game(host, port, "Bert")
    # Bert to move; nobody moves: both wait, with only the heartbeats.
    host_rate = wakeups_per_second(host.pid, 9)
    joiner_rate = wakeups_per_second(joiner.pid, 9)
    check(host_rate <= MAX_WAKEUPS and joiner_rate <= MAX_WAKEUPS,
          f"while the other thinks, the host wakes {host_rate:.1f} and the joiner "
          f"{joiner_rate:.1f} times a second")

    # 18 s without a move is longer than the silence limit: the heartbeats kept the game.
    check(host.wait_for(r"^(lost|peerended|failed)", 0, mark) is None
          and joiner.wait_for(r"^(lost|peerended|failed)", 0) is None,
          "a game in which nobody moves for 18 s stays on")

    # Killed: the system closes its socket, the host hears at once.
    os.kill(joiner.pid, signal.SIGKILL)
    began = time.monotonic()
    host.expect(r"^lost$", LOST_CHECK_S + 5, mark)
    elapsed = time.monotonic() - began
    check(elapsed <= LOST_CHECK_S, f"a peer killed with kill -9 is lost after {elapsed:.1f} s")

    # Stopped: the connection stays, but no heartbeat comes any more.
    host.expect(r"^waiting port=", WAIT_S, mark)
    joiner, mark = game(host, port, "Carl")
    os.kill(joiner.pid, signal.SIGSTOP)
    began = time.monotonic()
    host.expect(r"^lost$", LOST_CHECK_S + 5, mark)
    elapsed = time.monotonic() - began
    check(elapsed <= LOST_CHECK_S, f"a peer stopped with SIGSTOP is lost after {elapsed:.1f} s")
    # Woken again, the stopped one learns that the game is gone.
    joiner_mark = len(joiner.lines)
    os.kill(joiner.pid, signal.SIGCONT)
    joiner.expect(r"^(lost|peerended)$", LOST_CHECK_S + 5, joiner_mark)
    print("ok: the stopped peer, continued, reports the game gone")

    # The other way round: the host stopped, the joiner notices.
    host.expect(r"^waiting port=", WAIT_S, mark)
    joiner, mark = game(host, port, "Dora")
    os.kill(host.pid, signal.SIGSTOP)
    began = time.monotonic()
    joiner.expect(r"^lost$", LOST_CHECK_S + 5)
    elapsed = time.monotonic() - began
    os.kill(host.pid, signal.SIGCONT)
    check(elapsed <= LOST_CHECK_S, f"a host stopped with SIGSTOP is lost after {elapsed:.1f} s")

    # And the host still takes a game and plays.
    host.expect(r"^(lost|peerended)$", LOST_CHECK_S + 5, mark)
    host.expect(r"^waiting port=", WAIT_S, mark)
    joiner, mark = game(host, port, "Emil")
    joiner.send("move 2 5")
    host.expect(r"^move 2 5$", WAIT_S, mark)
    print("ok: after all that the host plays a new game")
    for program in running:
        check(not program.errors, f"{program.name} printed nothing on stderr")
finally:
    for program in running:
        try:
            os.kill(program.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
        program.stop()
print("peer loss test passed")
