#!/usr/bin/env bash
# The packaging check of CI: builds the .deb offline from a copy of this tree (the Release type, in the one
# build tree that also serves the install check), runs lintian on it, checks the installed layout of that
# same tree in a temporary prefix, unpacks the .deb into a temporary root and starts the unpacked game under
# Xvfb with a script that reaches the menu and quits. Prints the figures: package and installed size, the
# start-to-menu time of the unpacked game, and the time of each stage.
# Usage: [JOBS=N] scripts/ci-package.sh [WORK_DIR]   (default: a fresh temporary folder, removed afterwards;
# N parallel jobs, default: every core)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
    work=$1
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
jobs=${JOBS:-$(nproc)}
started=$(date +%s)
stage() { echo "== $1 ($(($(date +%s) - started)) s)"; }

stage "copying the tree"
src="$work/talvane"
rm -rf "$src" "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes
mkdir -p "$src"
(cd "$repo" && tar --exclude=./build --exclude=./.git --exclude='./obj-*' --exclude=./debian/talvane \
    --exclude=./debian/.debhelper -cf - .) | tar -xf - -C "$src"

stage "building the package"
builddir=obj-ci
if ! (cd "$src" && BUILDDIR=$builddir DEB_BUILD_OPTIONS="parallel=$jobs nocheck" \
        TALVANE_CMAKE_EXTRA="${TALVANE_CMAKE_EXTRA:-}" \
        dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1); then
    tail -n 60 "$work/build.log"
    echo "dpkg-buildpackage failed (log: $work/build.log)"
    exit 1
fi
deb=$(ls "$work"/talvane_*.deb)

stage "lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

stage "install check of the same tree"
"$repo/tests/install/check-install.sh" "$src/$builddir"

stage "unpacking the package and starting the game under Xvfb"
root="$work/root"
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
game="$root/usr/games/talvane"
data="$work/data"
rm -rf "$data"
mkdir -p "$data"
printf 'wait 1.5\nshot %s/menu.png\nquit\n' "$data" >"$data/script.txt"
if ! env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy TALVANE_TRACE_STARTUP=1 timeout 120 \
        xvfb-run -a -s '-screen 0 1280x1024x24' \
        "$game" --lang en --data-dir "$data" --script "$data/script.txt" 2>"$data/err.txt"; then
    cat "$data/err.txt"
    echo "the unpacked game did not run to the end of its script"
    exit 1
fi
grep -q "assets from $root/usr/share/games/talvane, fonts from /usr/share/fonts/truetype/migmix" "$data/err.txt" || {
    cat "$data/err.txt"
    echo "the unpacked game did not take its own assets and the system's fonts"
    exit 1
}
menu=$(grep "first menu frame" "$data/err.txt") || { cat "$data/err.txt"; echo "the menu never showed"; exit 1; }
[ -s "$data/menu.png" ] || { echo "no screenshot of the menu"; exit 1; }

stage "done"
echo "package: $(basename "$deb"), $(($(stat -c %s "$deb") / 1024)) KiB"
echo "installed size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "start to menu (unpacked game, under Xvfb): ${menu#talvane: }"
grep "resident memory" "$data/err.txt" | sed 's/^talvane: /memory: /'
echo "ci-package: passed in $(($(date +%s) - started)) s"
