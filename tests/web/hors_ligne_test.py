#!/usr/bin/env python3
"""The page with no network and after a new release, in Chromium and
Firefox, each in a profile of its own, served as a host serves it:
- a first visit, online: the page says it is kept, a run gives its table;
- the host stopped: a new navigation shows the window, and the same run the
  same table;
- the host back with another release (the folder with other scripts, each
  file's digest and the release's mark in the worker as a build writes
  them): the visit that finds it runs the old release whole and says that
  the new one is installed; the next runs the new one whole, with no file
  of the old one kept;
- a host caught between two releases (the new worker, an old module): the
  release already kept stays, whole;
- Chromium's verdict on the manifest: no installability error;
- on a slow network, the loading bar counts the compressed module in whole
  tenths, as a screen reader hears them, up to 100 %.
Usage: hors_ligne_test.py WEB_FOLDER ARTEFACTS ENGINE..."""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fenetre_page import RACINE_QT, RESULTATS, VALEURS  # noqa: E402
from navigateur import port_libre  # noqa: E402

WEB, ARTEFACTS = sys.argv[1:3]
MOTEURS = sys.argv[3:] or ["chromium", "firefox"]
os.makedirs(ARTEFACTS, exist_ok=True)
RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NOTE = "document.getElementById('note').hidden ? '' : document.getElementById('note').textContent"
reussis, echecs = [], []


def verifier(condition, quoi):
    (reussis if condition else echecs).append(quoi)
    print(("ok: " if condition else "FAILED: ") + quoi, flush=True)
    return condition


class Hote:
    """The folder served on one port, stopped and started again at will: the
    page's origin stays the same."""

    def __init__(self):
        self.port = port_libre()
        self.processus = None

    def servir(self, dossier):
        self.arreter()
        self.processus = subprocess.Popen([sys.executable, os.path.join(RACINE, "scripts", "servir_web.py"),
                                           dossier, str(self.port)], stdout=subprocess.PIPE, text=True)
        return self.processus.stdout.readline().strip()

    def arreter(self):
        if self.processus:
            self.processus.terminate()
            self.processus.wait()
            self.processus = None


def autre_version(dossier, nom, module=None):
    """A copy of the folder as another release: its page and loader mark
    themselves (window.versionEssai), its .wasm carries a custom section of
    that name; the worker lists the new digests under a new mark. With
    module, that folder's .wasm instead, the worker unchanged: a host that
    got the new worker and still has an old module."""
    copie = tempfile.mkdtemp(prefix=f"page-{nom}-")
    shutil.copytree(dossier, copie, dirs_exist_ok=True)
    travailleur = os.path.join(copie, "hors-ligne.js")
    texte = open(travailleur, encoding="utf-8").read()
    if module:
        shutil.copy(os.path.join(module, "impedances-ligne.wasm"), copie)
        return copie
    for fichier in ("page.js", "impedances-ligne.js"):
        with open(os.path.join(copie, fichier), "a", encoding="utf-8") as f:
            f.write(f"\nwindow.versionEssai = (window.versionEssai || '') + '{nom}:{fichier} ';\n")
    # A custom section (id 0): its name's length and name, then nothing.
    section = bytes([len(nom)]) + nom.encode()
    with open(os.path.join(copie, "impedances-ligne.wasm"), "ab") as f:
        f.write(bytes([0, len(section)]) + section)
    index = os.path.join(copie, "index.html")
    page = open(index, encoding="utf-8").read()
    page = re.sub(r'(name="impedances-version" content=")[^"]*', rf"\g<1>{nom}", page)
    open(index, "w", encoding="utf-8").write(page)
    for fichier in ("page.js", "impedances-ligne.js", "impedances-ligne.wasm", "index.html"):
        empreinte = hashlib.sha256(open(os.path.join(copie, fichier), "rb").read()).hexdigest()
        texte, n = re.subn(rf'("{re.escape(fichier)}": ")[0-9a-f]+', rf"\g<1>{empreinte}", texte)
        assert n == 1, fichier
    texte, n = re.subn(r'(const MARQUE = ")[^"]*', rf"\g<1>{nom}", texte)
    assert n == 1
    open(travailleur, "w", encoding="utf-8").write(texte)
    return copie


