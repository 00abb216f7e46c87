#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 as a static host does: the
right MIME types, text and WebAssembly compressed ahead, as hosts do at
deployment, with gzip -9 and brotli -q 11 (where Python has brotli; the
browser says which it takes), dates to revalidate against, and no-cache,
so that a browser asks again at each visit. The compressed forms are kept
in the machine's temporary folder by digest: brotli takes seconds. Prints
the address once they are ready.
Usage: servir_web.py FOLDER [PORT]   (PORT 0 takes a free one)"""
import email.utils
import functools
import gzip
import hashlib
import http.server
import os
import sys
import tempfile

try:
    import brotli
except ImportError:
    brotli = None

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
         ".webmanifest": "application/manifest+json", ".html": "text/html; charset=utf-8",
         ".css": "text/css", ".png": "image/png", ".ttf": "font/ttf"}
COMPRESSES = {".wasm", ".js", ".svg", ".webmanifest", ".html", ".css", ".ttf", ""}


CODAGES = ["gzip", "br"] if brotli else ["gzip"]
RESERVE = os.path.join(tempfile.gettempdir(), f"servir-web-{os.getuid()}")


def compresse(chemin, codage):
    donnees = open(chemin, "rb").read()
    garde = os.path.join(RESERVE, f"{hashlib.sha256(donnees).hexdigest()}.{codage}")
    if not os.path.exists(garde):
        forme = brotli.compress(donnees, quality=11) if codage == "br" else gzip.compress(donnees, 9, mtime=0)
        os.makedirs(RESERVE, exist_ok=True)
        with tempfile.NamedTemporaryFile(dir=RESERVE, delete=False) as fichier:
            fichier.write(forme)
        os.replace(fichier.name, garde)
    return open(garde, "rb").read()


class Page(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        chemin = self.translate_path(self.path)
        if os.path.isdir(chemin):
            chemin = os.path.join(chemin, "index.html")
        if not os.path.isfile(chemin):
            return super().do_GET()
        date = os.stat(chemin).st_mtime
        modifie = email.utils.formatdate(date, usegmt=True)
        demande = self.headers.get("If-Modified-Since")
        if demande and demande == modifie:
            self.send_response(304)
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return
        acceptes = {c.split(";")[0].strip() for c in self.headers.get("Accept-Encoding", "").split(",")}
        extension = os.path.splitext(chemin)[1]
        codage = None
        if extension in COMPRESSES:
            codage = next((c for c in reversed(CODAGES) if c in acceptes), None)
        corps = compresse(chemin, codage) if codage else open(chemin, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Last-Modified", modifie)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if codage:
            self.send_header("Content-Encoding", codage)
        self.end_headers()
        try:
            self.wfile.write(corps)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser went away mid-file, as browsers do



def main():
    dossier = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    for racine, _, fichiers in os.walk(dossier):
        for nom in fichiers:
            if os.path.splitext(nom)[1] in COMPRESSES:
                for codage in CODAGES:
                    compresse(os.path.join(racine, nom), codage)
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Page, directory=dossier))
    print(f"http://127.0.0.1:{serveur.server_port}/", flush=True)
    serveur.serve_forever()


if __name__ == "__main__":
    main()
