#!/usr/bin/env python3
"""Qt's locale tables for a page that writes no date and no language's
name: the names of months and days, of languages and territories in their
own tongue and of currencies kept for the C locale and French alone; every
other locale's are empty. Its numbers' signs (decimal mark, group, minus…),
which the page's boxes follow, stay every locale's. Rewrites Qt's generated
tables in the source tree given, each file anew (the tree's files may be
links to a shared source).
Usage: locale_sans_noms.py QT_SOURCE"""
import os
import re
import sys

GARDEES = ("C/", "French/")
# Each table of names, the columns of the rows that point into it.
LOCALE = ("src/corelib/text/qlocale_data_p.h", "locale_data",
          {"days_data": ["slDay", "lDays", "ssDys", "sDays", "snDay", "nDays"],
           "endonyms_data": ["ntLng", "ntTer"],
           "currency_display_name_data": ["crDsp"]})
CALENDRIER = ("src/corelib/time/qromancalendar_data_p.h", "locale_data",
              {"months_data": ["sLong", "long", "sShrt", "short", "sNarw", "narow"]})


def tableau(texte, nom):
    """The start and end of an array's braces' body, and its values."""
    debut = re.search(r"\b" + nom + r"\[\] = \{\n", texte).end()
    fin = texte.index("\n};", debut)
    return debut, fin


def reecrire(chemin, lignes_de, tables):
    texte = open(chemin, encoding="utf-8").read()
    debut, fin = tableau(texte, lignes_de)
    corps = texte[debut:fin].split("\n")
    entete = corps[0].lstrip(" /").split()
    # Indices of each range's start, then as many sizes in the same order.
    premier = entete.index("terr") + 1
    noms = entete[premier:]
    nombre = next(i for i, n in enumerate(noms) if n in ("currISO", "Sizes..."))
    noms = noms[:nombre]
    valeurs = {nom: [int(v, 0) for v in re.findall(r"0x[0-9a-fA-F]+|\d+", texte[slice(*tableau(texte, nom))])]
               for nom in tables}
    nouvelles = {nom: [] for nom in tables}
    lignes = []
    for ligne in corps[1:]:
        code, _, commentaire = ligne.partition("//")
        jetons = re.findall(r"\{[^{}]*\}|-?\d+", code.strip().strip("{},").strip()) if code.strip() else []
        if not jetons:
            lignes.append(ligne)
            continue
        gardee = commentaire.strip().startswith(GARDEES)
        for table, colonnes in tables.items():
            for colonne in colonnes:
                rang = premier + noms.index(colonne)
                taille = premier + nombre + noms.index(colonne)
                if gardee:
                    morceau = valeurs[table][int(jetons[rang]):int(jetons[rang]) + int(jetons[taille])]
                    jetons[rang] = str(Placer(nouvelles[table], morceau))
                else:
                    jetons[rang], jetons[taille] = "0", "0"
        lignes.append("    { " + ", ".join(jetons) + " }," + (" //" + commentaire if commentaire else ""))
    texte = texte[:debut] + "\n".join([corps[0]] + lignes) + texte[fin:]
    for table in tables:
        d, f = tableau(texte, table)
        hexa = [f"0x{v:x}" for v in nouvelles[table]] or ["0x0"]
        texte = texte[:d] + ",\n".join(", ".join(hexa[i:i + 12]) for i in range(0, len(hexa), 12)) + texte[f:]
    Verifier(open(chemin, encoding="utf-8").read(), texte, lignes_de, tables)
    os.unlink(chemin)
    open(chemin, "w", encoding="utf-8").write(texte)


def Lire(texte, lignes_de, tables):
    """Each row's comment, the text of each of its names, its other values."""
    debut, fin = tableau(texte, lignes_de)
    corps = texte[debut:fin].split("\n")
    entete = corps[0].lstrip(" /").split()
    premier = entete.index("terr") + 1
    noms = entete[premier:]
    nombre = next(i for i, n in enumerate(noms) if n in ("currISO", "Sizes..."))
    valeurs = {nom: [int(v, 0) for v in re.findall(r"0x[0-9a-fA-F]+|\d+", texte[slice(*tableau(texte, nom))])]
               for nom in tables}
    rangs = {c: (premier + noms.index(c), premier + nombre + noms.index(c)) for cs in tables.values() for c in cs}
    resultat = []
    for ligne in corps[1:]:
        code, _, commentaire = ligne.partition("//")
        jetons = re.findall(r"\{[^{}]*\}|-?\d+", code.strip().strip("{},").strip()) if code.strip() else []
        if jetons:
            textes = {c: valeurs[table][int(jetons[rangs[c][0]]):int(jetons[rangs[c][0]]) + int(jetons[rangs[c][1]])]
                      for table, colonnes in tables.items() for c in colonnes}
            autres = [j for i, j in enumerate(jetons) if all(i not in r for r in rangs.values())]
            resultat.append((commentaire.strip(), textes, autres))
    return resultat


def Verifier(avant, apres, lignes_de, tables):
    """The kept locales' names as they were, the others' empty, every other
    value of every row as it was."""
    lus, ecrits = Lire(avant, lignes_de, tables), Lire(apres, lignes_de, tables)
    if len(lus) != len(ecrits):
        sys.exit(f"{lignes_de}: {len(ecrits)} rows, not {len(lus)}")
    for (commentaire, textes, autres), (_, nouveaux, nouveaux_autres) in zip(lus, ecrits):
        vides = {c: [] for c in textes}
        if nouveaux_autres != autres or nouveaux != (textes if commentaire.startswith(GARDEES) else vides):
            sys.exit(f"{lignes_de}: the row of {commentaire} is not as it should be")


def Placer(tableau_, morceau):
    """Where the characters stand in the new table, added once."""
    for i in range(len(tableau_) - len(morceau) + 1):
        if tableau_[i:i + len(morceau)] == morceau:
            return i
    tableau_ += morceau
    return len(tableau_) - len(morceau)


def main():
    source = sys.argv[1]
    for chemin, lignes_de, tables in (LOCALE, CALENDRIER):
        reecrire(os.path.join(source, chemin), lignes_de, tables)


if __name__ == "__main__":
    main()