def lancer(moteur):
    from navigateur import Navigateur
    from pilotes import Firefox
    return {"chromium": Navigateur, "firefox": Firefox}[moteur]()


def ouvrir(n, adresse):
    """A new navigation to the page, to its window with the focus."""
    n.ouvrir(adresse)
    n.attendre(f"!!(document.getElementById('chargement')?.hidden && {RACINE_QT}?.querySelector('input')"
               f" && {RACINE_QT}.activeElement)", delai=90)
    time.sleep(1)  # Qt drops the keys that come before its window is active


def lancer_calcul(n):
    """Enter on "Calculer", which has the focus at load: ROS and the table."""
    n.evaluer(f"{RESULTATS}.value = ''")
    n.touche("Enter")
    n.attendre(f"{RESULTATS}.value.length > 1000 && {VALEURS}['ROS'] !== ''", delai=60)
    return n.evaluer(f"{VALEURS}['ROS']"), n.evaluer(f"{RESULTATS}.value")


def caches(n):
    return n.evaluer("caches.keys().then(c => c.join(' '))")


# What the loading bar and its line say as they change, from the page's start.
ECOUTE = """document.addEventListener("DOMContentLoaded", () => {
    window.avancements = [];
    const ligne = document.getElementById("avancement"), barre = document.getElementById("progression");
    new MutationObserver(() => window.avancements.push([ligne.textContent, barre.value, barre.getAttribute(
        "aria-valuetext")])).observe(document.getElementById("chargement"), {subtree: true, childList: true,
        characterData: true, attributes: true, attributeFilter: ["aria-valuetext"]});
});"""


def avancement(hote):
    """A first visit at 1 MB/s: what the bar said, in order."""
    from navigateur import Navigateur
    with Navigateur() as n:
        adresse = hote.servir(WEB)
        n.avant_chaque_page(ECOUTE)
        n.commande("Network.enable")
        n.commande("Network.emulateNetworkConditions", offline=False, latency=20, downloadThroughput=1e6,
                   uploadThroughput=1e6)
        ouvrir(n, adresse)
        dits = n.evaluer("window.avancements")
        module = n.evaluer("(e => [e.encodedBodySize, e.decodedBodySize])(performance.getEntriesByName("
                           "new URL('impedances-ligne.wasm', location).href)[0])")
    lignes = [ligne for ligne, _, _ in dits]
    lignes = [ligne for i, ligne in enumerate(lignes) if i == 0 or ligne != lignes[i - 1]]
    attendues = ["Chargement du calculateur…"] + [f"Chargement du calculateur… {10 * i} %" for i in range(1, 11)]
    verifier(module[0] < module[1] / 2, f"the module came compressed: {module[0]} bytes for {module[1]}")
    verifier(lignes == attendues, f"the loading line counts in tenths: {lignes}")
    valeurs = [v for _, v, _ in dits]
    verifier(valeurs == sorted(valeurs) and valeurs[-1] == 1 and len(set(valeurs)) > 20,
             f"the bar moves forward only, {len(set(valeurs))} steps, to its end ({valeurs[-1]})")
    verifier(dits[-1][2] == "100 %", f"and says so to a screen reader: {dits[-1][2]!r}")


