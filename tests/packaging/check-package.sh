#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it unpacked, installing nothing: its
# name, control fields and files, the program's command line, lintian, the desktop validators,
# and on a private X display whether the window's class is the one the desktop entry names.
#   check-package.sh <build folder> <source folder> <version> <desktop ID>
set -euo pipefail
build=$1 source=$2 version=$3 id=$4

source "$(dirname "${BASH_SOURCE[0]}")/../support/scriptbasics.sh"
# Every failure on standard error, beside the tools' own reports.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

NeedTools cpack dpkg-architecture dpkg-deb dpkg-shlibdeps file lintian desktop-file-validate appstreamcli \
    readelf Xvfb xprop >&2
StartWork

echo "== The package"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; exit 1; }
deb=$work/cpack/pilkar_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/cpack" >&2; fail "no $(basename "$deb")"; exit 1; }
basename "$deb"

echo "== The same package again, a moment later"
# The time stamps are the release's moment, from the changelog, not the time of packing.
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    release=@$SOURCE_DATE_EPOCH
else
    release=$(sed -n 's/^ -- .*>  //p' "$source/packaging/changelog.in" | head -n 1)
fi
release_day=$(date -u -d "$release" +%Y-%m-%d)
sleep 1.1
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack-again" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; exit 1; }
cmp "$deb" "$work/cpack-again/$(basename "$deb")" || fail "two packages of the same build differ"
times=$(TZ=UTC dpkg-deb -c "$deb" | awk '{print $4 " " $5}' | sort -u)
echo "its files' times: $times"
[ "$times" = "$(date -u -d "$release" '+%Y-%m-%d %H:%M')" ] ||
    fail "the package's files carry other times than the release's: $times"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = pilkar ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
# Found by dpkg-shlibdeps in the binary, so each carries the version the symbols need.
depends=$(field Depends)
echo "Depends: $depends"
# libsodium23 comes from the network module, which seals the network game.
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libsodium23; do
    [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks $library (>= ...)"
done
# The daemon that finds network games is recommended: without it games are joined by address.
[ "$(field Recommends)" = avahi-daemon ] || fail "Recommends: $(field Recommends)"
[[ "$depends" != *avahi* ]] || fail "Depends names avahi: $depends"

echo "== Its files against the install manifest and the list a desktop game needs"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort >"$work/packaged"
DESTDIR=$work/installed cmake --install "$build" --prefix /usr >/dev/null
sed "s|^$work/installed||" "$build/install_manifest.txt" | sort >"$work/manifest"
diff -u "$work/manifest" "$work/packaged" || fail "the package and the install manifest differ"
expected=(/usr/games/pilkar "/usr/share/applications/$id.desktop"
    "/usr/share/metainfo/$id.metainfo.xml" /usr/share/man/man6/pilkar.6.gz
    /usr/share/doc/pilkar/copyright /usr/share/doc/pilkar/changelog.gz
    /usr/share/lintian/overrides/pilkar
    "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pilkar/pilkar-network.so")
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$id.png")
done
printf '%s\n' "${expected[@]}" | sort | diff -u - "$work/packaged" ||
    fail "the package does not hold exactly the files of a desktop game"

root=$work/root
dpkg-deb -x "$deb" "$root"
pilkar=$root/usr/games/pilkar
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ "$(file -b "$icon")" == "PNG image data, $size x $size,"* ]] ||
        fail "$icon: $(file -b "$icon")"
done
# Every library it needs is the system's: a search path of its own would be tried first for
# each, and an empty entry in one (as CMake pads the build tree's) names the working folder.
module=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pilkar/pilkar-network.so
for binary in "$pilkar" "$module" "$build/bin/pilkar"; do
    ! readelf -d "$binary" | grep -E 'R(UN)?PATH' ||
        fail "$binary carries a library search path of its own"
done
# The toolkit's network library comes with the network game's module, not with every start.
! readelf -d "$pilkar" | grep -F 'libQt6Network' || fail "the program itself needs libQt6Network"
readelf -d "$module" | grep -qF 'libQt6Network' || fail "the network module does not need libQt6Network"
! readelf -d "$pilkar" | grep -F 'libsodium' || fail "the program itself needs libsodium"
readelf -d "$module" | grep -qF 'libsodium' || fail "the network module does not need libsodium"
zcat "$root/usr/share/man/man6/pilkar.6.gz" | grep -q "^\.TH PILKAR 6 .*\"pilkar $version\"" ||
    fail "the manual page does not name version $version"
zcat "$root/usr/share/doc/pilkar/changelog.gz" | head -1 | grep -qF "pilkar ($version) " ||
    fail "the changelog does not start with version $version"
zcat "$root/usr/share/man/man6/pilkar.6.gz" | grep -q "^\.TH PILKAR 6 \"$release_day\"" ||
    fail "the manual page is not dated $release_day"
