#!/usr/bin/env bash
# The default table copied from the real program and opened by LibreOffice
# Calc from the HTML the program put on the clipboard, the two in crossed
# languages (a French program and an English Calc, and the reverse): a header
# row of the seven column words, then 351 rows of seven cells, each a number,
# with the values of the table. Then, with negative values (RL 50, XL -100), a
# selection from inside one row to inside another: each value a number in
# its own column, the first row's under their headings, not from column A.
# Usage: tableur.sh PROGRAM ARTEFACTS
set -euo pipefail

programme=$(realpath "$1")
artefacts=$2
mkdir -p "$artefacts"
artefacts=$(realpath "$artefacts")
echec() { echo "FAILED: $*"; exit 1; }
for outil in Xvfb xdotool xclip soffice python3; do
    command -v "$outil" >/dev/null || echec "missing tool: $outil (scripts/dependances.sh tableur installs it)"
done

xvfb=""
fenetre_pid=""
travail=$(mktemp -d)
arreter() {
    [[ -n $fenetre_pid ]] && kill "$fenetre_pid" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$travail"
}
trap arreter EXIT
source "$(dirname "$0")/xvfb.sh"
demarrer_xvfb "$artefacts/xvfb-tableur.log"

copier() { # KEYS...: the keys that select, then Ctrl+C; the HTML into $travail/$nom.html
    printf 'marque' | xclip -selection clipboard -i
    xdotool mousemove --window "$fenetre" 590 300 click 1
    xdotool key --delay 30 "$@" ctrl+c
    for _ in $(seq 100); do
        xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'text/html' && break
        sleep 0.1
    done
    xclip -selection clipboard -t text/html -o >"$travail/$nom.html" || echec "$nom: no HTML was copied"
}

ouvrir() { # LANGUAGE: Calc in that language reads $travail/$nom.html into .fods
    LC_ALL=$1.UTF-8 timeout 120 soffice --headless --norestore "-env:UserInstallation=file://$travail/profil-$1" \
        --infilter=calc_HTML_WebQuery --convert-to fods --outdir "$travail" "$travail/$nom.html" \
        >"$artefacts/soffice-$nom.log" 2>&1 || { cat "$artefacts/soffice-$nom.log"; echec "$nom: soffice"; }
    cp "$travail/$nom.html" "$travail/$nom.fods" "$artefacts/"
}

for paire in fr_FR:en_US en_US:fr_FR; do
    langue=${paire%%:*}
    tableur=${paire##*:}
    LC_ALL=$langue.UTF-8 "$programme" </dev/null >"$artefacts/programme-$langue.log" 2>&1 &
    fenetre_pid=$!
    fenetre=$(timeout 10 xdotool search --sync --name '^Ulvo, Imp' | head -1)
    xdotool windowfocus --sync "$fenetre"
    xdotool mousemove --window "$fenetre" 160 364 click 1 # Calculer
    sleep 0.5
    nom=tableau-$langue-$tableur
    copier ctrl+a
    # RL 50, XL -100: values of both signs. Inside the third line's Rs to inside the sixth's.
    xdotool mousemove --window "$fenetre" 160 84 click --repeat 3 1 type 50
    xdotool mousemove --window "$fenetre" 160 124 click --repeat 3 1 type -- -100
    xdotool mousemove --window "$fenetre" 160 364 click 1
    sleep 0.5
    nom=partiel-$langue-$tableur
    copier ctrl+Home Down Down Right Right Right Right Right Right Right Right Right Right Right Right \
        shift+Down shift+Down shift+Down
    kill "$fenetre_pid"
    wait "$fenetre_pid" 2>/dev/null || true
    fenetre_pid=""
    for nom in tableau-$langue-$tableur partiel-$langue-$tableur; do
        ouvrir "$tableur"
    done
    python3 - "$travail" "$langue-$tableur" <<'PYTHON'
import sys
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
travail, langues = sys.argv[1], sys.argv[2]

def echec(message):
    print("FAILED: %s: %s" % (langues, message))
    sys.exit(1)

def feuille(nom):
    """Each row as its cells by column: (value type, value, text), or None where empty."""
    rangees = []
    for rangee in ET.parse("%s/%s-%s.fods" % (travail, nom, langues)).getroot().iter("{%s}table-row" % TABLE):
        ligne = []
        for cellule in rangee.iter("{%s}table-cell" % TABLE):
            type_ = cellule.get("{%s}value-type" % OFFICE)
            contenu = (type_, cellule.get("{%s}value" % OFFICE), "".join(cellule.itertext()).strip()) if type_ else None
            ligne += [contenu] * int(cellule.get("{%s}number-columns-repeated" % TABLE, "1"))
        while ligne and ligne[-1] is None:
            ligne.pop()
        if ligne:
            rangees.append(ligne)
    return rangees

rangees = feuille("tableau")
if len(rangees) != 1 + 351:
    echec("%d rows, expected the header and 351" % len(rangees))
entete = [c[2] for c in rangees[0]]
if entete != ["Long", "Rs", "Xs", "L+/C-", "Rp", "Xp", "L+/C-"]:
    echec("header %r" % entete)
for numero, rangee in enumerate(rangees[1:]):
    if [c and c[0] for c in rangee] != ["float"] * 7:
        echec("row %d holds %r" % (numero, rangee))
    valeurs = [float(c[1]) for c in rangee]
    # The default table: a matched load, the same impedance at every length.
    attendues = [numero / 10, 600, 0, 0, 600, 99999, 1122.78]
    if any(abs(v - a) > 1e-9 for v, a in zip(valeurs, attendues)):
        echec("row %d is %r, expected %r" % (numero, valeurs, attendues))
print("%s: %d rows of 7 numbers and a header, each value in its own cell" % (langues, len(rangees) - 1))

# From inside row 00.10's Rs to inside row 00.40's Rs: that row's Rs to its
# last column, two whole rows, then 00.40's Long and Rs; every value a number.
rangees = feuille("partiel")
colonnes = [[i for i, c in enumerate(r) if c is not None] for r in rangees]
if colonnes != [list(range(1, 7)), list(range(7)), list(range(7)), [0, 1]]:
    echec("the partial selection fills the columns %r" % colonnes)
for rangee in rangees:
    if any(c is not None and c[0] != "float" for c in rangee):
        echec("the partial selection holds %r" % rangee)
longueurs = [float(r[0][1]) for r in rangees[1:]]
if longueurs != [0.2, 0.3, 0.4] or float(rangees[1][1][1]) <= 0 or not any(float(c[1]) < 0 for r in rangees for c in r if c):
    echec("the partial selection's values are %r" % rangees)
print("%s: a partial selection of 4 rows, each value a number under its heading" % langues)
PYTHON
done
echo "1 passed, 0 failed"
