#!/usr/bin/env bash
# tools/install-packages.sh against a fake sudo and a fake apt-get on a PATH of their own, as a
# user who is not root: with no sudo, with a sudo that refuses the user or wants a password no
# one can type, and with a sudo that lets the user install. The script says what it installs
# before sudo asks anything. Nothing is installed for real.
# Usage: install-packages.sh <source folder>
set -uo pipefail # a failed check is counted and the next one runs

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The script in a copy of the tree of its own, so that its log does not go into the checkout.
mkdir -p "$work/tree/tools"
cp "$source_dir/tools/install-packages.sh" "$work/tree/tools/"
missing=(pilkar-test-missing-one pilkar-test-missing-two)
for package in "${missing[@]}"; do
    if dpkg-query -W "$package" >/dev/null 2>&1; then
        echo "FAIL: $package is installed, so the test cannot take it for missing"
        exit 1
    fi
done

# The tools the script uses, and nothing else: the real sudo, if any, stays out of reach.
real=$work/real
mkdir "$real"
for tool in dpkg-query grep dirname mkdir mktemp rm cat env true; do
    ln -s "$(type -P "$tool")" "$real/$tool"
done
cat >"$real/id" <<'SH'
#!/bin/bash
# A user who is not root.
case "$1" in -u) echo 1000 ;; -un) echo player ;; -nG) echo "$PLAYER_GROUPS" ;; *) echo "uid=1000(player)" ;; esac
SH
cat >"$real/apt-get" <<'SH'
#!/bin/bash
echo "apt-get $*" >>"$CALLS"
SH
chmod +x "$real/id" "$real/apt-get"

# sudo as it behaves for the case: "refused" (not in sudoers), "password" (one is needed; at a
# terminal the typed one is wrong), "allowed" (no password needed), "asks" (needs one at a
# terminal, and gets the right one).
fake_sudo() {
    local bin=$work/$1
    mkdir -p "$bin"
    cat >"$bin/sudo" <<SH
#!/bin/bash
echo "sudo \$*" >>"\$CALLS"
case "$1:\$1" in
refused:*) echo "Sorry, user player may not run sudo on this machine." >&2; exit 1 ;;
password:*) echo "sudo: a password is required" >&2; exit 1 ;;
asks:-n) echo "sudo: a password is required" >&2; exit 1 ;;
asks:-v) echo "[sudo] password for player: " >&2; exit 0 ;;
esac
[ "\$1" = -n ] && shift
exec "\$@"
SH
    chmod +x "$bin/sudo"
    echo "$bin"
}

# case, whether stdin is a terminal, the expected exit code, whether apt-get runs, and the
# player's groups (sudo: Debian's administrators, whom sudo lets in with their password).
check() {
    local name=$1 terminal=$2 expected=$3 installs=$4 groups=${5:-player} path=$real
    [ "$name" != none ] && path=$(fake_sudo "$name"):$real
    local calls=$work/calls.$name.$terminal
    : >"$calls"
    local command=(env -i PATH="$path" CALLS="$calls" PLAYER_GROUPS="$groups" /bin/bash
        "$work/tree/tools/install-packages.sh" bash "${missing[@]}")
    local status=0 out
    if [ "$terminal" = terminal ]; then
        # A terminal of its own, as when a person runs the script.
        out=$(script -qec "$(printf '%q ' "${command[@]}")" /dev/null </dev/null 2>&1) ||
            status=$?
    else
        out=$("${command[@]}" </dev/null 2>&1) || status=$?
    fi
    echo "-- sudo $name, $terminal, groups $groups: exit code $status"
    echo "$out" | sed 's/^/   /'
    sed 's/^/   called: /' "$calls"
    [ "$status" -eq "$expected" ] || fail "sudo $name, $terminal: exit code $status, not $expected"
    # First what is installed and why, before anything of sudo's.
    [[ "$(head -n 1 <<<"$out")" == "Installing ${missing[*]}, which the build and its tests need"* ]] ||
        fail "sudo $name, $terminal: the first line does not say what is installed"
    # bash is installed: only the two missing ones are named.
    local line="as root, run: apt-get install ${missing[*]}"
    [[ " $groups " == *" sudo "* && "$terminal" = no-terminal ]] &&
        line="at a terminal, run: sudo apt-get install ${missing[*]}"
    if [ "$installs" = yes ]; then
        grep -qxF "apt-get update -qq" "$calls" ||
            fail "sudo $name, $terminal: apt-get update did not run"
        grep -qxF "apt-get install -y -qq ${missing[*]}" "$calls" ||
            fail "sudo $name, $terminal: apt-get install did not run for the missing packages"
        [[ "$out" != *"$line"* ]] || fail "sudo $name, $terminal: told an administrator to install"
    else
        [[ "$out" == *"$line"* ]] || fail "sudo $name, $terminal: no line for an administrator"
        # At a terminal sudo speaks to the user itself in between.
        [ "$terminal" = terminal ] || [ "$(grep -c . <<<"$out")" -eq 2 ] ||
            fail "sudo $name, $terminal: more than what is installed and what to do"
        [[ "$(tail -n 1 <<<"$out" | tr -d '\r')" == *"$line" ]] ||
            fail "sudo $name, $terminal: the line for an administrator is not the last"
        ! grep -q '^apt-get' "$calls" || fail "sudo $name, $terminal: apt-get ran"
    fi
}

check none no-terminal 1 no
check refused no-terminal 1 no
check refused terminal 1 no
check password no-terminal 1 no
check password terminal 1 no
check allowed no-terminal 0 yes
check asks terminal 0 yes
check asks no-terminal 1 no
# An administrator whose sudo wants the password: with no terminal, told to run sudo at one.
check password no-terminal 1 no sudo
check asks no-terminal 1 no "player sudo"
check asks terminal 0 yes "player sudo"

# Nothing missing: sudo is not even asked.
calls=$work/calls.nothing
: >"$calls"
env -i PATH="$(fake_sudo refused):$real" CALLS="$calls" /bin/bash \
    "$work/tree/tools/install-packages.sh" bash </dev/null || fail "nothing missing: exit code $?"
[ ! -s "$calls" ] || fail "nothing missing, and still: $(cat "$calls")"

[ "$failures" -eq 0 ] && echo "all checks passed"
exit $((failures > 0))
