#!/usr/bin/env bash
# Measures the game against a minimal Qt window on a private X display: time until the main
# window is shown (median of several starts), resident memory, and CPU used over 10 s of idling.
#   tools/footprint.sh [--game] [build-dir]
# --game starts "Mensch vs. Computer" (Ctrl+M) before the idle measurement.
set -euo pipefail
cd "$(dirname "$0")/.."

game=0
if [ "${1:-}" = "--game" ]; then game=1; shift; fi
build=${1:-build/default}
runs=${RUNS:-9}
idle_seconds=${IDLE_SECONDS:-10}

bash tools/install-packages.sh xvfb xdotool
[ -x "$build/src/pilkar" ] || { cmake --preset default >/dev/null && cmake --build --preset default; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
config=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$config"' EXIT
export DISPLAY=$display XDG_CONFIG_HOME=$config
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
# A stored setting keeps the preferences dialog from opening at start.
printf '[PilkarSpiel]\nShowSettingsAtStart=0\n' >"$config/TolvaneSoft.ini"

now_ms() { date +%s%3N; }

# Prints the milliseconds from exec until a visible window with this title exists.
start_and_wait() { # title program [arguments]
    local t0 pid title=$1
    shift
    t0=$(now_ms)
    "$@" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.002; done
    echo "$(($(now_ms) - t0)) $pid"
}

cpu_ns() { # pid: CPU time of all threads in nanoseconds
    local sum=0
    for f in /proc/"$1"/task/*/schedstat; do sum=$((sum + $(cut -d' ' -f1 "$f"))); done
    echo $sum
}

measure() { # label title program [arguments]
    local times=() ms pid
    for _ in $(seq "$runs"); do
        read -r ms pid < <(start_and_wait "$2" "${@:3}")
        times+=("$ms")
        kill "$pid"; wait "$pid" 2>/dev/null || true
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")

    read -r ms pid < <(start_and_wait "$2" "${@:3}")
    if [ "$game" = 1 ] && [ "$1" = game ]; then
        xdotool search --onlyvisible --name "^$2\$" windowfocus --sync key ctrl+m
    fi
    sleep 2
    local rss c0 c1
    rss=$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)
    c0=$(cpu_ns "$pid"); sleep "$idle_seconds"; c1=$(cpu_ns "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v l="$1" -v m="$median" -v r="$rss" -v c=$((c1 - c0)) -v s="$idle_seconds" 'BEGIN {
        printf "%-8s start-up %5d ms (median of runs)   RSS %6.1f MiB   idle CPU %.3f %% of one core\n",
               l, m, r / 1024, c / (s * 1e9) * 100 }'
    echo "$median" >"$config/$1.start"
}

echo "display $display, $runs starts each, idle over $idle_seconds s$([ $game = 1 ] && echo ', game on')"
measure minimal "Minimal" "$build/bench/minimal_window"
measure ticking "Minimal" "$build/bench/minimal_window" --tick
measure game "Das Pilkar-Spiel" "$build/src/pilkar"
awk -v a="$(cat "$config/game.start")" -v b="$(cat "$config/minimal.start")" \
    'BEGIN { printf "start-up ratio game / minimal: %.2f\n", a / b }'