def essayer(moteur, hote, dossier_a, dossier_b, dossier_melange):
    with lancer(moteur) as n:
        adresse = hote.servir(dossier_a)
        ouvrir(n, adresse)
        marque_a = n.evaluer("document.querySelector('meta[name=\"impedances-version\"]').content")
        verifier(n.attendre(f"({NOTE}).includes('aussi sans réseau')", delai=60),
                 f"{moteur}: the first visit says the page is kept: {n.evaluer(NOTE)!r}")
        n.attendre("navigator.serviceWorker.controller !== null")
        ros, table = lancer_calcul(n)
        verifier(ros and table.count("\n") > 200, f"{moteur}: online, a run: ROS {ros}, {table.count(chr(10))} lines")
        if moteur == "chromium":
            erreurs = n.commande("Page.getInstallabilityErrors")["installabilityErrors"]
            verifier(erreurs == [], f"Chromium finds the page installable: errors {erreurs}")
            manifeste = n.commande("Page.getAppManifest")
            verifier(not manifeste.get("errors"), f"the manifest parses without error: {manifeste.get('errors')}")

        hote.arreter()
        ouvrir(n, adresse)
        verifier(True, f"{moteur}: with the host stopped, a new navigation shows the window")
        ros_hors, table_hors = lancer_calcul(n)
        verifier((ros_hors, table_hors) == (ros, table), f"{moteur}: offline, the same run gives the same ROS "
                                                         f"({ros_hors}) and table")

        # A host caught between releases: the worker of one, the module of
        # another. The release kept stays.
        hote.servir(dossier_melange)
        ouvrir(n, adresse)
        # The new worker's install, to its end: kept (activated) or refused (redundant).
        fin = n.evaluer("""navigator.serviceWorker.getRegistration().then(async r => {
            await r.update().catch(() => 0);
            const w = r.installing || r.waiting;
            if (!w) return 'none';
            return new Promise(ok => { const vu = () => { if (['redundant', 'activated'].includes(w.state)) ok(w.state); };
                w.addEventListener('statechange', vu); vu(); });
        })""")
        verifier(fin in ("redundant", "none") and caches(n) == f"impedances-ligne-{marque_a}" and
                 n.evaluer("document.querySelector('meta[name=\"impedances-version\"]').content") == marque_a,
                 f"{moteur}: a host with a new worker and an old module: the new worker refused ({fin}), "
                 f"the release kept stays ({caches(n)})")

        hote.servir(dossier_b)
        ouvrir(n, adresse)
        verifier(n.evaluer("window.versionEssai === undefined"),
                 f"{moteur}: the visit that finds a new release runs the kept one")
        verifier(n.attendre(f"({NOTE}).includes('nouvelle version')", delai=90),
                 f"{moteur}: and says that the new one is installed: {n.evaluer(NOTE)!r}")
        ouvrir(n, adresse)
        version = n.evaluer("window.versionEssai || ''")
        verifier(version == "B:impedances-ligne.js B:page.js " and
                 n.evaluer("document.querySelector('meta[name=\"impedances-version\"]').content") == "B",
                 f"{moteur}: the next visit runs the new page and loader whole: {version!r}")
        module = n.evaluer("caches.open('impedances-ligne-B').then(c => c.match('impedances-ligne.wasm'))"
                           ".then(r => r.arrayBuffer()).then(b => WebAssembly.compile(b))"
                           ".then(m => WebAssembly.Module.customSections(m, 'B').length)")
        verifier(caches(n) == "impedances-ligne-B" and module == 1,
                 f"{moteur}: only the new release is kept ({caches(n)}), its module among it")
        hote.arreter()
        ouvrir(n, adresse)
        ros_b, table_b = lancer_calcul(n)
        verifier(n.evaluer("window.versionEssai || ''") == version and (ros_b, table_b) == (ros, table),
                 f"{moteur}: offline again, the new release runs and gives the same table")


def main():
    hote = Hote()
    dossier_b = autre_version(WEB, "B")
    dossier_melange = autre_version(dossier_b, "melange", module=WEB)
    try:
        if "chromium" in MOTEURS:
            print("=== chromium, the loading bar", flush=True)
            try:
                avancement(hote)
            except Exception as erreur:
                verifier(False, f"the loading bar: {type(erreur).__name__}: {erreur}")
            hote.arreter()
        for moteur in MOTEURS:
            print(f"=== {moteur}", flush=True)
            try:
                essayer(moteur, hote, WEB, dossier_b, dossier_melange)
            except Exception as erreur:
                verifier(False, f"{moteur}: {type(erreur).__name__}: {erreur}")
            hote.arreter()
    finally:
        hote.arreter()
        shutil.rmtree(dossier_b, ignore_errors=True)
        shutil.rmtree(dossier_melange, ignore_errors=True)
    print(f"{len(reussis)} passed, {len(echecs)} failed")
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
