#!/usr/bin/env python3
"""The page on a phone (390 × 844 at pixel ratio 3) and an upright tablet
(820 × 1180 at 2), with touch, in headless Chromium's device emulation: the
window takes the screen in a frame that a finger scrolls, at its own size
(not shrunk to fit); a tap reaches every box, where the on-screen keyboard's
text goes, and every button; a swipe brings the results into view and
another scrolls the table, where a tap places the caret.
Usage: tactile_test.py WEB_FOLDER ARTEFACTS"""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fenetre_page import RACINE_QT, RESULTATS, VALEURS  # noqa: E402
from navigateur import Navigateur  # noqa: E402

WEB, ARTEFACTS = sys.argv[1:3]
os.makedirs(ARTEFACTS, exist_ok=True)
RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FENETRES = f"""[...{RACINE_QT}.querySelectorAll('.qt-window')].filter(f => getComputedStyle(f).display !== 'none')
    .map(f => f.querySelector('canvas').getBoundingClientRect().toJSON())"""
# The window's boxes by accessible name, where the window lays them out
# (x, y, width, height), and its buttons; the results box; the strip below
# the results and "Fin", the window's own background, where a swipe scrolls
# the frame.
BOITES = {"Fréquence (Mhz)": (96, 24, 129, 26), "RL": (96, 72, 129, 26), "XL": (96, 112, 129, 26),
          "Impédance caractéristique": (96, 160, 129, 26), "Coefficient de vélocité": (96, 200, 129, 26),
          "Longueur max (m)": (96, 240, 129, 26), "Pas (cm)": (96, 280, 129, 25), "ROS": (96, 408, 129, 26)}
CALCULER = (96, 344, 129, 41)
FIN = (24, 528, 129, 41)
TABLE = (248, 24, 689, 553)
FOND_Y = 587
FENETRE = (954, 597)
APPAREILS = [("telephone", 390, 844, 3), ("tablette", 820, 1180, 2)]

reussis, echecs = [], []


def verifier(condition, quoi):
    (reussis if condition else echecs).append(quoi)
    print(("ok: " if condition else "FAILED: ") + quoi, flush=True)
    return condition


def centre(place):
    x, y, largeur, hauteur = place
    return x + largeur / 2, y + hauteur / 2


class Doigt:
    """One finger on the emulated touch screen, in the page's CSS pixels."""

    def __init__(self, n):
        self.n = n

    def evenement(self, type_, points):
        self.n.commande("Input.dispatchTouchEvent", type=type_,
                        touchPoints=[{"x": x, "y": y, "id": 1} for x, y in points])

    def toucher(self, x, y):
        self.evenement("touchStart", [(x, y)])
        time.sleep(0.05)
        self.evenement("touchEnd", [])

    def glisser(self, depart, arrivee, pas=15):
        """A swipe that comes to rest before the finger lifts: the view moves
        by the finger's way and glides no further."""
        (x0, y0), (x1, y1) = depart, arrivee
        self.evenement("touchStart", [(x0, y0)])
        for i in range(1, pas + 1):
            time.sleep(0.016)
            self.evenement("touchMove", [(x0 + (x1 - x0) * i / pas, y0 + (y1 - y0) * i / pas)])
        for _ in range(20):  # held still
            time.sleep(0.016)
            self.evenement("touchMove", [(x1, y1)])
        self.evenement("touchEnd", [])
        time.sleep(0.3)


def attendre_valeur(n, expression, delai=5):
    limite = time.monotonic() + delai
    while True:
        valeur = n.evaluer(expression)
        if valeur or time.monotonic() > limite:
            return valeur
        time.sleep(0.05)


