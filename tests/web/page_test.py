#!/usr/bin/env python3
"""The web build in headless Chromium, driven as a user drives it: the page
and what it fetches, the keyboard's way through the window, runs whose table
is read back through the clipboard and the accessibility tree and compared
with the Linux program's, the reports, the row-cap run, Qt's own texts, the
paste bound and "Fin". Screenshots of each step go to ARTEFACTS.
Usage: page_test.py WEB_FOLDER LINUX_BUILD ARTEFACTS [SEED]"""
import base64
import json
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fenetre_page  # noqa: E402
from fenetre_page import CHAMPS, DEFAUTS, ORDRE, RACINE_QT, RESULTATS, VALEURS  # noqa: E402
from navigateur import Navigateur  # noqa: E402

WEB, LINUX, ARTEFACTS = sys.argv[1:4]
GRAINE = int(sys.argv[4]) if len(sys.argv) > 4 else int(time.time())
# The browser's language, whose decimal mark the table is written with.
LANGUE = os.environ.get("LANGUE_PAGE", "fr-FR")
MARQUE = "," if LANGUE.startswith("fr") else "."
os.makedirs(ARTEFACTS, exist_ok=True)
RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The longest copied text that the HTML table goes with: the browser checks
# HTML on the page's own thread, some 40 ms a megabyte.
TEXTE_AVEC_HTML = 500000
DEFAUTS_PAR_NOM = {CHAMPS[k]: v for k, v in DEFAUTS.items()}
ENTETE = "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-"

reussis, echecs = [], []


# What a screen reader gets of a long table at once: the lines around the
# caret, about this many characters.
FENETRE_LUE = 20000


def lisible(table):
    """What a screen reader gets of a table with the caret at its start: its
    lines up to FENETRE_LUE characters. The rest is the core's, whose bytes
    node holds to Linux's."""
    return table if len(table) <= FENETRE_LUE else table[:table.rindex("\n", 0, FENETRE_LUE) + 1]


def verifier(condition, quoi):
    (reussis if condition else echecs).append(quoi)
    print(("ok: " if condition else "FAILED: ") + quoi, flush=True)
    return condition


# Qt's windows that the page shows, in the order Qt made them.
VISIBLES = f"[...{RACINE_QT}.querySelectorAll('.qt-window')].filter(f => getComputedStyle(f).display !== 'none')"
FENETRES = f"""{VISIBLES}
    .map(f => ({{titre: f.querySelector('.window-name').textContent,
                 largeur: f.querySelector('canvas').getBoundingClientRect().width,
                 hauteur: f.querySelector('canvas').getBoundingClientRect().height}}))"""


def releve(entrees, separateur=MARQUE):
    """The Linux program's texts for these inputs: outcome, TextROS, TextResultats."""
    return fenetre_page.releve(LINUX, entrees, separateur)


class Page:
    def __init__(self, navigateur, adresse):
        self.n = navigateur
        self.adresse = adresse

    def ouvrir(self):
        self.n.ouvrir(self.adresse)
        self.n.attendre(f"!!(document.getElementById('chargement')?.hidden && {RACINE_QT}?.querySelector('input'))")
        self.n.attendre(f"{FENETRES}.length === 1")
        # Keys go where the browser's focus is, and Qt drops those that come
        # before its window is active: the page has settled once it has the
        # focus and Qt has painted nothing for a while.
        self.n.attendre(f"!!{RACINE_QT}.activeElement && performance.now() - window.derniereImage > 300")

    def valeurs(self):
        return self.n.evaluer(VALEURS)

    def changees(self, avant, delai=5):
        """The boxes' values once they differ from avant: the page gets Qt's
        changes after the keys, not with them."""
        limite = time.monotonic() + delai
        while True:
            valeurs = self.valeurs()
            if valeurs != avant or time.monotonic() > limite:
                return valeurs
            time.sleep(0.05)

    def tab(self, fois=1, arriere=False):
        for _ in range(fois):
            self.n.touche("Tab", ["Shift"] if arriere else [])

    def remplir(self, entrees):
        """Types each input into its box, reached by Tab from "Calculer"; back on "Calculer"."""
        for nom, texte in entrees.items():
            rang = ORDRE.index(CHAMPS[nom])
            self.tab(rang)
            self.n.touche("a", ["Control"])
            if texte:
                self.n.taper(texte)
            else:
                self.n.touche("Delete")
            self.tab(len(ORDRE) - rang)

    def calculer(self):
        """Presses "Calculer" (which has the focus) and waits for the run's end:
        the results' text comes again once the run has written it."""
        self.n.evaluer(f"{RESULTATS}.value = ''")
        self.n.touche("Space")
        self.n.attendre(f"{RESULTATS}.value.startsWith('Long')")

    def table(self):
        return self.n.evaluer(f"{RESULTATS}.value")

    def copier_table(self):
        """Ctrl+A, Ctrl+C in the results box; the clipboard's text and HTML, and
        how long the copy took to reach it."""
        self.n.evaluer("navigator.clipboard.writeText('marque')")
        self.tab(ORDRE.index("Résultats"))
        self.n.touche("a", ["Control"])
        debut = time.monotonic()
        self.n.copier()
        self.n.attendre("navigator.clipboard.readText().then(t => t !== 'marque')", delai=60)
        duree = time.monotonic() - debut
        formes = self.n.evaluer("""navigator.clipboard.read().then(async items => {
            const f = {}; for (const t of items[0].types) f[t] = await (await items[0].getType(t)).text();
            return f; })""")
        self.tab(len(ORDRE) - ORDRE.index("Résultats"))
        return formes, duree


