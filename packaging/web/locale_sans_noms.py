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
    """The start and end of an array's braces' body."""
    debut = re.search(r"\b" + nom + r"\[\] = \{\n", texte).end()
    fin = texte.index("\n};", debut)
    return debut, fin


class Table:
    """A table of locales as Qt generates it: its rows, where each names
    column's start and size stand in a row, and the names' characters."""

    def __init__(self, texte, lignes_de, tables):
        self.debut, self.fin = tableau(texte, lignes_de)
        self.corps = texte[self.debut:self.fin].split("\n")
        entete = self.corps[0].lstrip(" /").split()
        # Each range's start, then as many sizes in the same order.
        premier = entete.index("terr") + 1
        noms = entete[premier:]
        nombre = next(i for i, n in enumerate(noms) if n in ("currISO", "Sizes..."))
        self.rangs = {c: (premier + noms.index(c), premier + nombre + noms.index(c))
                      for colonnes in tables.values() for c in colonnes}
        self.tables = tables
        self.valeurs = {nom: [int(v, 0) for v in re.findall(r"0x[0-9a-fA-F]+|\d+", texte[slice(*tableau(texte, nom))])]
                        for nom in tables}

    @staticmethod
    def jetons(ligne):
        """A row's values (a brace group counts as one), and its comment."""
        code, _, commentaire = ligne.partition("//")
        return re.findall(r"\{[^{}]*\}|-?\d+", code.strip().strip("{},").strip()), commentaire

    def lignes(self):
        """Each row's comment, the characters of each of its names, its other values."""
        for ligne in self.corps[1:]:
            jetons, commentaire = self.jetons(ligne)
            if jetons:
                textes = {c: self.valeurs[table][int(jetons[self.rangs[c][0]]):
                                                 int(jetons[self.rangs[c][0]]) + int(jetons[self.rangs[c][1]])]
                          for table, colonnes in self.tables.items() for c in colonnes}
                autres = [j for i, j in enumerate(jetons) if all(i not in r for r in self.rangs.values())]
                yield commentaire.strip(), textes, autres


def reecrire(chemin, lignes_de, tables):
    texte = open(chemin, encoding="utf-8").read()
    table = Table(texte, lignes_de, tables)
    nouvelles = {nom: [] for nom in tables}
    lignes = []
    for ligne in table.corps[1:]:
        jetons, commentaire = table.jetons(ligne)
        if not jetons:
            lignes.append(ligne)
            continue
        gardee = commentaire.strip().startswith(GARDEES)
        for nom, colonnes in tables.items():
            for colonne in colonnes:
                rang, taille = table.rangs[colonne]
                if gardee:
                    morceau = table.valeurs[nom][int(jetons[rang]):int(jetons[rang]) + int(jetons[taille])]
                    jetons[rang] = str(placer(nouvelles[nom], morceau))
                else:
                    jetons[rang], jetons[taille] = "0", "0"
        lignes.append("    { " + ", ".join(jetons) + " }," + (" //" + commentaire if commentaire else ""))
    texte = texte[:table.debut] + "\n".join([table.corps[0]] + lignes) + texte[table.fin:]
    for nom in tables:
        d, f = tableau(texte, nom)
        hexa = [f"0x{v:x}" for v in nouvelles[nom]] or ["0x0"]
        texte = texte[:d] + ",\n".join(", ".join(hexa[i:i + 12]) for i in range(0, len(hexa), 12)) + texte[f:]
    verifier(open(chemin, encoding="utf-8").read(), texte, lignes_de, tables)
    os.unlink(chemin)
    open(chemin, "w", encoding="utf-8").write(texte)


def verifier(avant, apres, lignes_de, tables):
    """The kept locales' names as they were, the others' empty, every other
    value of every row as it was."""
    lus, ecrits = list(Table(avant, lignes_de, tables).lignes()), list(Table(apres, lignes_de, tables).lignes())
    if len(lus) != len(ecrits):
        sys.exit(f"{lignes_de}: {len(ecrits)} rows, not {len(lus)}")
    for (commentaire, textes, autres), (_, nouveaux, nouveaux_autres) in zip(lus, ecrits):
        vides = {c: [] for c in textes}
        if nouveaux_autres != autres or nouveaux != (textes if commentaire.startswith(GARDEES) else vides):
            sys.exit(f"{lignes_de}: the row of {commentaire} is not as it should be")


def placer(tableau_, morceau):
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
