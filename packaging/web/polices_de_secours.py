#!/usr/bin/env python3
"""Qt's own fonts for the page, which the program fetches after its first
paint (nothing the window shows as it opens is drawn in them): DejaVu Sans,
the page's default face (the reports are written in it) and the first
fallback of every other, stays whole; DejaVu Sans Mono, a fallback after
it, keeps only the characters that no other font draws (two). Every
character a user types or pastes is drawn as before, by the same face. All
without their hinting instructions, which Qt's FreeType engine in a page
never runs (it draws unhinted there). Checks that nothing drawn before is
lost.
Usage: polices_de_secours.py QT_WASM_FONT_FOLDER LIBERATION_FOLDER OUTPUT_FOLDER"""
import os
import sys

from fontTools.ttLib import TTFont

from decoupe_police import decouper

SECOURS = ["DejaVuSans.ttf", "DejaVuSansMono.ttf"]
PROPRES = ["LiberationSans-Regular.ttf", "LiberationMono-Regular.ttf"]


def caracteres(chemin):
    return set(TTFont(chemin).getBestCmap())


def main():
    dossier, liberation, sortie = sys.argv[1:4]
    dessines = set().union(*(caracteres(os.path.join(liberation, nom)) for nom in PROPRES))
    avant = set(dessines)
    for nom in SECOURS:
        chemin = os.path.join(dossier, nom)
        police = TTFont(chemin, recalcTimestamp=False)
        tous = set(police.getBestCmap())
        avant |= tous
        a_garder = tous if nom == SECOURS[0] else tous - dessines
        decouper(police, a_garder)
        chemin = os.path.join(sortie, nom)
        police.save(chemin)
        gardes = caracteres(chemin)
        dessines |= gardes
        print(f"{nom}: {len(tous)} characters, {len(gardes)} kept, {os.path.getsize(chemin)} bytes", file=sys.stderr)
    if dessines != avant:
        sys.exit(f"characters no font draws any more: {sorted(hex(c) for c in avant - dessines)[:20]}")


if __name__ == "__main__":
    main()
