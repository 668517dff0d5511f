#!/usr/bin/env bash
# Fails, listing them, when a text passed to _("...") in the sources has no English text in the catalogue:
# no entry, an empty msgstr, or a fuzzy entry (msgfmt leaves those out of the MO file). Entries that no
# source uses any more (and "#~" obsolete ones) are reported, not an error: `make update-po` marks them.
# Usage: check-catalogue.sh <source dir> <en.po>
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 <source dir> <en.po>" >&2
    exit 2
fi
src=$1
po=$2
[ -d "$src" ] || { echo "no source folder: $src" >&2; exit 2; }
[ -f "$po" ] || { echo "no catalogue: $po" >&2; exit 2; }
for tool in xgettext msgattrib msgmerge; do
    command -v "$tool" >/dev/null || { echo "$tool not found (package gettext)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Paths relative to the source folder, so the listing names files as the sources do.
(cd "$src" && find . -type f \( -name '*.cpp' -o -name '*.hpp' \) -print | sed 's|^\./||' | LC_ALL=C sort) \
    >"$work/files"

(cd "$src" && xgettext --language=C++ -k -k_ --from-code=UTF-8 --force-po --no-wrap \
    --files-from="$work/files" --output="$work/used.pot")

# The catalogue's usable entries, then every used text with the translation it would get from them.
msgattrib --force-po --translated --no-fuzzy --no-obsolete --no-wrap "$po" --output-file="$work/usable.po"
msgmerge --force-po --quiet --no-fuzzy-matching --no-wrap "$work/usable.po" "$work/used.pot" --output-file="$work/merged.po"
msgattrib --force-po --untranslated --no-obsolete --no-wrap "$work/merged.po" --output-file="$work/missing.po"

# Blocks of missing.po but its header (msgid "" directly followed by msgstr); a text with "\n" starts
# with msgid "" too, but continues with its lines before msgstr.
# Texts made only of blanks (spacing that balances wide Japanese punctuation) may stay empty in English.
awk 'BEGIN { RS = ""; ORS = "\n\n" } !/(^|\n)msgid ""\nmsgstr / && !/(^|\n)msgid " +"\n/' "$work/missing.po" >"$work/listing"
missing=$(grep -c '^msgid ' "$work/listing" || true)

if [ "$missing" -ne 0 ]; then
    echo "$po has no English text for $missing text(s) used in $src:"
    cat "$work/listing"
    exit 1
fi
used=$(awk 'BEGIN { RS = "" } !/(^|\n)msgid ""\nmsgstr / { n++ } END { print n + 0 }' "$work/used.pot")

# Entries of the catalogue that no source uses: what msgmerge would mark obsolete, and those already marked.
msgmerge --force-po --quiet --no-fuzzy-matching --no-wrap "$po" "$work/used.pot" --output-file="$work/against.po"
msgattrib --force-po --only-obsolete --no-wrap "$work/against.po" --output-file="$work/obsolete.po"
obsolete=$(grep -c '^#~ msgid ' "$work/obsolete.po" || true)
if [ "$obsolete" -ne 0 ]; then
    echo "$po has $obsolete entr(ies) that no source uses (obsolete; make update-po marks them):"
    # One line per text: the msgid with its continuation lines joined.
    awk '/^#~ msgid / { id = substr($0, 10); on = 1; next }
         on && /^#~ "/ { id = substr(id, 1, length(id) - 1) substr($0, 5); next }
         on { print "  msgid " id; on = 0 }' "$work/obsolete.po"
fi
echo "catalogue complete: $used text(s) used, all translated"