def appareil(n, adresse, nom, largeur, hauteur, ratio):
    n.commande("Emulation.setDeviceMetricsOverride", width=largeur, height=hauteur, deviceScaleFactor=ratio,
               mobile=True)
    n.commande("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    n.ouvrir(adresse)
    n.attendre(f"!!(document.getElementById('chargement')?.hidden && {RACINE_QT}?.querySelector('input'))", delai=60)
    n.attendre(f"{FENETRES}.length === 1")
    n.attendre(f"!!{RACINE_QT}.activeElement && performance.now() - window.derniereImage > 300")
    doigt = Doigt(n)
    vue = n.evaluer(f"{FENETRES}[0]")
    largeur_page = n.evaluer("document.documentElement.clientWidth")
    # The frame takes the screen: its view within the page, which does not
    # scroll; the window inside at its own size, every box 129 px wide.
    verifier(vue["x"] >= 0 and vue["right"] <= largeur_page and vue["bottom"] <= hauteur and
             vue["width"] < FENETRE[0], f"{nom}: the frame within the page: {vue}")
    verifier(n.evaluer("document.scrollingElement.scrollWidth") <= largeur_page, f"{nom}: the page itself is as wide "
             "as the screen")
    n.capture(os.path.join(ARTEFACTS, f"tactile-{nom}-1.png"))
    origine = (vue["x"], vue["y"])
    decalage = [0, 0]  # how far the frame is scrolled, known from the swipes

    def ecran(x, y):
        return origine[0] + x - decalage[0], origine[1] + y - decalage[1]

    def montrer(place):
        """Swipes on the window's background to the frame's left end, where
        the place shows whole there, or else to its right end: a swipe past
        an end stops there, so the frame's scroll is known."""
        x, _, l, _ = place
        voulu = 0 if x + l + 8 <= vue["width"] else FENETRE[0] - vue["width"]
        if voulu == decalage[0]:
            return
        for _ in range(2):
            if voulu == 0:
                depart = ecran(decalage[0] + 10, FOND_Y)
                doigt.glisser(depart, (depart[0] + vue["width"] - 20, depart[1]))
            else:
                depart = ecran(decalage[0] + vue["width"] - 10, FOND_Y)
                doigt.glisser(depart, (depart[0] - vue["width"] + 20, depart[1]))
        time.sleep(1)  # any glide over
        decalage[0] = voulu

    # Each box: a tap gives it the focus, and the on-screen keyboard's text
    # goes there, and nowhere else.
    for nom_boite, place in BOITES.items():
        montrer(place)
        avant = n.evaluer(VALEURS)
        doigt.toucher(*ecran(*centre(place)))
        time.sleep(0.2)
        n.commande("Input.insertText", text="7")
        attendre_valeur(n, f"{VALEURS}[{json.dumps(nom_boite)}] !== {json.dumps(avant[nom_boite])}")
        apres = n.evaluer(VALEURS)
        changes = sorted(k for k in apres if apres[k] != avant[k])
        verifier(changes == [nom_boite] and apres[nom_boite].endswith("7"),
                 f"{nom}: a tap on {nom_boite}, then the keyboard's 7: {changes} {apres.get(nom_boite)!r}")
        n.touche("Backspace")
        attendre_valeur(n, f"{VALEURS}[{json.dumps(nom_boite)}] === {json.dumps(avant[nom_boite])}")
    # A table of 20 m, which the results' text area holds whole.
    montrer(BOITES["Longueur max (m)"])
    doigt.toucher(*ecran(*centre(BOITES["Longueur max (m)"])))
    n.touche("a", ["Control"])
    n.commande("Input.insertText", text="20")
    verifier(attendre_valeur(n, f"{VALEURS}['Longueur max (m)'] === '20'"), f"{nom}: the keyboard replaces a selection")
    # "Calculer" runs.
    montrer(CALCULER)
    doigt.toucher(*ecran(*centre(CALCULER)))
    verifier(attendre_valeur(n, f"{VALEURS}['ROS'] === '1,00'"), f"{nom}: a tap on Calculer runs")
    attendre_valeur(n, f"{RESULTATS}.value.startsWith('Long')")
    # The results: their right edge brought into view by a swipe on the
    # window, where a tap on a row's last column puts the caret there; a
    # swipe up in the table scrolls it, and a tap puts the caret on a row
    # far down. The keyboard's 7 shows where the caret was.
    montrer(TABLE)
    n.capture(os.path.join(ARTEFACTS, f"tactile-{nom}-2.png"))

    def sept_touche(x, y):
        avant = n.evaluer(f"{RESULTATS}.value").split("\n")
        doigt.toucher(*ecran(x, y))
        time.sleep(0.2)
        n.commande("Input.insertText", text="7")
        attendre_valeur(n, f"{RESULTATS}.value.length === {len(chr(10).join(avant)) + 1}")
        apres = n.evaluer(f"{RESULTATS}.value").split("\n")
        rang = next((i for i, (a, b) in enumerate(zip(avant, apres)) if a != b), -1)
        colonne = -1
        if rang >= 0:
            colonne = next((i for i, (a, b) in enumerate(zip(avant[rang], apres[rang])) if a != b),
                           min(len(avant[rang]), len(apres[rang])))
        n.touche("Backspace")
        return rang, colonne

    # The table's last column, its text ending some 10 px from the box's
    # right edge, and the view's third line.
    droite = TABLE[0] + TABLE[2] - 40
    rang, colonne = sept_touche(droite, 60)
    verifier(1 <= rang <= 4 and colonne >= 60,
             f"{nom}: the results' right edge reached: a tap there puts the caret on row {rang}, column {colonne}")
    doigt.glisser(ecran(droite, 500), ecran(droite, 150))
    time.sleep(1)
    rang, colonne = sept_touche(droite, 60)
    # Rows of some 17 px: the swipe of 350 px took the view some 20 rows
    # down at least.
    verifier(rang > 10, f"{nom}: a swipe up in the table and a tap: the caret on row {rang}")
    n.capture(os.path.join(ARTEFACTS, f"tactile-{nom}-3.png"))
    # All along, the page itself never moved: only the frame scrolled.
    deplacement = n.evaluer("[document.scrollingElement.scrollLeft, document.scrollingElement.scrollTop, "
                            "visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.scale]")
    verifier(deplacement == [0, 0, 0, 0, 1], f"{nom}: the page neither scrolled nor zoomed: {deplacement}")
    # "Fin", back at the window's left, ends the program.
    montrer(FIN)
    doigt.toucher(*ecran(*centre(FIN)))
    verifier(attendre_valeur(n, "!document.getElementById('fin').hidden"), f"{nom}: a tap on Fin ends the program")


def main():
    serveur = subprocess.Popen([sys.executable, os.path.join(RACINE, "scripts", "servir_web.py"), WEB, "0"],
                               stdout=subprocess.PIPE, text=True)
    adresse = serveur.stdout.readline().strip()
    try:
        for nom, largeur, hauteur, ratio in APPAREILS:
            print(f"== {nom}, {largeur} × {hauteur}", flush=True)
            with Navigateur(largeur=largeur, hauteur=hauteur) as n:
                n.avant_chaque_page("""
                    const mettre = CanvasRenderingContext2D.prototype.putImageData;
                    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
                        window.derniereImage = performance.now();
                        return mettre.apply(this, a);
                    };""")
                try:
                    appareil(n, adresse, nom, largeur, hauteur, ratio)
                except Exception as erreur:  # one device's failure does not hide the other's
                    n.capture(os.path.join(ARTEFACTS, f"tactile-{nom}-echec.png"))
                    verifier(False, f"{nom}: {type(erreur).__name__}: {erreur}")
    finally:
        serveur.terminate()
    print(f"{len(reussis)} passed, {len(echecs)} failed")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
