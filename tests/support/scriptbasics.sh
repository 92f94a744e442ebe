# Sourced by the test scripts: the tools they need, a work folder of their own that goes with the
# processes they started, and their failures counted.
#
# NeedTools TOOL...: ends the test as a failure, naming the first tool that is not installed.
NeedTools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (bash tools/dev.sh test installs it)"; exit 1; }
    done
}

# StartWork: a fresh folder in `work` and an empty array `pids`, to which the script adds every
# process it starts; at the end, those are ended, waited for, and the folder removed.
StartWork() {
    work=$(mktemp -d)
    pids=()
    trap EndWork EXIT
}
EndWork() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# fail MESSAGE: says what failed and counts it in `failures`, so that the next check still runs.
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
