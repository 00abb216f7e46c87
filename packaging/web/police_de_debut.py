#!/usr/bin/env python3
"""The part of a face that the page carries in its module: the characters
of the window, its reports and its menus (Latin, the French quotes and
dashes, the exponents, and the reports' signs), while the whole face comes
after the window's first paint. The kept glyphs are the whole face's,
outlines, advances, kerning and metrics (its bounding box is not
recomputed), so that a text is drawn the same before and after the whole
arrives.
Usage: police_de_debut.py FONT OUT"""
import sys

from fontTools.ttLib import TTFont

from decoupe_police import decouper

PLAGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x393, 0x393), (0x3A9, 0x3A9), (0x2010, 0x2027), (0x202F, 0x203A),
          (0x2070, 0x207F), (0x20AC, 0x20AC), (0xFFFD, 0xFFFD)]


def main():
    source, sortie = sys.argv[1:3]
    police = TTFont(source, recalcTimestamp=False)
    tous = set(police.getBestCmap())
    voulus = {c for debut, fin in PLAGES for c in range(debut, fin + 1)} & tous
    decouper(police, voulus)
    police.save(sortie)
    if set(TTFont(sortie).getBestCmap()) != voulus:
        sys.exit(f"{sortie}: characters lost")


if __name__ == "__main__":
    main()
