#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show, so the web page stays small.

The characters kept: printable ASCII and its full-width forms, the kana, Japanese punctuation, the card
suits, and every other character that appears in the sources (the game's own texts) or in the message
catalogues (their translations). Usage:
    subset-fonts.py --out DIR --font FONT.ttf... --text DIR_OR_FILE...
Each FONT.ttf is written under the same name into DIR. Needs Debian's python3-fonttools.
"""
import argparse
import pathlib
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = {".cpp", ".hpp", ".po"}
# Ranges every text may draw from even when no source spells the character out (numbers, names, kana).
ALWAYS = [
    (0x20, 0x7E),      # ASCII
    (0xA0, 0xFF),      # Latin-1 (prices, punctuation in translations)
    (0x2010, 0x2027),  # dashes, quotes, ellipsis
    (0x2190, 0x2193),  # arrows
    (0x25A0, 0x25CF),  # squares, triangles, circles
    (0x2600, 0x2667),  # stars and card suits
    (0x3000, 0x303F),  # Japanese punctuation
    (0x3041, 0x3096),  # hiragana
    (0x309B, 0x30FF),  # katakana
    (0xFF01, 0xFF5E),  # full-width ASCII
    (0xFF61, 0xFF9F),  # half-width katakana
]


def characters(paths):
    found = set()
    for root in paths:
        root = pathlib.Path(root)
        files = [root] if root.is_file() else [p for p in root.rglob("*") if p.suffix in TEXT_SUFFIXES]
        for f in files:
            found.update(ord(c) for c in f.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80)
    for lo, hi in ALWAYS:
        found.update(range(lo, hi + 1))
    return found


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--text", nargs="+", required=True)
    parser.add_argument("--font", dest="fonts", nargs="+", required=True)
    args = parser.parse_args()
    unicodes = characters(args.text)
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for font_path in args.fonts:
        options = subset.Options()
        options.hinting = False  # the page rasterises without hints
        options.notdef_outline = True
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        font = TTFont(font_path)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(font)
        target = out / pathlib.Path(font_path).name
        font.save(str(target))
        print(f"{target.name}: {len(font.getGlyphOrder())} glyphs, {target.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
