#!/usr/bin/env python3
"""The page in each browser engine, with real keys: Chromium over the DevTools
protocol, Firefox over WebDriver BiDi, WebKit (Safari's engine) over W3C
WebDriver. In each: the window, the keys users press (Tab and Shift+Tab,
arrows with Shift and Ctrl, Home and End, Page Up and Page Down, Ctrl+A, C,
V, X and Z, Enter and Escape in a report, Enter on "Calculer") with their
effect, a run's table against the Linux program's in the browser's decimal
mark, and a copy that gives a spreadsheet its HTML table beside the text.
Served from a copy of the folder with a probe that tells when Qt paints.
Usage: moteurs_test.py WEB_FOLDER LINUX_BUILD ARTEFACTS ENGINE[:LANGUAGE]...
   (ENGINE: chromium, firefox or webkit; LANGUAGE fr-FR unless given)"""
import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fenetre_page  # noqa: E402
from fenetre_page import ORDRE, RACINE_QT, RESULTATS, VALEURS  # noqa: E402
from pilotes import copie_sondee  # noqa: E402

WEB, LINUX, ARTEFACTS = sys.argv[1:4]
MOTEURS = sys.argv[4:]
os.makedirs(ARTEFACTS, exist_ok=True)
RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FENETRES = f"""[...{RACINE_QT}.querySelectorAll('.qt-window')].filter(f => getComputedStyle(f).display !== 'none')
    .map(f => f.querySelector('.window-name').textContent)"""
reussis, echecs = [], []


def verifier(condition, quoi):
    (reussis if condition else echecs).append(quoi)
    print(("ok: " if condition else "FAILED: ") + quoi, flush=True)
    return condition


def releve(entrees, marque):
    """The Linux program's ROS and table for these inputs, LF line ends."""
    _, ros, table = fenetre_page.releve(LINUX, entrees, marque)
    return ros, table.replace("\r\n", "\n")


class Page:
    def __init__(self, n, adresse):
        self.n = n
        self.adresse = adresse

    def ouvrir(self):
        self.n.ouvrir(self.adresse)
        self.n.attendre(f"!!(document.getElementById('chargement')?.hidden && {RACINE_QT}?.querySelector('input'))",
                        delai=60)
        self.n.attendre(f"{FENETRES}.length === 1")
        self.n.attendre(f"!!{RACINE_QT}.activeElement && performance.now() - window.derniereImage > 300")

    def valeurs(self):
        return self.n.evaluer(VALEURS)

    def quand(self, expression, delai=5):
        """The value of an expression once it holds (the page hears of Qt's
        changes after the keys), or its last value."""
        limite = time.monotonic() + delai
        while True:
            valeur = self.n.evaluer(expression)
            if valeur or time.monotonic() > limite:
                return valeur
            time.sleep(0.05)

    def tab(self, fois=1, arriere=False):
        for _ in range(fois):
            self.n.touche("Tab", ["Shift"] if arriere else [])

    def aller(self, nom):
        """From "Calculer" to a control, by Tab."""
        self.tab(ORDRE.index(nom))

    def revenir(self, nom):
        self.tab(len(ORDRE) - ORDRE.index(nom))

    def table(self):
        return self.n.evaluer(f"{RESULTATS}.value")


def touches(suite):
    """'End Shift+ArrowLeft' as [(key, modifiers), …]."""
    for mot in suite.split():
        *tenues, cle = mot.split("+")
        yield cle, tenues


# In the RL box holding "600": these keys, then a 7 typed, leave this text.
EDITIONS = [
    ("End", "6007"), ("Home", "7600"), ("End ArrowLeft", "6070"), ("Home ArrowRight", "6700"),
    ("End Shift+ArrowLeft", "607"), ("End Shift+Home", "7"), ("Home Shift+End", "7"), ("Control+a", "7"),
    ("End Control+ArrowLeft", "7600"), ("Home Control+ArrowRight", "6007"), ("End Shift+Control+ArrowLeft", "7"),
]


