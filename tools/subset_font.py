#!/usr/bin/env python3
"""Cuts a font down to the Japanese characters that the given source files
hold, under a family name of its own.

    subset_font.py FONT OUTPUT FAMILY SOURCE...

The windows' fixed texts are all in the sources, so the subset draws every
one of them on a machine with no Japanese font. The family is renamed
because the IPA Font licence lets no derived font carry the original's name.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Kana, CJK punctuation and ideographs, full-width forms.
JAPANESE = [(0x3000, 0x30FF), (0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xFF00, 0xFFEF)]


def japanese_characters(paths):
    found = set()
    for path in paths:
        with open(path, encoding="utf-8") as source:
            found.update(ord(c) for c in source.read()
                         if any(low <= ord(c) <= high for low, high in JAPANESE))
    return found


def rename(font, family):
    names = font["name"]
    postscript = family.replace(" ", "")
    for name_id, text in [(1, family), (2, "Regular"), (3, postscript + "-Regular"),
                          (4, family), (6, postscript + "-Regular")]:
        names.removeNames(nameID=name_id)
        names.setName(text, name_id, 3, 1, 0x409)


def main():
    font_path, output, family, *sources = sys.argv[1:]
    characters = japanese_characters(sources)
    options = subset.Options()
    # Copyright, licence and its address stay; the names are made anew.
    options.name_IDs = [0, 13, 14]
    # The original's modification time stays, so that every cut of the same
    # font for the same sources is the same file.
    font = TTFont(font_path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    rename(font, family)
    font.save(output)
    print(f"{output}: {len(characters)} characters")


if __name__ == "__main__":
    main()