def charger(page, n):
    debut = time.monotonic()
    page.ouvrir()
    # Its time is the benchmark's to hold to a bound: printed here only.
    premiere_image = n.evaluer("window.premiereImage")
    verifier(premiere_image is not None, "the window painted")
    print(f"  first paint {premiere_image:.0f} ms after the navigation began, page ready in "
          f"{(time.monotonic() - debut) * 1000:.0f} ms", flush=True)
    verifier(n.evaluer("document.documentElement.lang") == "fr", "the page is in French")
    verifier(n.evaluer("document.title") == "Ulvo, Impédances en bas de ligne", "the page's title")
    verifier(n.evaluer("[...document.querySelectorAll('link[rel=icon]')].length") >= 1, "the program's icon")
    fenetres = n.evaluer(FENETRES)
    verifier(fenetres[0]["largeur"] == 954 and fenetres[0]["hauteur"] == 597,
             f"the window at its own size, 954 × 597: {fenetres[0]['largeur']} × {fenetres[0]['hauteur']}")
    verifier(fenetres[0]["titre"].startswith("Ulvo, Impédances en bas de ligne   "), "the window's title")
    n.capture(os.path.join(ARTEFACTS, "1-ouverture.png"))


# The captions as drawn, held to the face's own outlines: a caption's ink
# (how much of each pixel is covered, the window's grey none, black whole)
# is the area of its letters' outlines in Liberation Sans, at one size for
# every caption; antialiasing keeps area. They agree within 1 %, the check
# allows 3 %: a letter missing moves its caption's from 0.6 % (an "i" of the
# longest, which this misses) to two thirds (the "R" of "RL").
def gris(png):
    """The screenshot's grey levels, one byte a pixel, and its width."""
    largeur = int(subprocess.run(["identify", "-format", "%w", "png:-"], input=png, capture_output=True,
                                 check=True).stdout)
    octets = subprocess.run(["convert", "png:-", "-colorspace", "gray", "-depth", "8", "gray:-"], input=png,
                            capture_output=True, check=True).stdout
    return octets, largeur


def aire(face, texte):
    """The area of the text's outlines, in the face's units squared."""
    from fontTools.pens.areaPen import AreaPen
    glyphes, cmap = face.getGlyphSet(), face.getBestCmap()
    somme = 0
    for caractere in texte.replace(" ", ""):
        stylo = AreaPen(glyphes)
        glyphes[cmap[ord(caractere)]].draw(stylo)
        somme += abs(stylo.value)
    return somme


