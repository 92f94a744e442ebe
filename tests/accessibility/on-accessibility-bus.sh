#!/usr/bin/env bash
# Runs a command the way a desktop with a screen reader runs a program: on its own X display
# (Xvfb), with a session bus and the accessibility bus on it, and with Qt's accessibility bridge
# switched on. Fails when one of the tools is not installed.
set -euo pipefail

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session dbus-send "$launcher"; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; install xvfb, dbus, at-spi2-core and python3-pyatspi" >&2
        exit 1
    fi
done

# Xvfb picks a free display and writes its number, so parallel runs never collide.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
read -r -t 60 -u "$displayfd" display
export DISPLAY=":$display"

export QT_QPA_PLATFORM=xcb
# Qt otherwise waits for a desktop setting that says a screen reader is on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
# In the sanitizer build: the allocation stacks are walked through Qt's own frames, so that the
# suppression of the bridge's key events in tests/lsan.supp finds the frame it names.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
fi
# The accessibility bus starts on the first request for its address; Qt only watches for it.
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    "$@"' bash "$@"
