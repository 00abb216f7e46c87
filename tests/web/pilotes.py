"""Firefox over WebDriver BiDi and WebKit over W3C WebDriver, driven as the
web tests drive Chromium (navigateur.py): a page, its keys, its scripts, its
screenshots and what a copy put on the clipboard. Nothing is downloaded:
Firefox ESR speaks BiDi itself, WebKitGTK's driver comes with Debian's
webkit2gtk-driver. WebKit needs an X display (DISPLAY)."""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

from navigateur import Commun, port_libre

# When Qt first and last put a picture on its canvas: the page has settled
# once it has the focus and Qt has painted nothing for a while.
SONDE = """(() => {
    const mettre = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
        window.premiereImage ??= performance.now();
        window.derniereImage = performance.now();
        return mettre.apply(this, a);
    };
})();
"""


def copie_sondee(dossier):
    """The web folder, with the probe as the page's first script."""
    copie = tempfile.mkdtemp(prefix="page-sondee-")
    shutil.copytree(dossier, copie, dirs_exist_ok=True)
    with open(os.path.join(copie, "sonde-essai.js"), "w") as fichier:
        fichier.write(SONDE)
    index = os.path.join(copie, "index.html")
    texte = open(index, encoding="utf-8").read()
    texte = texte.replace('<script src="verifier.js">', '<script src="sonde-essai.js"></script>\n'
                                                          '<script src="verifier.js">', 1)
    open(index, "w", encoding="utf-8").write(texte)
    return copie

# WebDriver's code points for the keys the tests press, shared by both.
CLES = {"Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "Space": " ", "Backspace": "\ue003",
        "Delete": "\ue017", "Home": "\ue011", "End": "\ue010", "PageUp": "\ue00e", "PageDown": "\ue00f",
        "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
        "Shift": "\ue008", "Control": "\ue009", "Alt": "\ue00a"}


def actions_de_touche(nom, modificateurs):
    """A key pressed with its modifiers held, as WebDriver's actions."""
    cle = CLES.get(nom, nom)
    tenues = [CLES[m] for m in modificateurs]
    suite = [{"type": "keyDown", "value": m} for m in tenues]
    suite += [{"type": "keyDown", "value": cle}, {"type": "keyUp", "value": cle}]
    suite += [{"type": "keyUp", "value": m} for m in reversed(tenues)]
    return [{"type": "key", "id": "clavier", "actions": suite}]


def en_json(expression):
    """A script whose result, a promise's or not, comes back as JSON."""
    return f"(async () => JSON.stringify(await ({expression})))()"


def attendre_port(port, limite_s=30):
    limite = time.monotonic() + limite_s
    while True:
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=2):
                return
        except urllib.error.HTTPError:
            return  # it answers
        except OSError:
            if time.monotonic() > limite:
                raise RuntimeError(f"nothing answers on port {port}")
            time.sleep(0.1)


