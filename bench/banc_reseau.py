#!/usr/bin/env python3
"""The page on a phone's network, in headless Chromium: the "slow 4G" of web
audits (1.6 Mbit/s down, 750 kbit/s up, 150 ms, the processor slowed 4
times), the folder served compressed as a host serves it (scripts/
servir_web.py). Each round a fresh profile: the first visit, then a second
in the same profile, each from the navigation to Qt's first paint, with the
bytes that crossed the network. Then the sizes of the module, plain, gzip -9
and brotli -q 11 (where Python has brotli). Prints medians; fails when a
bound is not held.
Usage: banc_reseau.py WEB_FOLDER ROUNDS"""
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from navigateur import Navigateur  # noqa: E402

try:
    import brotli
except ImportError:
    brotli = None

WEB, TOURS = sys.argv[1], int(sys.argv[2])
RACINE_QT = "document.querySelector('#qt-shadow-container')?.shadowRoot"
PEINTURE = """
    const mettre = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
        window.premiereImage ??= performance.now();
        return mettre.apply(this, a);
    };"""
PREMIERE_BORNE_S, SUIVANTE_BORNE_S = 10, 1


def visite(n, adresse):
    """Navigation to the first paint, in s, and the bytes received."""
    n.evenements.clear()
    n.ouvrir(adresse)
    n.attendre(f"!!(window.premiereImage && {RACINE_QT}?.querySelector('input'))", delai=180)
    recus = sum(e["params"].get("encodedDataLength", 0) for e in n.evenements
                if e.get("method") == "Network.loadingFinished")
    return n.evaluer("window.premiereImage") / 1000, recus


def main():
    serveur = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..", "scripts",
                                                             "servir_web.py"), WEB, "0"],
                               stdout=subprocess.PIPE, text=True)
    adresse = serveur.stdout.readline().strip()
    premieres, suivantes, octets_premiere, octets_suivante = [], [], [], []
    try:
        for _ in range(TOURS):
            with Navigateur() as n:
                n.commande("Page.addScriptToEvaluateOnNewDocument", source=PEINTURE)
                n.commande("Network.enable")
                n.commande("Network.emulateNetworkConditions", offline=False, latency=150,
                           downloadThroughput=200000, uploadThroughput=93750)
                n.commande("Emulation.setCPUThrottlingRate", rate=4)
                duree, recus = visite(n, adresse)
                premieres.append(duree)
                octets_premiere.append(recus)
                # The offline worker takes the files once the program runs.
                n.attendre("navigator.serviceWorker.controller !== null", delai=120)
                time.sleep(1)
                duree, recus = visite(n, adresse)
                suivantes.append(duree)
                octets_suivante.append(recus)
    finally:
        serveur.terminate()

    print(f"slow 4G, first visit: median {statistics.median(premieres):.1f} s, worst {max(premieres):.1f} s, "
          f"{statistics.median(octets_premiere) / 1e6:.2f} MB received")
    print(f"slow 4G, next visit: median {statistics.median(suivantes):.2f} s, worst {max(suivantes):.2f} s, "
          f"{statistics.median(octets_suivante) / 1e3:.0f} kB received")
    module = open(os.path.join(WEB, "impedances-ligne.wasm"), "rb").read()
    tailles = f"module {len(module) / 1e6:.2f} MB, {len(gzip.compress(module, 9)) / 1e6:.2f} MB gzip -9"
    if brotli:
        tailles += f", {len(brotli.compress(module, quality=11)) / 1e6:.2f} MB brotli -q 11"
    print(tailles)
    bornes = [(f"first visit at most {PREMIERE_BORNE_S} s", max(premieres) <= PREMIERE_BORNE_S),
              (f"next visit at most {SUIVANTE_BORNE_S} s", max(suivantes) <= SUIVANTE_BORNE_S)]
    for quoi, respectee in bornes:
        print(("held: " if respectee else "NOT HELD: ") + quoi)
    sys.exit(0 if all(t for _, t in bornes) else 1)


if __name__ == "__main__":
    main()
