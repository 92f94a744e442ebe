#!/usr/bin/env bash
# Times the game's start against the bare main window of bench/ (a menu bar of five menus, a
# label and a status bar) by the X server's map event, with the shared startratio tool: the two
# programs interleaved, median of N starts each, in three kinds of start - a first start (a new
# home: the preferences dialog maps first), later starts (the home kept between starts) and later
# starts with the dialog switched off (the main window maps first). Each kind runs RUNS times, so
# a busy machine shows as spread between the runs; the load average is printed beside them.
#   tools/startratio.sh [build-dir]      N=41 RUNS=3 by default (a ratio near 1.1 needs the starts)
#   STARTRATIO=path/to/startratio        where the tool is, if not in ../shared or ../../shared
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(cd "${1:-build/default}" && pwd)
n=${N:-41}
runs=${RUNS:-3}

tool=${STARTRATIO:-}
if [[ -z $tool ]]; then
    for candidate in ../shared/tools/startratio/startratio ../../shared/tools/startratio/startratio; do
        [[ -x $candidate ]] && tool=$(cd "$(dirname "$candidate")" && pwd)/startratio && break
    done
fi
[[ -n $tool && -x $tool ]] || { echo "startratio not found; set STARTRATIO" >&2; exit 2; }
[[ -x $build/bin/pilkar && -x $build/bench/minimal_window ]] ||
    { echo "build $build first (pilkar and bench/minimal_window)" >&2; exit 2; }

# The store of a player who switched the dialog off; both programs start through env, so both
# pay for the same extra exec.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
printf '[PilkarSpiel]\nShowSettingsAtStart=0\nLanguage=German\nStyle=2\nLevel=2\n' \
    >"$config/TolvaneSoft.ini"

base="$build/bench/minimal_window --menubar"
game="$build/bin/pilkar"
titles='Pilkar|Voreinstellungen|Preferences'

measure() { # kind keep-home env-prefix
    local kind=$1 keep=$2 prefix=$3 run out
    for ((run = 1; run <= runs; run++)); do
        out=$(KEEP_HOME=$keep nice "$tool" "$n" "base=^Minimal\$=$prefix$base" \
            "game=$titles=$prefix$game" | tr '\n' ' ')
        printf '%-22s run %d  load %s  %s\n' "$kind" "$run" \
            "$(cut -d' ' -f1 /proc/loadavg)" "$out"
    done
}

measure "first start" 0 ""
measure "later start" 1 ""
measure "later, dialog off" 1 "env XDG_CONFIG_HOME=$config "
