#!/usr/bin/env python3
"""The row-cap click in Firefox and in WebKit (Debian's own), rounds
interleaved with the native program's: each round a fresh browser, a first
click, then a timed one, from the key to the last paint after the run,
beside the same click of the native program (NATIVE_COMMAND, run once a
round). Prints the medians in ms and the ratios; WebKit needs DISPLAY.
Usage: banc_moteurs.py WEB_FOLDER ROUNDS NATIVE_COMMAND..."""
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from fenetre_page import RACINE_QT, RESULTATS  # noqa: E402
from pilotes import Firefox, WebKit, copie_sondee  # noqa: E402

WEB, TOURS, NATIF = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
FENETRES = f"[...{RACINE_QT}.querySelectorAll('.qt-window')].filter(f => getComputedStyle(f).display !== 'none')"


def ouvrir(n, adresse):
    n.ouvrir(adresse)
    n.attendre(f"!!(document.getElementById('chargement')?.hidden && {RACINE_QT}?.querySelector('input'))",
               delai=60)
    n.attendre(f"!!{RACINE_QT}.activeElement && performance.now() - window.derniereImage > 300")


def pas_minuscule(n):
    """Pas (cm) 0.0001: the sweep reaches the row cap. Back on "Calculer"."""
    for _ in range(10):
        n.touche("Tab")
    n.touche("a", ["Control"])
    n.taper("0.0001")
    n.touche("Tab")


def clic(n):
    """Space on "Calculer", to the last paint after the run, in ms; then the
    row cap's report closed."""
    n.evaluer(f"(() => {{ {RESULTATS}.value = ''; window.derniereImage = 0; window.debutClic = performance.now();"
              " return true; })()")
    n.touche("Space")
    n.attendre(f"{RESULTATS}.value.length > 1e4", delai=120)
    n.attendre("window.derniereImage && performance.now() - window.derniereImage > 500", delai=120)
    duree = n.evaluer("window.derniereImage - window.debutClic")
    n.touche("Enter")
    n.attendre(f"{FENETRES}.length === 1", delai=60)
    return duree


def main():
    dossier = copie_sondee(WEB)
    serveur = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..", "scripts",
                                                             "servir_web.py"), dossier, "0"],
                               stdout=subprocess.PIPE, text=True)
    adresse = serveur.stdout.readline().strip()
    try:
        for moteur in (Firefox, WebKit):
            clics, natifs = [], []
            for _ in range(TOURS):
                with moteur() as n:
                    ouvrir(n, adresse)
                    pas_minuscule(n)
                    clic(n)
                    clics.append(clic(n))
                natifs.append(float(subprocess.run(NATIF, check=True, capture_output=True, text=True).stdout))
            rapports = [w / c for w, c in zip(clics, natifs)]
            print(f"{moteur.nom}, row-cap click: browser median {statistics.median(clics):.0f} ms, native median "
                  f"{statistics.median(natifs):.0f} ms; ratio round by round: median "
                  f"{statistics.median(rapports):.2f}, best {min(rapports):.2f}, worst {max(rapports):.2f}", flush=True)
    finally:
        serveur.terminate()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    main()
