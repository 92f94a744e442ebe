#!/usr/bin/env bash
# A desktop session with a screen reader that makes no sound: Xvfb, openbox, a session bus, the
# accessibility bus and Debian's Orca writing everything it would say to a log; then the command,
# with ORCA_LOG naming that log and the session's DISPLAY and bus in its environment.
# Usage: orca-session.sh COMMAND [ARG...]
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher
source "$here/../support/scriptbasics.sh"
NeedTools Xvfb xprop openbox dbus-daemon xdotool /usr/bin/orca "$launcher"

work=$(mktemp -d)
pids=()
cleanup() {
    # The newest first: Orca before the bus it talks on, the bus before the display.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    if [ -n "${ORCA_KEEP_LOG:-}" ]; then cp "$work/orca.log" "$ORCA_KEEP_LOG" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

source "$here/../support/xdisplay.sh"
StartXvfb "$work" 1024x768x24
disown

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/run/bus
dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >/dev/null 2>&1 &
pids+=($!); disown
# Each part is waited for by what shows it is up, for as long as a busy machine may need.
for _ in $(seq 600); do
    [ -S "$work/run/bus" ] && break
    sleep 0.1
done
[ -S "$work/run/bus" ] || { echo "FAIL: the session bus did not start"; exit 1; }

StartWindowManager "$work" openbox
disown

"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!); disown
a11y_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 600); do a11y_bus && break; sleep 0.1; done
a11y_bus || { echo "FAIL: the accessibility bus did not start"; exit 1; }

# Orca keeps its settings and caches in the home it is given, and the profile the harness makes
# in a temporary folder inside the session's own, which goes with it; the command gets a fresh
# home too.
mkdir -p "$work/orca-home" "$work/orca-tmp"
HOME=$work/orca-home XDG_CONFIG_HOME=$work/orca-home/.config XDG_DATA_HOME=$work/orca-home/.local \
    TMPDIR=$work/orca-tmp /usr/bin/python3 "$here/orca/orca-headless.py" "$work/orca.log" >"$work/orca.out" 2>&1 &
pids+=($!); disown
# Orca is ready for a new application once it has said so and has seen its own on the bus.
orca_ready() {
    grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$work/orca.log" 2>/dev/null &&
        grep -q 'children-changed:add for \[desktop frame | main\] in None.*\[application | orca\]' "$work/orca.log"
}
for _ in $(seq 600); do orca_ready && break; sleep 0.1; done
orca_ready || { echo "FAIL: Orca did not start"; tail -20 "$work/orca.out"; exit 1; }

export ORCA_LOG=$work/orca.log
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# In the sanitizer build: the slow unwinder, so that the suppression of the AT-SPI bridge's leak
# at exit in tests/lsan.supp finds the frame it names.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
fi
mkdir -p "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
    XDG_DATA_HOME=$work/home/.local "$@"
