#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1 as a static host does: the
right MIME types, text and WebAssembly compressed with gzip -9 (or brotli
where the browser takes it and Python has it), dates to revalidate
against, and no-cache, so that a browser asks again at each visit. Prints
the address to open.
Usage: servir_web.py FOLDER [PORT]   (PORT 0 takes a free one)"""
import email.utils
import functools
import gzip
import http.server
import os
import sys

try:
    import brotli
except ImportError:
    brotli = None

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".svg": "image/svg+xml",
         ".webmanifest": "application/manifest+json", ".html": "text/html; charset=utf-8",
         ".css": "text/css", ".png": "image/png"}
COMPRESSES = {".wasm", ".js", ".svg", ".webmanifest", ".html", ".css", ""}


@functools.lru_cache(maxsize=64)
def compresse(chemin, date, codage):
    donnees = open(chemin, "rb").read()
    return brotli.compress(donnees, quality=11) if codage == "br" else gzip.compress(donnees, 9, mtime=0)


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
            codage = "br" if brotli and "br" in acceptes else "gzip" if "gzip" in acceptes else None
        corps = compresse(chemin, date, codage) if codage else open(chemin, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(corps)))
        self.send_header("Last-Modified", modifie)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if codage:
            self.send_header("Content-Encoding", codage)
        self.end_headers()
        self.wfile.write(corps)


def main():
    dossier = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Page, directory=dossier))
    print(f"http://127.0.0.1:{serveur.server_port}/", flush=True)
    serveur.serve_forever()


if __name__ == "__main__":
    main()
