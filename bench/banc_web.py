#!/usr/bin/env python3
"""The web build's figures in headless Chromium, rounds interleaved with the
native program's: each round a fresh browser (the page's first paint from
127.0.0.1), then a row-cap click after a first, beside the same click of
the native program (NATIVE_COMMAND, run once a round); then a copy of the
row-cap table; then twenty row-cap clicks in one page, with the WebAssembly
heap after each; and the sizes of what the page downloads, plain and
gzipped. Prints medians in ms.
Usage: banc_web.py WEB_FOLDER ROUNDS NATIVE_COMMAND..."""
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from navigateur import Navigateur  # noqa: E402

WEB, TOURS, NATIF = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
MARGE_TAS = 100  # MiB over the first row-cap click's heap
RACINE_QT = "document.querySelector('#qt-shadow-container')?.shadowRoot"
RESULTATS = "document.querySelector('#qt-shadow-container').shadowRoot.querySelector('textarea[aria-label=\"Résultats\"]')"
PEINTURE = """
    const mettre = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
        window.premiereImage ??= performance.now();
        window.derniereImage = performance.now();
        return mettre.apply(this, a);
    };"""


def ouvrir(n, adresse):
    n.commande("Page.addScriptToEvaluateOnNewDocument", source=PEINTURE)
    n.ouvrir(adresse)
    n.attendre(f"!!(document.getElementById('chargement')?.hidden && {RACINE_QT}?.querySelector('input'))")
    n.attendre("window.premiereImage")
    # Qt drops the keys that come before its window is active.
    n.attendre(f"!!{RACINE_QT}.activeElement && performance.now() - window.derniereImage > 300")
    return n.evaluer("window.premiereImage")


def pas_minuscule(n):
    """Pas (cm) 0.0001: the sweep reaches the row cap. Back on "Calculer"."""
    for _ in range(10):
        n.touche("Tab")
    n.touche("a", ["Control"])
    n.taper("0.0001")
    n.touche("Tab")


def clic(n):
    """Space on "Calculer", to the last paint after the run, in ms: the run
    is over once the results' text comes again, and the page is idle once no
    paint came for half a second."""
    n.evaluer(f"{RESULTATS}.value = ''; window.derniereImage = 0")
    debut = n.evaluer("performance.now()")
    n.touche("Space")
    n.attendre(f"{RESULTATS}.value.length > 1e4", delai=60)
    n.attendre("window.derniereImage && performance.now() - window.derniereImage > 500", delai=60)
    duree = n.evaluer("window.derniereImage") - debut
    # The run stopped at the row cap says so in a report: closed, untimed.
    n.touche("Enter")
    n.attendre(f"[...{RACINE_QT}.querySelectorAll('.qt-window')].filter(f => getComputedStyle(f).display !== 'none')"
               ".length === 1", delai=60)
    return duree


def copie(n):
    """From "Calculer", Tab to the results, Ctrl+A, Ctrl+C: seconds until the
    clipboard holds the text, and the longest gap, in ms, between the ticks
    of a 20 ms timer meanwhile (how long the page was held)."""
    n.evaluer("navigator.clipboard.writeText('marque')")
    for _ in range(8):  # "Résultats", eight Tabs from "Calculer"
        n.touche("Tab")
    n.touche("a", ["Control"])
    n.evaluer("window.ecarts = []; window.tic = performance.now(); setInterval(() => {"
              " const t = performance.now(); window.ecarts.push(t - window.tic); window.tic = t; }, 20)")
    debut = time.monotonic()
    n.copier()
    n.attendre("navigator.clipboard.readText().then(t => t !== 'marque')", delai=120, pas=0.5)
    return time.monotonic() - debut, n.evaluer("Math.max(...window.ecarts)")


def tas(n):
    return n.evaluer("window.impedancesModule.HEAP8.buffer.byteLength") / 2**20


def main():
    serveur = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..", "scripts",
                                                             "servir_web.py"), WEB, "0"],
                               stdout=subprocess.PIPE, text=True)
    adresse = serveur.stdout.readline().strip()
    peintures, clics_web, clics_natifs = [], [], []
    try:
        for _ in range(TOURS):
            with Navigateur() as n:
                peintures.append(ouvrir(n, adresse))
                pas_minuscule(n)
                clic(n)
                clics_web.append(clic(n))
            clics_natifs.append(float(subprocess.run(NATIF, check=True, capture_output=True, text=True).stdout))
        with Navigateur() as n:
            n.commande("Browser.grantPermissions", origin=adresse.rstrip("/"),
                       permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
            ouvrir(n, adresse)
            pas_minuscule(n)
            clic(n)
            duree_copie, tenue = copie(n)
        with Navigateur() as n:
            ouvrir(n, adresse)
            avant = tas(n)
            pas_minuscule(n)
            tailles = []
            for _ in range(20):
                clic(n)
                tailles.append(tas(n))
    finally:
        serveur.terminate()

    rapports = [w / c for w, c in zip(clics_web, clics_natifs)]
    print(f"first paint from 127.0.0.1: median {statistics.median(peintures):.0f} ms, "
          f"worst {max(peintures):.0f} ms, {TOURS} fresh browsers")
    print(f"row-cap click: browser median {statistics.median(clics_web):.0f} ms, "
          f"native median {statistics.median(clics_natifs):.0f} ms; ratio round by round: median "
          f"{statistics.median(rapports):.2f}, worst {max(rapports):.2f}")
    print(f"WebAssembly heap: {avant:.0f} MiB at load, {tailles[0]:.0f} MiB after the first row-cap click, "
          f"{tailles[-1]:.0f} MiB after twenty ({tailles[-1] - tailles[0]:+.0f} MiB); click by click: "
          + " ".join(f"{t:.0f}" for t in tailles))
    print(f"row-cap table, Ctrl+A then Ctrl+C: on the clipboard in {duree_copie:.1f} s, "
          f"the page held at most {tenue:.0f} ms at a time")
    gzippes = {}
    for nom in sorted(os.listdir(WEB)):
        donnees = open(os.path.join(WEB, nom), "rb").read()
        gzippes[nom] = len(gzip.compress(donnees, 9)) / 1e6
        print(f"{nom}: {len(donnees) / 1e6:.2f} MB, {gzippes[nom]:.2f} MB gzipped")
    # The bounds the web build is held to.
    bornes = [("first paint at most 1 s", max(peintures) <= 1000),
              ("row-cap click at most twice the native one (median of the rounds' ratios)",
               statistics.median(rapports) <= 2),
              (f"heap after twenty clicks at most the first's plus {MARGE_TAS} MiB", tailles[-1] <= tailles[0] + MARGE_TAS),
              ("the .wasm at most 4 MB gzipped", gzippes["impedances-ligne.wasm"] <= 4)]
    for quoi, respectee in bornes:
        print(("held: " if respectee else "NOT HELD: ") + quoi)
    sys.exit(0 if all(t for _, t in bornes) else 1)


if __name__ == "__main__":
    main()