def legendes(page, n):
    from fontTools.ttLib import TTFont
    face = TTFont(os.path.join(WEB, "LiberationSans-Regular.ttf"))
    page.ouvrir()
    apaisee(n)
    octets, largeur = gris(base64.b64decode(n.commande("Page.captureScreenshot", format="png")["data"]))
    boites = n.evaluer(f"""[...{RACINE_QT}.querySelectorAll('textarea[readonly]')].map(e => {{
        const r = e.getBoundingClientRect();
        return [e.value, Math.round(r.x), Math.round(r.y), Math.round(r.width), Math.round(r.height)]; }})""")
    verifier(len(boites) == 8, f"the window's eight captions: {[b[0] for b in boites]}")
    rapports = {}
    for texte, x, y, l, h in boites:
        # The label's box, and a pixel or two its ink may reach past it.
        pixels = [octets[rang * largeur + colonne] for rang in range(y, y + h) for colonne in range(x - 2, x + l + 2)]
        fond = max(pixels)
        encre = sum(fond - p for p in pixels) / fond
        rapports[texte] = encre / aire(face, texte) * 1e6
    milieu = sorted(rapports.values())[len(rapports) // 2]
    verifier(all(abs(r / milieu - 1) < 0.03 for r in rapports.values()),
             "every caption's ink is its letters' area in Liberation Sans, at one size: "
             + ", ".join(f"{texte} {r:.2f}" for texte, r in rapports.items()))

def ordre_des_tabulations(page, n):
    # Space on the control that has the focus: "Calculer" runs, filling ROS.
    page.ouvrir()
    n.touche("Space")
    n.attendre(f"{VALEURS}['ROS'] === '1{MARQUE}00'")
    verifier(True, "the focus starts on Calculer: Space runs")
    # From "Calculer", each Tab reaches the next box of the order: a digit
    # typed there changes that box and no other.
    avant = page.valeurs()
    for rang, nom in enumerate(ORDRE[1:], 1):
        page.tab()
        if nom in ("Calculer", "Fin", "Résultats"):
            continue
        n.touche("End")
        n.taper("7")
        apres = page.changees(avant)
        changes = sorted(k for k in apres if apres[k] != avant.get(k))
        verifier(changes == [nom] and apres[nom] == avant[nom] + "7", f"Tab {rang} reaches {nom}: {changes}")
        n.touche("Backspace")
        page.changees(apres)
    page.tab()
    n.capture(os.path.join(ARTEFACTS, "2-tabulations.png"))
    verifier(page.valeurs() == avant, "every box as it was")
    # Shift+Tab goes back the same way.
    page.tab(2, arriere=True)
    n.touche("End")
    n.taper("7")
    verifier(page.changees(avant)["ROS"] == avant["ROS"] + "7", "Shift+Tab twice from Calculer reaches ROS")


def tables(page, n):
    alea = random.Random(GRAINE)
    print(f"  random cases from seed {GRAINE}", flush=True)
    cas = [("defaut", {}), ("charge_50", {"TextRl": "50"}),
           ("virgule", {"TextF": "14,175", "TextRl": "75", "TextXl": "-25", "TextZc": "50", "TextK": "0,66"}),
           ("descendant", {"TextLmax": "-1", "TextPas": "-10"})]
    for i in range(4):
        cas.append((f"aleatoire_{i}", {
            "TextF": f"{alea.uniform(1, 450):.3f}", "TextRl": f"{alea.uniform(1, 2000):.1f}",
            "TextXl": f"{alea.uniform(-900, 900):.2f}", "TextZc": alea.choice(["50", "75", "300", "450"]),
            "TextK": f"{alea.uniform(0.5, 1):.3f}", "TextLmax": f"{alea.uniform(1, 80):.1f}",
            "TextPas": alea.choice(["1", "5", "10", "2.5", "25"])}))
    page.ouvrir()
    courantes = dict(DEFAUTS)
    for nom, entrees in cas:
        changees = {k: v for k, v in entrees.items() if courantes.get(k) != v}
        page.remplir({**{k: DEFAUTS[k] for k in courantes if k not in entrees and courantes[k] != DEFAUTS[k]},
                      **changees})
        courantes = {**DEFAUTS, **entrees}
        page.calculer()
        issue, ros, attendue = releve(courantes)
        attendue = attendue.replace("\r\n", "\n")
        lue = page.table()
        valeurs = page.valeurs()
        lisible_attendue = lisible(attendue)
        ecart = next((i for i, (a, b) in enumerate(zip(lue.split("\n"), lisible_attendue.split("\n"))) if a != b), -1)
        verifier(issue == 0 and valeurs["ROS"] == ros and lue == lisible_attendue,
                 f"{nom}: ROS {valeurs['ROS']} ({ros} expected) and the table ({lue.count(chr(10))} rows) as the "
                 f"Linux program's" + (f"; line {ecart} differs: {lue.split(chr(10))[ecart]!r} against "
                                       f"{lisible_attendue.split(chr(10))[ecart]!r}" if ecart >= 0 else ""))
        if nom in ("defaut", "virgule", "aleatoire_0"):
            formes, _ = page.copier_table()
            verifier(formes.get("text/plain") == attendue, f"{nom}: the copied text is the table")
            html = formes.get("text/html", "")
            if len(attendue) <= TEXTE_AVEC_HTML:
                verifier("<table" in html and html.count("<tr") == attendue.count("\n"),
                         f"{nom}: the copied HTML, beside it, is a table of {html.count('<tr')} rows")
            else:
                verifier(not html, f"{nom}: {len(attendue)} characters copied as text alone")
            n.capture(os.path.join(ARTEFACTS, f"3-{nom}.png"))


def rapports(page, n):
    cas = [("division", {"TextRl": "0"}, "Division par zéro pendant le calcul du ROS."),
           ("depassement", {"TextZc": "1e39"}, "Nombre trop grand pendant la lecture du champ"),
           ("invalide", {"TextK": "0"}, f"Opération invalide à la ligne de longueur 0{MARQUE}00\u00a0m.")]
    page.ouvrir()
    for nom, entrees, debut in cas:
        page.calculer()  # a full table first: what the report says of it
        page.remplir(entrees)
        n.touche("Space")
        n.attendre(f"{FENETRES}.length === 2")
        fenetres = n.evaluer(FENETRES)
        n.capture(os.path.join(ARTEFACTS, f"4-rapport-{nom}.png"))
        # Its text, as a screen reader gets it: no other report's is left.
        textes = f"[...{RACINE_QT}.querySelectorAll('textarea[readonly]')].map(t => t.value)"
        n.attendre(f"{textes}.some(t => t.startsWith({json.dumps(debut)}))")
        rapport = [t for t in n.evaluer(textes) if "\n\n" in t]
        verifier(fenetres[1]["titre"] == "Calcul abandonné" and len(rapport) == 1 and rapport[0].startswith(debut),
                 f"{nom}: the report, titled {fenetres[1]['titre']!r}, over the window: {rapport}")
        n.touche("Enter")
        n.attendre(f"{FENETRES}.length === 1")
        issue, _, attendue = releve(entrees)
        verifier(issue != 0 and page.table() == attendue.replace("\r\n", "\n"),
                 f"{nom}: closed by Enter; the table as the run left it")
        page.remplir({k: DEFAUTS[k] for k in entrees})


def limite_de_lignes(page, n):
    page.ouvrir()
    page.remplir({"TextPas": "0.0001"})
    debut = time.monotonic()
    page.calculer()
    duree = time.monotonic() - debut
    issue, _, attendue = releve({"TextPas": "0.0001"})
    attendue = attendue.replace("\r\n", "\n")
    lue = page.table()
    verifier(attendue.count("\n") == 200001 and lue == lisible(attendue),
             f"the row-cap table's first {lue.count(chr(10))} lines, as the Linux program's, in {duree * 1000:.0f} ms")
    n.capture(os.path.join(ARTEFACTS, "5-limite.png"))
    n.touche("Enter")  # the report of the row cap
    n.attendre(f"{FENETRES}.length === 1")
    formes, duree = page.copier_table()
    verifier(formes.get("text/plain") == attendue and "text/html" not in formes,
             f"the row-cap table copied whole, {len(attendue)} characters, as text alone, in {duree:.1f} s")
    lecture_qui_suit(page, n, attendue)


def lecture_qui_suit(page, n, attendue):
    """A screen reader's text follows the caret through a long table: at the
    end, the table's last lines, whole, nearly FENETRE_LUE characters; back
    at the start, its first. An edit made in those lines, as a screen reader
    makes it, changes the table there and nowhere else."""
    page.tab(ORDRE.index("Résultats"))
    n.touche("End", ["Control"])
    n.attendre(f"{RESULTATS}.value.endsWith({json.dumps(attendue[-300:])})")
    fin = page.table()
    verifier(FENETRE_LUE * 0.9 < len(fin) <= FENETRE_LUE and attendue.endswith(fin) and
             attendue[-len(fin) - 1] == "\n", f"at the table's end, its last {fin.count(chr(10))} lines, whole")
    # The first line there, typed over in the text area, then copied whole.
    premiere = fin[:fin.index("\n") + 1]
    n.evaluer(f"""(() => {{ const t = {RESULTATS};
        t.value = 'modifié\\n' + t.value.slice({len(premiere)});
        t.dispatchEvent(new Event('input')); }})()""")
    n.attendre(f"{RESULTATS}.value.includes('modifié')")
    page.tab(len(ORDRE) - ORDRE.index("Résultats"))
    formes, _ = page.copier_table()
    place = len(attendue) - len(fin)
    modifiee = attendue[:place] + "modifié\n" + attendue[place + len(premiere):]
    verifier(formes.get("text/plain") == modifiee, "an edit in a screen reader's lines, in the table at their place")
    page.tab(ORDRE.index("Résultats"))
    n.touche("Home", ["Control"])
    n.attendre(f"{RESULTATS}.value.startsWith('Long')")
    verifier(page.table() == lisible(modifiee), "back at the start, the table's first lines")
    page.tab(len(ORDRE) - ORDRE.index("Résultats"))


def textes_de_qt(page, n):
    page.ouvrir()
    page.tab(ORDRE.index("RL"))
    n.commande("Input.dispatchMouseEvent", type="mouseMoved", x=150, y=110)
    fenetre = n.evaluer(f"{RACINE_QT}.querySelector('.qt-window canvas').getBoundingClientRect().toJSON()")
    x, y = fenetre["x"] + 160, fenetre["y"] + 85
    for type_ in ("mousePressed", "mouseReleased"):
        n.commande("Input.dispatchMouseEvent", type=type_, x=x, y=y, button="right", clickCount=1)
    n.attendre(f"{FENETRES}.length === 2")
    n.capture(os.path.join(ARTEFACTS, "6-menu.png"))
    noms = n.evaluer(f"[...{RACINE_QT}.querySelectorAll('[role=menuitem]')].map(e => e.title).join('|')")
    verifier("Tout sélectionner" in noms and "Copier" in noms, f"the box's menu in French: {noms!r}")
    n.touche("Escape")


def collage(page, n):
    page.ouvrir()
    long = "1" * 40000
    n.evaluer(f"navigator.clipboard.writeText('{long}')")
    page.tab(ORDRE.index("RL"))
    n.touche("a", ["Control"])
    n.touche("v", ["Control"])
    n.attendre(f"{VALEURS}['RL'].length > 3")
    verifier(len(page.valeurs()["RL"]) == 32767, f"a 40 000-digit paste kept to 32 767: {len(page.valeurs()['RL'])}")


# A character that DejaVu Sans, the page's face of last resort, draws and
# that neither Liberation face does (checked below from the fonts' own
# tables), nor the parts of the faces the module carries (their Latin and
# punctuation: checked by its drawing, as the character no face has).
SEUL_LE_SECOURS = "\u0531"  # ARMENIAN CAPITAL LETTER AYB
AUCUNE_POLICE = "\ue000"  # a private use character
POLICES_ENTIERES = ["DejaVuSans.ttf", "LiberationSans-Regular.ttf", "LiberationMono-Regular.ttf"]


def image(n, element, nom):
    """The pixels of a page's element (an expression), saved as ARTEFACTS/nom."""
    cadre = n.evaluer(f"(e => {{ const r = e.getBoundingClientRect(); "
                      f"return {{x: r.x, y: r.y, width: r.width, height: r.height, scale: 1}}; }})({element})")
    donnees = n.commande("Page.captureScreenshot", format="png", clip=cadre)["data"]
    with open(os.path.join(ARTEFACTS, f"polices-{nom}.png"), "wb") as fichier:
        fichier.write(base64.b64decode(donnees))
    return donnees


def apaisee(n):
    """Once Qt has painted nothing for a while."""
    time.sleep(0.2)
    n.attendre("performance.now() - window.derniereImage > 300")


FENETRE = f"{VISIBLES}[0]"
RAPPORT = f"{VISIBLES}[1]"
BOITE_RL = f"{RACINE_QT}.querySelector('input[aria-label=\"RL\"]')"


def rapport_invalide(page, n, nom):
    """The report of a zero velocity factor, as drawn; closed again."""
    page.remplir({"TextK": "0"})
    n.touche("Space")
    n.attendre(f"{FENETRES}.length === 2")
    apaisee(n)
    vue = image(n, RAPPORT, nom)
    n.touche("Enter")
    n.attendre(f"{FENETRES}.length === 1")
    page.remplir({"TextK": DEFAUTS["TextK"]})
    return vue


def coller_dans_rl(page, n, texte, nom):
    n.ecrire_presse_papiers(texte)
    page.tab(ORDRE.index("RL"))
    n.touche("a", ["Control"])
    n.touche("v", ["Control"])
    n.attendre(f"{VALEURS}['RL'] === {json.dumps(texte)}")
    page.tab(len(ORDRE) - ORDRE.index("RL"))
    apaisee(n)
    return image(n, BOITE_RL, nom)


def polices_entieres(n):
    """Once the page has every whole face."""
    noms = json.dumps(POLICES_ENTIERES)
    n.attendre(f"{noms}.every(f => performance.getEntriesByType('resource').some(e => e.name.endsWith('/' + f)))")


def polices_partielles(page, n):
    from fontTools.ttLib import TTFont
    liberation = "/usr/share/fonts/truetype/liberation"
    caractere = ord(SEUL_LE_SECOURS)
    verifier(caractere in TTFont(os.path.join(WEB, "DejaVuSans.ttf")).getBestCmap()
             and not any(caractere in TTFont(os.path.join(liberation, f)).getBestCmap()
                         for f in ("LiberationSans-Regular.ttf", "LiberationMono-Regular.ttf")),
             f"U+{caractere:04X} is DejaVu Sans's and no Liberation face's")
    # The whole faces held back as the page opens: what the module carries
    # draws the window and the report; a character only a whole face has is
    # drawn as one that no face has, until the whole faces come.
    n.commande("Network.setBypassServiceWorker", bypass=True)
    n.commande("Fetch.enable", patterns=[{"urlPattern": "*.ttf"}])
    try:
        n.evenements.clear()
        page.ouvrir()
        n.attendre("true")
        retenues = {e["params"]["request"]["url"].rsplit("/", 1)[1]: e["params"]["requestId"] for e in n.evenements
                    if e.get("method") == "Fetch.requestPaused"}
        verifier(sorted(retenues) == sorted(POLICES_ENTIERES),
                 f"the page asks for its whole faces once the window is there: {sorted(retenues)}")
        apaisee(n)
        fenetre_partielle = image(n, FENETRE, "fenetre-parties")
        rapport_partiel = rapport_invalide(page, n, "rapport-parties")
        sans_police = coller_dans_rl(page, n, "600" + AUCUNE_POLICE, "aucune")
        avant = coller_dans_rl(page, n, "600" + SEUL_LE_SECOURS, "avant")
        verifier(avant == sans_police, "before the whole faces come, that character is drawn as one no face has")
        for requete in retenues.values():
            n.commande("Fetch.continueRequest", requestId=requete)
        polices_entieres(n)
        apaisee(n)
        apres = image(n, BOITE_RL, "apres")
        verifier(apres != avant, "once they come, the box typed into before shows that character drawn")
    finally:
        n.commande("Fetch.disable")
        n.commande("Network.setBypassServiceWorker", bypass=False)
    # The whole faces there from the start: the same window and report, to
    # the pixel, and the same character drawn the same.
    page.ouvrir()
    polices_entieres(n)
    apaisee(n)
    verifier(image(n, FENETRE, "fenetre-entieres") == fenetre_partielle,
             "the window drawn by the parts the module carries is the one the whole faces draw")
    verifier(rapport_invalide(page, n, "rapport-entieres") == rapport_partiel,
             "the report drawn by the parts is the one the whole faces draw")
    verifier(coller_dans_rl(page, n, "600" + SEUL_LE_SECOURS, "entieres") == apres,
             "the character the whole faces brought is drawn as when they were there from the start")


def accessibilite(page, n):
    page.ouvrir()
    noeuds = n.arbre_accessible()
    par_nom = {}
    for noeud in noeuds:
        nom = noeud.get("name", {}).get("value")
        if nom:
            par_nom.setdefault(nom, []).append(noeud)
    for nom in ("Fréquence (Mhz)", "RL", "Pas (cm)"):
        champ = next((x for x in par_nom.get(nom, []) if x["role"]["value"] == "textbox"), None)
        valeur = champ and champ.get("value", {}).get("value")
        verifier(champ is not None and valeur == DEFAUTS_PAR_NOM[nom],
                 f"the box {nom!r} in the accessibility tree, with its value {valeur!r}")
    for nom in ("Calculer", "Fin"):
        verifier(any(x["role"]["value"] == "button" for x in par_nom.get(nom, [])), f"the button {nom!r}")
    # The focus followed from control to control, and back to "Calculer":
    # what the tree holds focused is named as the box or the button that has
    # Qt's focus, a box with its value.
    for rang, nom in enumerate(ORDRE[1:] + ORDRE[:1], 1):
        page.tab()
        if nom == "Résultats":
            continue
        role = "button" if nom in ("Calculer", "Fin") else "textbox"
        attendu = (role, nom, DEFAUTS_PAR_NOM.get(nom, ""))
        limite = time.monotonic() + 5
        while True:
            focalises = [(x["role"]["value"], x.get("name", {}).get("value"), x.get("value", {}).get("value", ""))
                         for x in n.arbre_accessible()
                         if x["role"]["value"] in ("textbox", "button")
                         and any(p["name"] == "focused" and p["value"]["value"] for p in x.get("properties", []))]
            if focalises == [attendu] or time.monotonic() > limite:
                break
            time.sleep(0.1)
        verifier(focalises == [attendu], f"Tab {rang}: the focused control in the tree: {focalises}")
    page.calculer()
    noeuds = n.arbre_accessible()
    resultats = [x for x in noeuds if x.get("name", {}).get("value") == "Résultats"]
    valeur = resultats[0].get("value", {}).get("value", "") if resultats else ""
    verifier(valeur.startswith(ENTETE + f"\n00{MARQUE}00 "), f"the results readable: {valeur[:40]!r}")


def navigateur_ancien(page, n):
    """A browser whose WebAssembly lacks exceptions (before Chrome 95,
    Firefox 100, Safari 15.2): the module would not load; the page says why,
    in French, and starts nothing."""
    ancien = n.commande("Page.addScriptToEvaluateOnNewDocument", source="""
        const valider = WebAssembly.validate;
        // A module that uses an instruction of the exceptions: try (6).
        WebAssembly.validate = (octets) => !new Uint8Array(octets).includes(6) && valider(octets);""")
    try:
        n.ouvrir(page.adresse)
        n.attendre("!document.getElementById('avis').hidden", delai=10)
        time.sleep(1)
        avis = n.evaluer("document.getElementById('avis').textContent")
        verifier(avis.startswith("Ce navigateur est trop ancien pour ce calculateur")
                 and n.evaluer("document.getElementById('chargement').hidden")
                 and not n.evaluer(f"!!{RACINE_QT}?.querySelector('canvas')"),
                 f"without WebAssembly's exceptions, the page says so and starts nothing: {avis!r}")
    finally:
        n.commande("Page.removeScriptToEvaluateOnNewDocument", identifier=ancien["identifier"])


def petits_ecarts(page, n):
    """The page's own behaviour around the window: centred with its whole
    frame where the browser's window has room; a press on the page beside a
    report leaves the keys to the report; without JavaScript, the notice and
    no loading bar; opened as a file, the cause named."""
    for largeur, hauteur in ((1280, 657), (1000, 800), (990, 700), (1024, 768), (1280, 800)):
        n.commande("Emulation.setDeviceMetricsOverride", width=largeur, height=hauteur, deviceScaleFactor=1,
                   mobile=False)
        page.ouvrir()
        cadre = n.evaluer(f"{RACINE_QT}.querySelector('.qt-window').getBoundingClientRect().toJSON()")
        marges = (cadre["left"], largeur - cadre["right"])
        verifier(cadre["left"] >= 0 and cadre["top"] >= 0 and abs(marges[0] - marges[1]) <= 1,
                 f"{largeur} × {hauteur}: the window's frame within the page, centred: margins {marges}")
    n.commande("Emulation.clearDeviceMetricsOverride")
    page.ouvrir()
    page.remplir({"TextRl": "0"})
    n.touche("Space")
    n.attendre(f"{FENETRES}.length === 2")
    for type_ in ("mousePressed", "mouseReleased"):
        n.commande("Input.dispatchMouseEvent", type=type_, x=3, y=790, button="left", clickCount=1)
    time.sleep(0.3)
    n.touche("Escape")
    ferme = False
    try:
        n.attendre(f"{FENETRES}.length === 1", delai=5)
        ferme = True
    except TimeoutError:
        pass
    verifier(ferme, "a press on the page beside the report, then Escape: the report closed")
    n.commande("Emulation.setScriptExecutionDisabled", value=True)
    try:
        n.ouvrir(page.adresse)
        time.sleep(1)
    finally:
        n.commande("Emulation.setScriptExecutionDisabled", value=False)
    # The page's scripts do not run: its state is read from the tree Chromium
    # laid out, through the DevTools protocol's own script context.
    visibles = n.evaluer("[...document.querySelectorAll('#chargement, .avis')]"
                         ".filter(e => e.getClientRects().length).map(e => e.id || e.textContent.trim())")
    verifier(len(visibles) == 1 and visibles[0].startswith("Ce calculateur a besoin de JavaScript"),
             f"without JavaScript, the notice alone: {visibles}")
    n.ouvrir("file://" + os.path.join(os.path.abspath(WEB), "index.html"))
    n.attendre("!document.getElementById('avis').hidden", delai=20)
    avis = n.evaluer("document.getElementById('avis').textContent")
    verifier(avis.startswith("Ce navigateur n’ouvre pas le calculateur depuis un fichier"),
             f"opened as a file, the cause named: {avis!r}")


def fin(page, n):
    page.ouvrir()
    page.tab()
    n.touche("Enter")
    n.attendre("!document.getElementById('fin').hidden")
    n.capture(os.path.join(ARTEFACTS, "7-fin.png"))
    verifier("fermé" in n.evaluer("document.getElementById('fin').innerText"), "Fin leaves a page that says so")
    n.touche("Enter")
    n.attendre(f"!!(document.getElementById('chargement')?.hidden && {RACINE_QT}?.querySelector('.qt-window'))")
    verifier(n.evaluer(FENETRES)[0]["largeur"] == 954, "its button starts the program again")


def main():
    serveur = subprocess.Popen([sys.executable, os.path.join(RACINE, "scripts", "servir_web.py"), WEB, "0"],
                               stdout=subprocess.PIPE, text=True)
    adresse = serveur.stdout.readline().strip()
    try:
        with Navigateur(langue=LANGUE) as n:
            origine = adresse.rstrip("/")
            n.commande("Browser.grantPermissions", origin=origine,
                       permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
            n.commande("Network.enable")
            # The first picture Qt puts on its canvas.
            n.commande("Page.addScriptToEvaluateOnNewDocument", source="""
                const mettre = CanvasRenderingContext2D.prototype.putImageData;
                CanvasRenderingContext2D.prototype.putImageData = function (...a) {
                    window.premiereImage ??= performance.now();
                    window.derniereImage = performance.now();
                    return mettre.apply(this, a);
                };""")
            page = Page(n, adresse)
            for etape in (charger, legendes, ordre_des_tabulations, tables, rapports, limite_de_lignes, textes_de_qt, collage,
                          polices_partielles, accessibilite, navigateur_ancien, petits_ecarts, fin):
                print(f"== {etape.__name__}", flush=True)
                try:
                    etape(page, n)
                except Exception as erreur:  # one step's failure does not hide the others'
                    n.capture(os.path.join(ARTEFACTS, f"echec-{etape.__name__}.png"))
                    verifier(False, f"{etape.__name__}: {type(erreur).__name__}: {erreur}")
            ailleurs = sorted({e["params"]["request"]["url"] for e in n.evenements
                               if e.get("method") == "Network.requestWillBeSent"
                               and not e["params"]["request"]["url"].startswith((adresse, "data:", "blob:"))
                               # the folder opened as a file, on purpose
                               and not e["params"]["request"]["url"].startswith("file://" + os.path.abspath(WEB))})
            verifier(not ailleurs, f"nothing fetched from anywhere else: {ailleurs}")
    finally:
        serveur.terminate()
    print(f"{len(reussis)} passed, {len(echecs)} failed")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
