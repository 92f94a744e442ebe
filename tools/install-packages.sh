#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing (through sudo when not root).
# apt's output goes to build/install-packages.log; the terminal gets one line, or apt's errors.
# Exit code 1 when packages are missing and there is no way to install them from here (no
# sudo, or a sudo that refuses the user): then it prints the line for an administrator.
set -euo pipefail
missing=()
for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

log=$(cd "$(dirname "$0")/.." && pwd)/build/install-packages.log
# A checkout once set up by root has a build folder the user cannot write to.
mkdir -p "$(dirname "$log")" 2>/dev/null && : 2>/dev/null >"$log" ||
    log=$(mktemp --tmpdir pilkar-install-packages.XXXXXX.log)
# First what is missing and why, then (when not root) sudo's password prompt.
echo "Installing ${missing[*]}, which the build and its tests need (apt's output: $log)"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "There is no sudo; as root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    # sudo may refuse this user (not in sudoers), or want a password that nobody can type
    # here; asked once beforehand, it says so without apt's long output in between. At a
    # terminal it asks for the password itself.
    if ! sudo -n true 2>/dev/null; then
        if [ -t 0 ]; then
            sudo -v || {
                echo "sudo does not let $(id -un) install them; as root, run:" \
                    "apt-get install ${missing[*]}" >&2
                exit 1
            }
        elif [[ " $(id -nG) " == *" sudo "* ]]; then
            # Debian's group of administrators: sudo would let them, but wants the password.
            echo "sudo needs a password, and there is no terminal to ask for it; at a terminal," \
                "run: sudo apt-get install ${missing[*]}" >&2
            exit 1
        else
            echo "sudo does not let $(id -un) install them; as root, run:" \
                "apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    sudo=(sudo)
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
# stderr is kept apart, so that a failure shows apt's errors in full.
status=0
{ "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; } \
    >"$log" 2>"$errors" || status=$?
cat "$errors" >>"$log"
if [ "$status" -ne 0 ]; then
    cat "$errors" >&2
    echo "Installing failed (exit code $status); apt's whole output is in $log" >&2
    exit 1
fi