def clavier(page, n, marque):
    page.ouvrir()
    # Enter on "Calculer", which has the focus at load, runs.
    n.touche("Enter")
    verifier(page.quand(f"{VALEURS}['ROS'] === '1{marque}00'"), f"Enter on Calculer runs: ROS 1{marque}00")
    # Tab reaches each box in turn: a digit typed there changes it alone.
    avant = page.valeurs()
    for rang, nom in enumerate(ORDRE[1:], 1):
        page.tab()
        if nom in ("Fin", "Résultats"):
            continue
        n.touche("End")
        n.taper("7")
        page.quand(f"{VALEURS}[{json.dumps(nom)}] === {json.dumps(avant[nom] + '7')}")
        apres = page.valeurs()
        changes = sorted(k for k in apres if apres[k] != avant.get(k))
        verifier(changes == [nom], f"Tab {rang} reaches {nom}: {changes}")
        n.touche("Backspace")
        page.quand(f"{VALEURS}[{json.dumps(nom)}] === {json.dumps(avant[nom])}")
    page.tab()  # back on "Calculer"
    # Shift+Tab goes back the same way: twice from "Calculer" is ROS.
    page.tab(2, arriere=True)
    n.touche("End")
    n.taper("7")
    verifier(page.quand(f"{VALEURS}['ROS'] === '1{marque}007'"), "Shift+Tab twice from Calculer reaches ROS")
    n.touche("Backspace")
    page.tab(2)
    # The editing keys, in RL. First an undo, while the box holds only
    # what the program put there.
    page.aller("RL")
    n.touche("End")
    n.taper("7")
    page.quand(f"{VALEURS}['RL'] === '6007'")
    n.touche("z", ["Control"])
    verifier(page.quand(f"{VALEURS}['RL'] === '600'"), f"Ctrl+Z takes the 7 typed away: {page.valeurs()['RL']!r}")
    for suite, attendu in EDITIONS:
        for cle, tenues in touches(suite):
            n.touche(cle, tenues)
        n.taper("7")
        lu = page.quand(f"{VALEURS}['RL'] === {json.dumps(attendu)} && {VALEURS}['RL']") or page.valeurs()["RL"]
        verifier(lu == attendu, f"RL 600, {suite}, 7: {lu!r}")
        n.touche("a", ["Control"])
        n.taper("600")
        page.quand(f"{VALEURS}['RL'] === '600'")
    # Copy, cut and paste through the browser's clipboard. Headless Chromium
    # runs its paste command only once the page has had a press of the
    # mouse: one on the page beside the window, which keeps the focus where
    # it is.
    if n.nom == "Chromium":
        for type_ in ("mousePressed", "mouseReleased"):
            n.commande("Input.dispatchMouseEvent", type=type_, x=2, y=2, button="left", clickCount=1)
    n.ecrire_presse_papiers("marque")
    n.touche("a", ["Control"])
    n.copier()
    limite = time.monotonic() + 5
    while n.presse_papiers().get("text/plain") != "600" and time.monotonic() < limite:
        time.sleep(0.1)
    copie = n.presse_papiers().get("text/plain")
    verifier(copie == "600", f"Ctrl+A, Ctrl+C copies 600: {copie!r}")
    n.touche("End")
    n.touche("v", ["Control"])
    verifier(page.quand(f"{VALEURS}['RL'] === '600600'"), f"End, Ctrl+V pastes it after: {page.valeurs()['RL']!r}")
    n.touche("a", ["Control"])
    n.touche("x", ["Control"])
    verifier(page.quand(f"{VALEURS}['RL'] === ''"), "Ctrl+A, Ctrl+X empties the box")
    n.touche("v", ["Control"])
    verifier(page.quand(f"{VALEURS}['RL'] === '600600'"),
             f"Ctrl+V puts back what was cut: {page.valeurs()['RL']!r}")
    n.touche("a", ["Control"])
    n.taper("600")
    page.revenir("RL")
    # Page Down moves the caret a page of rows down the table, Page Up back,
    # Ctrl+End to its end: a 7 typed there shows where. A table of 20 m,
    # which a screen reader's text area holds whole.
    page.aller("Longueur max (m)")
    n.touche("a", ["Control"])
    n.taper("20")
    page.revenir("Longueur max (m)")
    n.touche("Enter")
    _, table = releve({"TextLmax": "20"}, marque)
    page.quand(f"{RESULTATS}.value.startsWith('Long')")
    page.aller("Résultats")
    for suite, quoi, bonne in (("Control+Home PageDown", "a page down", lambda r: 10 <= r <= 60),
                               ("Control+Home PageDown PageUp", "a page down and back up", lambda r: r == 0),
                               ("Control+End", "the table's end", lambda r: r == table.count("\n"))):
        for cle, tenues in touches(suite):
            n.touche(cle, tenues)
        n.taper("7")
        # No row of this table begins with a 7 (its lengths are 00.00 to
        # 35.00): the one typed there, at a row's start, shows the caret's row.
        sept = f"{RESULTATS}.value.split('\\n').findIndex(l => l.startsWith('7'))"
        rang = int(page.quand(f"{sept} >= 0 && String({sept})") or -1)
        verifier(bonne(rang), f"{suite}: the caret at {quoi}, row {rang}")
        n.touche("z", ["Control"])
        page.quand(f"!{RESULTATS}.value.split('\\n').some(l => l.startsWith('7'))")
    n.capture(os.path.join(ARTEFACTS, f"{n.nom}-clavier.png"))
    page.revenir("Résultats")


