# Helpers the network test scripts share: a started program whose output lines are collected,
# waiting for a line or anything else with a deadline, the memory and wake-ups of a process from /proc,
# and a free port to give a program.
import os
import random
import re
import socket
import subprocess
import sys
import threading
import time


def free_port():
    """A port free on both loopback addresses for a program to listen on, below the range the
    system draws the local ports of connections from (32768 and up on Linux): a port from that
    range, free when looked at, can be taken by any connection on the busy machine before the
    program listens on it."""
    for _ in range(1000):
        port = random.randint(20000, 32000)
        try:
            with socket.socket(socket.AF_INET6, socket.SOCK_STREAM) as probe:
                probe.bind(("::", port))
            return port
        except OSError:
            continue
    raise RuntimeError("no free port between 20000 and 32000")


class Program:
    """A started program; its stdout lines are collected as they come, stderr is kept apart."""

    def __init__(self, args, name, env=None, stdin=True):
        self.name = name
        self.lines = []
        self.errors = []
        self._seen = threading.Condition()
        self.process = subprocess.Popen(
            args, stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True, bufsize=1)
        threading.Thread(target=self._read, args=(self.process.stdout, self.lines), daemon=True).start()
        threading.Thread(target=self._read, args=(self.process.stderr, self.errors), daemon=True).start()

    def _read(self, stream, into):
        for line in stream:
            with self._seen:
                into.append(line.rstrip("\n"))
                self._seen.notify_all()
        with self._seen:
            self._seen.notify_all()

    @property
    def pid(self):
        return self.process.pid

    def wait_for(self, pattern, timeout, start=0):
        """The first match of pattern in the lines from index start on, or None after timeout."""
        deadline = time.monotonic() + timeout
        regex = re.compile(pattern)
        with self._seen:
            while True:
                for line in self.lines[start:]:
                    match = regex.search(line)
                    if match:
                        return match
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._seen.wait(left)

    def expect(self, pattern, timeout, start=0):
        match = self.wait_for(pattern, timeout, start)
        if not match:
            fail(f"{self.name}: no line matching {pattern!r} within {timeout} s; it printed:\n  "
                 + "\n  ".join(self.lines[-20:]) + "\n  stderr: " + " | ".join(self.errors[-10:]))
        return match

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, timeout=60.0, interval=0.1, fail=fail):
    """What `find` returns once it is something, asked every `interval` seconds until the
    deadline; then `fail` (this module's, or the script's own) says what never came."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # a program may be busy between two calls
            found = None
        if found:
            return found
        time.sleep(interval)
    fail("no %s within %.0f s" % (what, timeout))


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def context_switches(pid):
    """Every thread's switches together: each wake-up of the process costs at least one."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def wakeups_per_second(pid, seconds):
    before = context_switches(pid)
    time.sleep(seconds)
    return (context_switches(pid) - before) / seconds