class Firefox(Commun):
    nom = "Firefox"

    def __init__(self, largeur=1280, hauteur=800, langue="fr-FR"):
        self.profil = tempfile.mkdtemp(prefix="firefox-")
        # French first; the clipboard readable by the page's tests; nothing
        # reached for on a machine with no network.
        reglages = {
            "intl.accept_languages": f"{langue}, {langue.split('-')[0]}", "intl.locale.requested": langue,
            "dom.events.testing.asyncClipboard": True, "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore", "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.enabled": False, "app.update.enabled": False, "app.update.auto": False,
            "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
            "network.captive-portal-service.enabled": False, "network.connectivity-service.enabled": False,
            "extensions.update.enabled": False, "browser.newtabpage.enabled": False,
            "browser.aboutwelcome.enabled": False, "remote.prefs.recommended": True,
        }
        with open(os.path.join(self.profil, "user.js"), "w") as fichier:
            for cle, valeur in reglages.items():
                fichier.write(f"user_pref({json.dumps(cle)}, {json.dumps(valeur)});\n")
        port = port_libre()
        environnement = {**os.environ, "LANG": langue.replace("-", "_") + ".UTF-8",
                         "MOZ_HEADLESS_WIDTH": str(largeur), "MOZ_HEADLESS_HEIGHT": str(hauteur)}
        self.processus = subprocess.Popen(
            [os.environ.get("FIREFOX") or shutil.which("firefox-esr") or shutil.which("firefox"), "--headless",
             f"--remote-debugging-port={port}", "--remote-allow-hosts=127.0.0.1", "-profile", self.profil,
             "--no-remote", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environnement)
        limite = time.monotonic() + 60
        while True:
            try:
                self.ws = websocket.create_connection(f"ws://127.0.0.1:{port}/session", timeout=120,
                                                      suppress_origin=True)
                break
            except OSError:
                if time.monotonic() > limite:
                    raise RuntimeError("Firefox did not answer on its BiDi port")
                time.sleep(0.2)
        self.numero = 0
        self.journal = []
        self.commande("session.new", capabilities={})
        self.contexte = self.commande("browsingContext.getTree")["contexts"][0]["context"]
        self.commande("session.subscribe", events=["log.entryAdded"])

    def commande(self, methode, **parametres):
        self.numero += 1
        numero = self.numero
        self.ws.send(json.dumps({"id": numero, "method": methode, "params": parametres}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == numero:
                if message.get("type") == "error":
                    raise RuntimeError(f"{methode}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})
            if message.get("method") == "log.entryAdded":
                self.journal.append(message["params"].get("text", ""))

    def evaluer(self, expression):
        resultat = self.commande("script.evaluate", expression=en_json(expression),
                                 target={"context": self.contexte}, awaitPromise=True)
        if resultat.get("type") == "exception":
            raise RuntimeError(f"{expression}: {resultat['exceptionDetails'].get('text')}")
        valeur = resultat["result"].get("value")
        return None if valeur is None else json.loads(valeur)

    def avant_chaque_page(self, source):
        self.commande("script.addPreloadScript", functionDeclaration=f"() => {{ {source} }}")

    def ouvrir(self, adresse):
        self.commande("browsingContext.navigate", context=self.contexte, url=adresse, wait="interactive")

    def touche(self, nom, modificateurs=()):
        self.commande("input.performActions", context=self.contexte, actions=actions_de_touche(nom, modificateurs))

    def toucher_doigt(self, x, y):
        self.commande("input.performActions", context=self.contexte, actions=[{
            "type": "pointer", "id": "doigt", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)}, {"type": "pointerDown", "button": 0},
                        {"type": "pause", "duration": 50}, {"type": "pointerUp", "button": 0}]}])

    def capture(self, chemin):
        donnees = self.commande("browsingContext.captureScreenshot", context=self.contexte)["data"]
        with open(chemin, "wb") as fichier:
            fichier.write(base64.b64decode(donnees))

    def presse_papiers(self):
        """What the clipboard holds, each form by its type: the page reads it."""
        return self.evaluer("""navigator.clipboard.read().then(async items => {
            const f = {}; for (const t of items[0]?.types ?? []) f[t] = await (await items[0].getType(t)).text();
            return f; })""")

    def ecrire_presse_papiers(self, texte):
        self.evaluer(f"navigator.clipboard.writeText({json.dumps(texte)})")

    def fermer(self):
        try:
            self.commande("session.end")
            self.ws.close()
        except Exception:  # already gone
            pass
        finally:
            self.processus.terminate()
            try:
                self.processus.wait(10)
            except subprocess.TimeoutExpired:
                self.processus.kill()
            shutil.rmtree(self.profil, ignore_errors=True)


MINIBROWSER = "/usr/lib/{}/webkit2gtk-4.1/MiniBrowser"


class WebKit(Commun):
    nom = "WebKit"

    def __init__(self, largeur=1280, hauteur=800, langue="fr-FR"):
        self.dossier = tempfile.mkdtemp(prefix="webkit-")
        triplet = subprocess.run(["gcc", "-dumpmachine"], capture_output=True, text=True).stdout.strip() or \
            "x86_64-linux-gnu"
        # The browser in French, as its user has it.
        enveloppe = os.path.join(self.dossier, "minibrowser")
        with open(enveloppe, "w") as fichier:
            fichier.write(f"#!/bin/sh\nexport LANG={langue.replace('-', '_')}.UTF-8 LANGUAGE={langue.split('-')[0]}\n"
                          f"exec {os.environ.get('MINIBROWSER') or MINIBROWSER.format(triplet)} \"$@\"\n")
        os.chmod(enveloppe, 0o755)
        port = port_libre()
        self.pilote = subprocess.Popen([shutil.which("WebKitWebDriver"), f"--port={port}"],
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{port}"
        attendre_port(port)
        session = self.requete("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "MiniBrowser",
            "webkitgtk:browserOptions": {"binary": enveloppe, "args": ["--automation"]}}}})
        self.session = session["sessionId"]
        self.requete("POST", f"/session/{self.session}/window/rect", {"width": largeur, "height": hauteur})

    def requete(self, methode, chemin, corps=None):
        donnees = None if corps is None else json.dumps(corps).encode()
        demande = urllib.request.Request(self.base + chemin, data=donnees, method=methode,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(demande, timeout=180) as reponse:
                return json.load(reponse).get("value")
        except urllib.error.HTTPError as erreur:
            raise RuntimeError(f"{methode} {chemin}: {erreur.read().decode(errors='replace')[:500]}")

    def evaluer(self, expression):
        valeur = self.requete("POST", f"/session/{self.session}/execute/async", {
            "script": f"const fini = arguments[arguments.length - 1]; {en_json(expression)}"
                      ".then(fini, (e) => fini(JSON.stringify({erreurDeScript: String(e)})))", "args": []})
        valeur = None if valeur is None else json.loads(valeur)
        if isinstance(valeur, dict) and "erreurDeScript" in valeur:
            raise RuntimeError(f"{expression}: {valeur['erreurDeScript']}")
        return valeur

    def avant_chaque_page(self, source):
        raise NotImplementedError("classic WebDriver runs no script before a page's own: serve it in the page")

    def ouvrir(self, adresse):
        self.requete("POST", f"/session/{self.session}/url", {"url": adresse})

    def touche(self, nom, modificateurs=()):
        self.requete("POST", f"/session/{self.session}/actions", {"actions": actions_de_touche(nom, modificateurs)})
        self.requete("DELETE", f"/session/{self.session}/actions")

    def capture(self, chemin):
        with open(chemin, "wb") as fichier:
            fichier.write(base64.b64decode(self.requete("GET", f"/session/{self.session}/screenshot")))

    def presse_papiers(self):
        """What the X clipboard holds, each form by its type (WebKit lets no
        page read it without a user's gesture)."""
        cibles = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], capture_output=True,
                                text=True).stdout.split()
        formes = {}
        for cible in ("text/plain", "text/html"):
            if cible in cibles:
                formes[cible] = subprocess.run(["xclip", "-selection", "clipboard", "-t", cible, "-o"],
                                               capture_output=True).stdout.decode("utf-8", errors="replace")
        if "text/plain" not in formes and "UTF8_STRING" in cibles:
            formes["text/plain"] = subprocess.run(["xclip", "-selection", "clipboard", "-t", "UTF8_STRING", "-o"],
                                                  capture_output=True).stdout.decode("utf-8", errors="replace")
        return formes

    def ecrire_presse_papiers(self, texte):
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=texte.encode(), check=True)

    def fermer(self):
        try:
            self.requete("DELETE", f"/session/{self.session}")
        except Exception:  # already gone
            pass
        finally:
            self.pilote.terminate()
            try:
                self.pilote.wait(10)
            except subprocess.TimeoutExpired:
                self.pilote.kill()
            shutil.rmtree(self.dossier, ignore_errors=True)
