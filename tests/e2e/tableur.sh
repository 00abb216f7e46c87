#!/usr/bin/env bash
# The default table copied from the real program, under a French and an
# English desktop, and opened by LibreOffice Calc from the HTML the program
# put on the clipboard: a header row of the seven column words, then 351 rows
# of seven cells, each a number, with the values of the table.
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

for langue in fr_FR en_US; do
    LC_ALL=$langue.UTF-8 "$programme" </dev/null >"$artefacts/programme-$langue.log" 2>&1 &
    fenetre_pid=$!
    fenetre=$(timeout 10 xdotool search --sync --name '^Ulvo, Imp' | head -1)
    xdotool windowfocus --sync "$fenetre"
    xdotool mousemove --window "$fenetre" 160 364 click 1 # Calculer
    sleep 0.5
    printf 'marque' | xclip -selection clipboard -i
    xdotool mousemove --window "$fenetre" 590 300 click 1
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 100); do
        xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'text/html' && break
        sleep 0.1
    done
    xclip -selection clipboard -t text/html -o >"$travail/tableau-$langue.html" || echec "$langue: no HTML was copied"
    kill "$fenetre_pid"
    wait "$fenetre_pid" 2>/dev/null || true
    fenetre_pid=""

    LC_ALL=$langue.UTF-8 timeout 120 soffice --headless --norestore "-env:UserInstallation=file://$travail/profil" \
        --infilter=calc_HTML_WebQuery --convert-to fods --outdir "$travail" "$travail/tableau-$langue.html" \
        >"$artefacts/soffice-$langue.log" 2>&1 || { cat "$artefacts/soffice-$langue.log"; echec "$langue: soffice"; }
    cp "$travail/tableau-$langue.html" "$travail/tableau-$langue.fods" "$artefacts/"
    python3 - "$travail/tableau-$langue.fods" "$langue" <<'EOF'
import sys
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
fichier, langue = sys.argv[1], sys.argv[2]

def cellules(rangee):
    for cellule in rangee.iter("{%s}table-cell" % TABLE):
        for _ in range(int(cellule.get("{%s}number-columns-repeated" % TABLE, "1"))):
            yield cellule

rangees = []
for rangee in ET.parse(fichier).getroot().iter("{%s}table-row" % TABLE):
    ligne = [c for c in cellules(rangee) if c.get("{%s}value-type" % OFFICE)]
    if ligne:
        rangees.append(ligne)

def echec(message):
    print("FAILED: %s: %s" % (langue, message))
    sys.exit(1)

if len(rangees) != 1 + 351:
    echec("%d rows, expected the header and 351" % len(rangees))
entete = ["".join(c.itertext()).strip() for c in rangees[0]]
if entete != ["Long", "Rs", "Xs", "L+/C-", "Rp", "Xp", "L+/C-"]:
    echec("header %r" % entete)
for numero, rangee in enumerate(rangees[1:]):
    types = [c.get("{%s}value-type" % OFFICE) for c in rangee]
    if types != ["float"] * 7:
        echec("row %d holds %r" % (numero, types))
    valeurs = [float(c.get("{%s}value" % OFFICE)) for c in rangee]
    # The default table: a matched load, the same impedance at every length.
    attendues = [numero / 10, 600, 0, 0, 600, 99999, 1122.78]
    if any(abs(v - a) > 1e-9 for v, a in zip(valeurs, attendues)):
        echec("row %d is %r, expected %r" % (numero, valeurs, attendues))
print("%s: %d rows of 7 numbers and a header, each value in its own cell" % (langue, len(rangees) - 1))
EOF
done
echo "1 passed, 0 failed"
