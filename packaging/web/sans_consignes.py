#!/usr/bin/env python3
"""A font for the page without its hinting instructions: Qt's FreeType
engine in a page draws unhinted and never runs them, and they are a third
of Liberation's bytes. Every character, outline and layout rule stays.
Usage: sans_consignes.py FONT OUT"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main():
    source, sortie = sys.argv[1:3]
    police = TTFont(source, recalcTimestamp=False)
    caracteres = set(police.getBestCmap())
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.glyph_names = True
    options.notdef_outline = True
    options.recalc_timestamp = False
    decoupe = subset.Subsetter(options)
    decoupe.populate(unicodes=caracteres)
    decoupe.subset(police)
    police.save(sortie)
    if set(TTFont(sortie).getBestCmap()) != caracteres:
        sys.exit(f"{sortie}: characters lost")


if __name__ == "__main__":
    main()
