#!/usr/bin/env python3
"""Qt's French for a page: of a compiled translation (.qm), only the
messages whose context and source text are both written in the given
libraries. Qt looks a message up by the source text its code holds: one
that no linked code holds is never asked for. Every message kept is found
again in the output by Qt's own hash of its source text and comment, which
is checked against the hash the translation itself gives.
Usage: traduction_partielle.py IN.qm OUT.qm LIBRARY..."""
import struct
import sys

MAGIE = bytes.fromhex("3CB86418CAEF9C95CD211CBF60A1BDDD")
HACHES, MESSAGES = 0x42, 0x69
FIN, TRADUCTION, OBSOLETE, SOURCE, CONTEXTE, COMMENTAIRE = 1, 3, 5, 6, 7, 8


def blocs(donnees):
    if donnees[:16] != MAGIE:
        sys.exit("not a compiled Qt translation")
    position, resultat = 16, []
    while position < len(donnees):
        etiquette, longueur = donnees[position], struct.unpack(">I", donnees[position + 1:position + 5])[0]
        resultat.append((etiquette, donnees[position + 5:position + 5 + longueur]))
        position += 5 + longueur
    return resultat


def messages(bloc):
    """Each message's bytes, by its offset in the block, and its fields."""
    position, resultat = 0, {}
    while position < len(bloc):
        debut, champs = position, {}
        while True:
            etiquette = bloc[position]
            position += 1
            if etiquette == FIN:
                break
            if etiquette == OBSOLETE:
                continue
            if etiquette not in (TRADUCTION, SOURCE, CONTEXTE, COMMENTAIRE):
                sys.exit(f"unknown field {etiquette} at {position - 1}")
            longueur = struct.unpack(">I", bloc[position:position + 4])[0]
            position += 4
            longueur = 0 if longueur == 0xFFFFFFFF else longueur
            champs[etiquette] = bloc[position:position + longueur]
            position += longueur
        resultat[debut] = (bloc[debut:position], champs)
    return resultat


def hache_elf(octets):
    """Qt's hash of a message's source text and comment."""
    h = 0
    for octet in octets:
        h = ((h << 4) + octet) & 0xFFFFFFFF
        haut = h & 0xF0000000
        if haut:
            h ^= haut >> 24
        h &= ~haut & 0xFFFFFFFF
    return h or 1


def main():
    entree, sortie, bibliotheques = sys.argv[1], sys.argv[2], sys.argv[3:]
    ecrit = b"".join(open(chemin, "rb").read() for chemin in bibliotheques)
    tous = dict(blocs(open(entree, "rb").read()))
    paires = [struct.unpack(">II", tous[HACHES][i:i + 8]) for i in range(0, len(tous[HACHES]), 8)]
    lus = messages(tous[MESSAGES])
    for hache, decalage in paires:
        champs = lus[decalage][1]
        if hache_elf(champs.get(SOURCE, b"") + champs.get(COMMENTAIRE, b"")) != hache:
            sys.exit(f"the message at {decalage} does not hash as Qt hashes it")
    gardes, nouveau = {}, b""
    for decalage, (octets, champs) in lus.items():
        if champs.get(SOURCE, b"") in ecrit and champs.get(CONTEXTE, b"") in ecrit:
            gardes[decalage] = len(nouveau)
            nouveau += octets
    haches = b"".join(struct.pack(">II", h, gardes[d]) for h, d in paires if d in gardes)
    resultat = MAGIE
    for etiquette, bloc in blocs(open(entree, "rb").read()):
        bloc = {HACHES: haches, MESSAGES: nouveau}.get(etiquette, bloc)
        resultat += bytes([etiquette]) + struct.pack(">I", len(bloc)) + bloc
    open(sortie, "wb").write(resultat)
    print(f"{sortie}: {len(gardes)} of {len(lus)} messages", file=sys.stderr)


if __name__ == "__main__":
    main()
