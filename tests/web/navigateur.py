"""Headless Chromium driven over the DevTools protocol, as the web tests use
it: a page, its keyboard and mouse, its screenshots, its accessibility tree.
Nothing is downloaded: the browser is the one on PATH, or CHROMIUM."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

import websocket

# What Chromium must not do on a machine with no network, and as root.
DRAPEAUX = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-features=Translate",
            "--no-default-browser-check", "--use-mock-keychain"]

# Key, code, virtual key code, text, for what the tests press.
TOUCHES = {
    "Tab": ("Tab", "Tab", 9, ""), "Enter": ("Enter", "Enter", 13, "\r"), "Escape": ("Escape", "Escape", 27, ""),
    "Space": (" ", "Space", 32, " "), "Backspace": ("Backspace", "Backspace", 8, ""),
    "Home": ("Home", "Home", 36, ""), "End": ("End", "End", 35, ""), "Delete": ("Delete", "Delete", 46, ""),
    "PageDown": ("PageDown", "PageDown", 34, ""), "PageUp": ("PageUp", "PageUp", 33, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""), "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""), "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
}
MODIFICATEURS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}
# A key sent over the protocol runs no editing command of the browser's own:
# what Ctrl+C, Ctrl+V and Ctrl+X would run is named with it.
COMMANDES = {"v": "paste", "x": "cut"}


# The keys of a French-speaking user's numbers, where a US keyboard has them.
PONCTUATION = {"-": ("Minus", 189), ".": ("Period", 190), ",": ("Comma", 188), "+": ("Equal", 187),
               " ": ("Space", 32)}


def caractere(c):
    """Key, code, virtual key code and text of a character typed."""
    if c.isascii() and c.isalpha():
        return c, "Key" + c.upper(), ord(c.upper()), c
    if c.isdigit():
        return c, "Digit" + c, ord(c), c
    code, virtuel = PONCTUATION.get(c, ("", 0))
    return c, code, virtuel, c


def port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Commun:
    """What every browser's client does once it can run a script in the
    page and press a key (evaluer, touche)."""

    def attendre(self, expression, delai=30, pas=0.05):
        """Waits until the page's expression is true; returns its value."""
        limite = time.monotonic() + delai
        while True:
            valeur = self.evaluer(expression)
            if valeur:
                return valeur
            if time.monotonic() > limite:
                raise TimeoutError(f"still false after {delai} s: {expression}")
            time.sleep(pas)

    def taper(self, texte):
        for caractere in texte:
            self.touche(caractere)

    def copier(self):
        self.touche("c", ["Control"])

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.fermer()


