#!/usr/bin/env bash
# The translators' workflow:
#   scripts/po.sh pot      writes assets/po/talvane.pot from every _("...") of the sources
#   scripts/po.sh update   writes the template, then merges it into every catalogue listed in
#                          assets/po/LINGUAS (new texts arrive untranslated, texts no longer used become
#                          obsolete entries, "#~")
# Adding a language is adding assets/po/<code>.po (msginit -i assets/po/talvane.pot -l <code>) and its code to
# assets/po/LINGUAS; the build compiles it.
set -euo pipefail

root=${TALVANE_ROOT:-$(cd "$(dirname "$0")/.." && pwd)}  # TALVANE_ROOT: another tree (tests)
po="$root/assets/po"
pot="$po/talvane.pot"
for tool in xgettext msgmerge; do
    command -v "$tool" >/dev/null || { echo "$tool not found (package gettext)" >&2; exit 2; }
done

languages() {
    sed -e 's/#.*//' -e 's/[[:space:]]//g' "$po/LINGUAS" | grep -v '^$'
}

write_pot() {
    local files
    files=$(mktemp)
    (cd "$root/src" && find . -type f \( -name '*.cpp' -o -name '*.hpp' \) -print | sed 's|^\./||' | LC_ALL=C sort) >"$files"
    # The same extraction as the catalogue check (tests/catalogue/check-catalogue.sh).
    (cd "$root/src" && xgettext --language=C++ -k -k_ --from-code=UTF-8 --force-po --no-wrap \
        --package-name=talvane --msgid-bugs-address=talvane@veskaro.com \
        --files-from="$files" --output="$pot.new")
    rm -f "$files"
    # Keep the file as it is when only the creation date changed, so the tree stays clean.
    if [ -f "$pot" ] && diff -q <(grep -v '^"POT-Creation-Date:' "$pot") <(grep -v '^"POT-Creation-Date:' "$pot.new") >/dev/null; then
        rm -f "$pot.new"
    else
        mv "$pot.new" "$pot"
    fi
    echo "$pot: $(grep -c '^msgid ' "$pot") entries (the header included)"
}

case "${1:-}" in
    pot)
        write_pot
        ;;
    update)
        write_pot
        for code in $(languages); do
            [ -f "$po/$code.po" ] || { echo "$code is in LINGUAS but $po/$code.po is missing" >&2; exit 1; }
            msgmerge --quiet --update --backup=none --no-wrap "$po/$code.po" "$pot"
            echo "$code.po: $(msgattrib --untranslated --no-obsolete "$po/$code.po" 2>/dev/null | grep -c '^msgid ' || true) untranslated (the header included), $(msgattrib --only-obsolete "$po/$code.po" 2>/dev/null | grep -c '^#~ msgid ' || true) obsolete"
        done
        ;;
    *)
        echo "usage: $0 pot|update" >&2
        exit 2
        ;;
esac
