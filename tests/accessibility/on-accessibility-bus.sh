#!/usr/bin/env bash
# Runs a command the way a desktop with a screen reader runs a program: on its own X display
# (Xvfb), with a session bus and the accessibility bus on it, and with Qt's accessibility bridge
# switched on. Fails when one of the tools is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/scriptbasics.sh"
source "$here/../support/xdisplay.sh"

NeedTools Xvfb xprop dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher
StartWork
StartXvfb "$work"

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
