#!/usr/bin/env bash
# Installs a build tree into a temporary prefix and checks what lands where: the stripped game under games/,
# its assets under share/games/talvane, the desktop entry and AppStream metadata under the reverse-DNS id
# (both passing their validators), the icons at every size, the manual page; then starts the installed game
# on SDL's offscreen driver and checks that it read its assets from the installed folder.
# Usage: check-install.sh <build dir>
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <build dir>" >&2; exit 2; }
build=$1
id=com.veskaro.talvane
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" --strip >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"

expected=(
    games/talvane
    share/games/talvane/menu2x.json share/games/talvane/menu2x.png share/games/talvane/cards.png
    share/games/talvane/en.mo share/games/talvane/icon.png share/games/talvane/sounds/silent.mp3
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/man/man6/talvane.6
)
for size in 16 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
# Nothing of the build tree's own files, and no developer console unless asked for.
leftovers=$(cd "$prefix" && find . \( -name CMakeFiles -o -name Makefile -o -name '*.cmake' \) -print)
[ -z "$leftovers" ] || fail "build files installed: $leftovers"
[ ! -e "$prefix/bin" ] || fail "bin/ installed: $(ls "$prefix/bin")"

# Each icon is as large as its folder says (width and height from the PNG header).
for size in 16 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$png" ] || continue
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
done

# Stripped: no symbol table left.
if readelf -S "$prefix/games/talvane" | grep -q '\.symtab'; then fail "games/talvane is not stripped"; fi

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"
warnings=$(groff -man -ww -z "$prefix/share/man/man6/talvane.6" 2>&1)
[ -z "$warnings" ] || fail "groff: $warnings"

# The installed game: --version, then a start that reads the installed assets.
version=$("$prefix/games/talvane" --version)
[[ "$version" =~ ^talvane\ [0-9] ]] || fail "--version printed: $version"
data="$prefix/data"
mkdir -p "$data"
printf 'wait 1\nshot %s/menu.png\nquit\n' "$data" >"$data/script.txt"
if ! env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS=detect_leaks=0 TALVANE_TRACE_STARTUP=1 timeout 120 \
        "$prefix/games/talvane" --lang en --data-dir "$data" --script "$data/script.txt" 2>"$data/err.txt"; then
    fail "the installed game did not start: $(cat "$data/err.txt")"
fi
grep -q "assets from $prefix/share/games/talvane" "$data/err.txt" ||
    fail "the installed game did not read the installed assets: $(cat "$data/err.txt")"
[ -s "$data/menu.png" ] || fail "no menu screenshot"

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed layout"
    exit 1
fi
echo "install layout complete: ${#expected[@]} files checked, validators pass"