grep -qF "<release version=\"$version\" date=\"$release_day\"/>" \
    "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not $release_day"

echo "== The unpacked program's command line"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
# Without any display: these must not need the window system.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20)
out=$("${nodisplay[@]}" "$pilkar" --version) || fail "--version: exit code $?"
echo "$out"
[ "$out" = "pilkar $version" ] || fail "--version printed '$out'"
out=$("${nodisplay[@]}" "$pilkar" --help) || fail "--help: exit code $?"
[[ "$out" == *"Usage: "*"-v, --version"* ]] || fail "--help printed: $out"
out=$("${nodisplay[@]}" "$pilkar" --help-all) || fail "--help-all: exit code $?"
[[ "$out" == *"--platform"* ]] || fail "--help-all printed: $out"
# Any other argument is refused, named as typed, before the window system is opened.
for arguments in "--no-such-option" "-x" "a-file" "--"; do
    status=0
    err=$("${nodisplay[@]}" "$pilkar" $arguments 2>&1 >/dev/null) || status=$?
    echo "pilkar $arguments: exit code $status: ${err%%$'\n'*}"
    [ "$status" -eq 2 ] || fail "pilkar $arguments: exit code $status, not 2"
    [[ "$err" == *"'$arguments'"* ]] || fail "pilkar $arguments does not name the argument: $err"
done

echo "== lintian"
# Every tag is shown, down to the pedantic ones and those overridden with their reasons; an error
# or a warning that no override explains fails.
# Lintian leaves a database file in its temporary folder at every run; here it goes with the work.
status=0
mkdir "$work/lintian-tmp"
out=$(TMPDIR=$work/lintian-tmp lintian --fail-on error,warning --display-info --pedantic --show-overrides "$deb" 2>&1) ||
    status=$?
grep -v '^running with root privileges' <<<"$out" || true
[ "$status" -eq 0 ] || fail "lintian: exit code $status"

echo "== desktop-file-validate"
desktop=$root/usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: exit code $?"
[ -z "$out" ] || { echo "$out"; fail "desktop-file-validate has remarks"; }
echo "no remarks"

echo "== appstreamcli validate"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstream() { # command file
    local out
    out=$(appstreamcli "$1" "$2" --pedantic --no-net --strict 2>&1) || fail "appstreamcli $1"
    echo "$out"
    ! grep -q '^[EWIP]: ' <<<"$out" || fail "appstreamcli $1 has remarks"
}
appstream validate "$metainfo"
appstream validate-tree "$root"
# The screenshots are the committed pictures, at their real sizes, under the project's address.
homepage=$(field Homepage)
screenshots=0
while read -r line; do
    [[ "$line" =~ width=\"([0-9]+)\"\ height=\"([0-9]+)\"\>([^<]+)\< ]] || continue
    screenshots=$((screenshots + 1))
    url=${BASH_REMATCH[3]} picture=$source/${BASH_REMATCH[3]#"$homepage/"}
    [[ "$url" == "$homepage/"* && -f "$picture" ]] || { fail "$url is no committed file"; continue; }
    [[ "$(file -b "$picture")" == *", ${BASH_REMATCH[1]} x ${BASH_REMATCH[2]},"* ]] ||
        fail "$url is $(file -b "$picture")"
done < <(grep '<image ' "$metainfo")
[ "$screenshots" -gt 0 ] || fail "the AppStream description shows no screenshot"

echo "== The window and its launcher"
source "$(dirname "${BASH_SOURCE[0]}")/../support/xdisplay.sh"
StartXvfb "$work"
# A stored setting keeps the preferences dialog from opening, so the main window shows.
printf '[PilkarSpiel]\nShowSettingsAtStart=0\n' >"$XDG_CONFIG_HOME/TolvaneSoft.ini"
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$pilkar" >/dev/null 2>&1 &
pids+=($!)
window=("-name" "Das Pilkar-Spiel")
for _ in $(seq 600); do xprop "${window[@]}" WM_CLASS >/dev/null 2>&1 && break; sleep 0.1; done
wmclass=$(xprop "${window[@]}" WM_CLASS 2>&1) || fail "no window 'Das Pilkar-Spiel': $wmclass"
echo "$wmclass"
startupwmclass=$(sed -n 's/^StartupWMClass=//p' "$desktop")
echo "StartupWMClass=$startupwmclass"
if ! [[ "$wmclass" =~ ^WM_CLASS\(STRING\)\ =\ \"([^\"]*)\",\ \"([^\"]*)\"$ ]] ||
    [ "${BASH_REMATCH[2]}" != "$startupwmclass" ]; then
    fail "the window's class is not the desktop entry's StartupWMClass"
fi
# Title bars and task bars take the small sizes; none of them is to be scaled from a larger one.
icons=$(xprop "${window[@]}" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
echo "_NET_WM_ICON: $icons"
for size in 16 22 24 32 48 64; do
    [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "the window has no $size px icon"
done

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "The package is sound."
