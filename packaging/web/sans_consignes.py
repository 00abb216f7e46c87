#!/usr/bin/env python3
"""A font for the page without its hinting instructions: Qt's FreeType
engine in a page draws unhinted and never runs them, and they are a third
of Liberation's bytes. Every character, outline and layout rule stays.
Usage: sans_consignes.py FONT OUT"""
import sys

from fontTools.ttLib import TTFont

from decoupe_police import decouper


def main():
    source, sortie = sys.argv[1:3]
    police = TTFont(source, recalcTimestamp=False)
    caracteres = set(police.getBestCmap())
    decouper(police, caracteres)
    police.save(sortie)
    if set(TTFont(sortie).getBestCmap()) != caracteres:
        sys.exit(f"{sortie}: characters lost")


if __name__ == "__main__":
    main()