def rapports(page, n):
    """A report closes with Enter, and with Escape."""
    page.ouvrir()
    page.aller("RL")
    n.touche("a", ["Control"])
    n.taper("0")
    page.revenir("RL")
    for cle in ("Enter", "Escape"):
        n.touche("Enter")
        ouvert = page.quand(f"{FENETRES}.length === 2 && {FENETRES}[1]")
        if cle == "Enter":
            n.capture(os.path.join(ARTEFACTS, f"{n.nom}-rapport.png"))
        n.touche(cle)
        ferme = page.quand(f"{FENETRES}.length === 1")
        verifier(ouvert == "Calcul abandonné" and ferme, f"the report ({ouvert!r}) closed by {cle}")


def tables(page, n, marque):
    """A run's table, in the browser's decimal mark, as the Linux program's;
    copied whole, with the HTML table beside it."""
    page.ouvrir()
    page.aller("RL")
    n.touche("a", ["Control"])
    n.taper("50")
    page.revenir("RL")
    n.touche("Enter")
    ros, attendue = releve({"TextRl": "50"}, marque)
    lue = page.quand(f"{RESULTATS}.value.startsWith('Long') && {RESULTATS}.value") or ""
    # What the box's text area holds of a long table: its lines up to
    # 20 000 characters, the caret at its start.
    lisible = attendue[:attendue.rindex("\n", 0, 20000) + 1]
    verifier(page.valeurs()["ROS"] == ros and lue == lisible,
             f"RL 50: ROS {page.valeurs()['ROS']} and the table ({lue.count(chr(10))} rows) as the Linux program's")
    n.ecrire_presse_papiers("marque")
    page.aller("Résultats")
    n.touche("a", ["Control"])
    n.copier()
    limite = time.monotonic() + 10
    while n.presse_papiers().get("text/plain") in (None, "marque") and time.monotonic() < limite:
        time.sleep(0.1)
    formes = n.presse_papiers()
    # WebKitGTK writes the text's line ends as CR LF on the X clipboard.
    texte = (formes.get("text/plain") or "").replace("\r\n", "\n") if n.nom == "WebKit" else \
        formes.get("text/plain") or ""
    ecart = next((i for i, (a, b) in enumerate(zip(texte, attendue)) if a != b), min(len(texte), len(attendue)))
    verifier(texte == attendue, f"the copied text is the table ({len(attendue)} characters): "
                                f"{len(texte)} copied, the same up to {ecart} ({texte[ecart:ecart + 20]!r})")
    html = formes.get("text/html", "")
    verifier("<table" in html and html.count("<tr") == attendue.count("\n") and f"0{marque}00" in html,
             f"beside it, the HTML table of {html.count('<tr')} rows, for a spreadsheet")
    page.revenir("Résultats")


def lancer(moteur, langue, adresse):
    from navigateur import Navigateur
    from pilotes import Firefox, WebKit
    classes = {"chromium": Navigateur, "firefox": Firefox, "webkit": WebKit}
    n = classes[moteur](langue=langue)
    if moteur == "chromium":
        n.autoriser_presse_papiers(adresse.rstrip("/"))
    return n


def main():
    dossier = copie_sondee(WEB)
    serveur = subprocess.Popen([sys.executable, os.path.join(RACINE, "scripts", "servir_web.py"), dossier, "0"],
                               stdout=subprocess.PIPE, text=True)
    adresse = serveur.stdout.readline().strip()
    try:
        for demande in MOTEURS:
            moteur, _, langue = demande.partition(":")
            langue = langue or "fr-FR"
            marque = "," if langue.startswith("fr") else "."
            print(f"=== {moteur}, {langue}", flush=True)
            try:
                with lancer(moteur, langue, adresse) as n:
                    page = Page(n, adresse)
                    for etape in (lambda: clavier(page, n, marque), lambda: rapports(page, n),
                                  lambda: tables(page, n, marque)):
                        try:
                            etape()
                        except Exception as erreur:  # one step's failure does not hide the others'
                            n.capture(os.path.join(ARTEFACTS, f"{n.nom}-echec.png"))
                            verifier(False, f"{moteur}: {type(erreur).__name__}: {erreur}")
            except Exception as erreur:
                verifier(False, f"{moteur} did not start: {type(erreur).__name__}: {erreur}")
    finally:
        serveur.terminate()
        shutil.rmtree(dossier, ignore_errors=True)
    print(f"{len(reussis)} passed, {len(echecs)} failed")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
