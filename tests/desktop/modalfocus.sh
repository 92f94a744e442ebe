#!/usr/bin/env bash
# The keyboard behind a box, under a real window manager on Xvfb: with the information window,
# the network game's dialog or the end-of-game message open, a click on the main window they
# block must leave the box active with the keyboard, so that Escape or Return still closes it.
# Usage: modalfocus.sh <path of the pilkar executable> <window manager: openbox or icewm>
set -uo pipefail # a failed check is counted and the next one runs

program=$1
manager=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/scriptbasics.sh"
NeedTools Xvfb "$manager" xprop xdotool
StartWork

source "$(dirname "${BASH_SOURCE[0]}")/../support/xdisplay.sh"
source "$(dirname "${BASH_SOURCE[0]}")/board.sh"
StartXvfb "$work" 1024x768x24
export QT_QPA_PLATFORM=xcb # the test preset runs everything else offscreen
StartWindowManager "$work" "$manager"

active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p' | cut -d, -f1; }
title() { xdotool getwindowname "$(($1))" 2>/dev/null; }
focus_title() { xdotool getwindowfocus getwindowname 2>/dev/null; }
present() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
describe() { echo "active: \"$(title "$(active)")\"; input focus: \"$(focus_title)\""; }

# Waits (up to 60 s) until the window titled $1 is active and has the X input focus.
wait_for_focus() {
    local wanted=$1 when=$2
    for _ in $(seq 600); do
        if [ "$(title "$(active)")" = "$wanted" ] && [ "$(focus_title)" = "$wanted" ]; then
            return 0
        fi
        sleep 0.1
    done
    fail "$when: \"$wanted\" should be active with the keyboard; $(describe)"
    return 1
}

# Waits (up to 60 s) until no window titled $1 is shown.
wait_gone() {
    local wanted=$1 when=$2
    for _ in $(seq 600); do
        present "$wanted" || return 0
        sleep 0.1
    done
    fail "$when: \"$wanted\" is still open; $(describe)"
}

main_window() { xdotool search --onlyvisible --name '^Das Pilkar-Spiel$' | head -1; }

# A click on the main window away from its controls (the copyright line), while box $1 is
# open; then box $1 has the keyboard again and key $2 closes it.
click_main_then_key() {
    local box=$1 key=$2 main
    main=$(main_window)
    [ -n "$main" ] || { fail "no main window beside \"$box\""; return; }
    xdotool mousemove --window "$main" 140 20 click 1
    if wait_for_focus "$box" "after a click on the main window behind \"$box\""; then
        xdotool key "$key"
        wait_gone "$box" "after $key in \"$box\" following the click"
        wait_for_focus "Das Pilkar-Spiel" "after \"$box\" closed"
    fi
}

mkdir "$work/config"
printf '[PilkarSpiel]\nShowSettingsAtStart=0\n' >"$work/config/TolvaneSoft.ini"
XDG_CONFIG_HOME=$work/config "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

if wait_for_focus "Das Pilkar-Spiel" "start"; then
    # The information window: the main window is disabled while it is open.
    xdotool key alt+question
    sleep 0.2 # the menu opens before its entry's key is typed
    xdotool key i
    wait_for_focus "Information" "information window" &&
        click_main_then_key "Information" Escape

    # The network game's dialog.
    xdotool key ctrl+n
    wait_for_focus "Netzwerkspiel" "network dialog" &&
        click_main_then_key "Netzwerkspiel" Escape

    # The end-of-game message after a game of two players: the rows of 7, 5 and 3 taken with
    # the mouse.
    TakeThreeRows "$(main_window)"
    wait_for_focus "Spielende" "end-of-game message" &&
        click_main_then_key "Spielende" Return
fi

xdotool key ctrl+q
for _ in $(seq 600); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then
    fail "the program did not end on Ctrl+Q"
    kill "$program_pid"
fi
wait "$program_pid"
status=$?
[ $status -eq 0 ] || fail "the program ended with $status"

if [ $failures -ne 0 ]; then
    echo "--- program output"
    cat "$work/program.log"
    exit 1
fi
echo "every box kept the keyboard under $manager"
