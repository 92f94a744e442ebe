#!/usr/bin/env bash
# Runs a command on a desktop of its own: an X display (Xvfb picks a free one), openbox as the
# window manager, a session bus and the accessibility bus on it, Qt's accessibility bridge on.
set -euo pipefail

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb openbox xdotool xprop dbus-run-session dbus-send "$launcher"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (bash tools/dev.sh test installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/xdisplay.sh"
StartXvfb "$work" 1280x1024x24
export QT_QPA_PLATFORM=xcb
# A runtime folder of the desktop's own, as a login session has one.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
fi

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "FAIL: openbox did not start"; cat "$work/openbox.log"; exit 1; }

# The accessibility bus starts on the first request for its address; Qt only watches for it.
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    "$@"' bash "$@"
