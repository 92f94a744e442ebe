#!/usr/bin/env bash
# Runs a command beside a real Avahi daemon on a private system bus, as a desktop has them, but
# apart from the machine's own: in a network namespace of its own with only the loopback
# interface (where the kernel lets us make one), on a bus socket of its own.
set -euo pipefail
# avahi-daemon lives in /usr/sbin, which is not on a user's PATH.
export PATH=$PATH:/usr/sbin:/sbin

if [ -z "${PILKAR_AVAHI_NAMESPACE:-}" ]; then
    # As root a network and mount namespace; otherwise a user namespace in which we are root.
    if unshare -nm --propagation private true 2>/dev/null; then
        PILKAR_AVAHI_NAMESPACE=root exec unshare -nm --propagation private bash "$0" "$@"
    elif unshare -rnm --propagation private true 2>/dev/null; then
        PILKAR_AVAHI_NAMESPACE=user exec unshare -rnm --propagation private bash "$0" "$@"
    fi
    export PILKAR_AVAHI_NAMESPACE=none
fi

if [ "$PILKAR_AVAHI_NAMESPACE" != none ]; then
    ip link set lo up
    # The daemon keeps its PID file and socket in a fixed place; here it is this run's own.
    mount -t tmpfs -o mode=755 tmpfs /run
    # It also hands that place to its own user. In a user namespace only our own user is there
    # (as root), so the namespace's user database names that one for the daemon.
    if [ "$PILKAR_AVAHI_NAMESPACE" = user ]; then
        mkdir /run/pilkar-etc
        sed -E 's/^avahi:([^:]*):[0-9]+:[0-9]+:/avahi:\1:0:0:/' /etc/passwd >/run/pilkar-etc/passwd
        sed -E 's/^avahi:([^:]*):[0-9]+:/avahi:\1:0:/' /etc/group >/run/pilkar-etc/group
        mount --bind /run/pilkar-etc/passwd /etc/passwd
        mount --bind /run/pilkar-etc/group /etc/group
    fi
    host_name=pilkar-test
elif [ "$(id -u)" = 0 ]; then
    # The machine's own /run/avahi-daemon: CTest runs the tests that use it one at a time.
    echo "note: no namespace could be made; the daemon runs on this machine's loopback" >&2
    host_name=pilkar-test-$$
else
    echo "SKIP: neither root nor a user namespace: the Avahi daemon needs /run/avahi-daemon of" \
        "its own, and this user can make none (unshare -rnm fails here)" >&2
    exit 77
fi
mkdir -p /run/avahi-daemon

dir=$(mktemp -d)
cleanup() {
    [ -n "${avahi:-}" ] && kill "$avahi" 2>/dev/null && wait "$avahi" 2>/dev/null
    [ -n "${bus:-}" ] && kill "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
# Only the loopback interface, IPv4, no wide-area lookups: nothing leaves the machine, and a
# daemon on the host's own bus is neither disturbed nor seen.
cat >"$dir/avahi-daemon.conf" <<CONF
[server]
host-name=$host_name
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo
enable-dbus=yes
disallow-other-stacks=no
ratelimit-interval-usec=1000000
ratelimit-burst=1000
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
publish-addresses=yes
[reflector]
enable-reflector=no
[rlimits]
CONF

dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile 2>"$dir/bus.log" &
bus=$!
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/system_bus_socket"
for _ in $(seq 600); do [ -S "$dir/system_bus_socket" ] && break; sleep 0.1; done
[ -S "$dir/system_bus_socket" ] || { echo "the private system bus did not start:" >&2; cat "$dir/bus.log" >&2; exit 1; }

# The command starts and stops the daemon itself (to see a game offered before it runs, and the
# daemon restart); these say how.
export PILKAR_AVAHI_CONF="$dir/avahi-daemon.conf"
export PILKAR_AVAHI_HOST="$host_name"
"$@"