class Navigateur(Commun):
    nom = "Chromium"

    def __init__(self, largeur=1280, hauteur=800, langue="fr-FR", drapeaux=()):
        self.profil = tempfile.mkdtemp(prefix="chromium-")
        port = port_libre()
        chromium = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
        arguments = [chromium, *DRAPEAUX, f"--user-data-dir={self.profil}", f"--remote-debugging-port={port}",
                     f"--window-size={largeur},{hauteur}", f"--lang={langue}",
                     # navigator.language, which the page's decimal mark follows, needs both.
                     f"--accept-lang={langue},{langue.split('-')[0]}", *drapeaux, "about:blank"]
        # Chromium will not start as root without it; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.append("--no-sandbox")
        self.processus = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL, env={**os.environ, "LANG": langue.replace("-", "_") + ".UTF-8"})
        limite = time.monotonic() + 30
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as reponse:
                    pages = [c for c in json.load(reponse) if c["type"] == "page"]
                if pages:
                    break
            except OSError:
                pass
            if time.monotonic() > limite:
                raise RuntimeError("Chromium did not answer on its DevTools port")
            time.sleep(0.1)
        self.ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=120, suppress_origin=True)
        self.numero = 0
        self.evenements = []
        for domaine in ("Page", "Runtime"):
            self.commande(f"{domaine}.enable")
        self.commande("Emulation.setLocaleOverride", locale=langue)
        # A headless page never has the focus, which the clipboard needs.
        self.commande("Emulation.setFocusEmulationEnabled", enabled=True)

    def fermer(self):
        try:
            self.ws.close()
        finally:
            self.processus.terminate()
            try:
                self.processus.wait(10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
            shutil.rmtree(self.profil, ignore_errors=True)

    def commande(self, methode, **parametres):
        self.numero += 1
        numero = self.numero
        self.ws.send(json.dumps({"id": numero, "method": methode, "params": parametres}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == numero:
                if "error" in message:
                    raise RuntimeError(f"{methode}: {message['error']}")
                return message.get("result", {})
            self.evenements.append(message)

    def evaluer(self, expression, attendre=True):
        resultat = self.commande("Runtime.evaluate", expression=expression, returnByValue=True,
                                 awaitPromise=attendre)
        if "exceptionDetails" in resultat:
            raise RuntimeError(f"{expression}: {resultat['exceptionDetails']}")
        return resultat["result"].get("value")

    def ouvrir(self, adresse):
        """Navigates, and returns once the new document has replaced the old
        one (the old one answers until then)."""
        self.evaluer("window.documentQuitte = true")
        self.commande("Page.navigate", url=adresse)
        self.attendre("!window.documentQuitte && document.readyState !== 'loading'")

    def touche(self, nom, modificateurs=()):
        cle, code, virtuel, texte = TOUCHES.get(nom) or caractere(nom)
        masque = sum(MODIFICATEURS[m] for m in modificateurs)
        if masque & ~MODIFICATEURS["Shift"]:
            texte = ""
        commun = dict(key=cle, code=code, windowsVirtualKeyCode=virtuel, nativeVirtualKeyCode=virtuel,
                      modifiers=masque)
        commandes = [COMMANDES[nom]] if masque == MODIFICATEURS["Control"] and nom in COMMANDES else []
        self.commande("Input.dispatchKeyEvent", type="keyDown" if texte else "rawKeyDown", text=texte,
                      commands=commandes, **commun)
        self.commande("Input.dispatchKeyEvent", type="keyUp", **commun)

    def copier(self):
        """Ctrl+C, sent to the element that has the focus (within shadow
        roots), as a keyboard sends it there: headless Chromium takes a Ctrl+C
        sent over the protocol as its own copy command, which never reaches the
        page."""
        self.evaluer("""(() => {
            let cible = document.activeElement;
            while (cible?.shadowRoot?.activeElement) cible = cible.shadowRoot.activeElement;
            for (const type of ["keydown", "keyup"])
                cible.dispatchEvent(new KeyboardEvent(type, {key: "c", code: "KeyC", keyCode: 67, ctrlKey: true,
                                                             bubbles: true, composed: true, cancelable: true}));
        })()""")

    def avant_chaque_page(self, source):
        self.commande("Page.addScriptToEvaluateOnNewDocument", source=source)

    def autoriser_presse_papiers(self, origine):
        self.commande("Browser.grantPermissions", origin=origine,
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def presse_papiers(self):
        """What the clipboard holds, each form by its type: the page reads it,
        again when a copy changed it while it read."""
        return self.evaluer("""(async () => { for (let essai = 0; ; ++essai) { try {
            const items = await navigator.clipboard.read();
            const f = {}; for (const t of items[0]?.types ?? []) f[t] = await (await items[0].getType(t)).text();
            return f; } catch (e) { if (essai > 20) throw e; await new Promise(r => setTimeout(r, 50)); } } })()""")

    def ecrire_presse_papiers(self, texte):
        self.evaluer(f"navigator.clipboard.writeText({json.dumps(texte)})")

    def capture(self, chemin):
        donnees = self.commande("Page.captureScreenshot", format="png")["data"]
        with open(chemin, "wb") as fichier:
            fichier.write(base64.b64decode(donnees))

    def arbre_accessible(self):
        self.commande("Accessibility.enable")
        return self.commande("Accessibility.getFullAXTree")["nodes"]
