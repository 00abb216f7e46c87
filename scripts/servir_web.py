#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1, as any static host would,
with WebAssembly's MIME type; prints the address to open.
Usage: servir_web.py FOLDER [PORT]   (PORT 0 takes a free one)"""
import functools
import http.server
import sys


class Page(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".svg": "image/svg+xml"}

    def log_message(self, format, *args):
        pass


def main():
    dossier = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Page, directory=dossier))
    print(f"http://127.0.0.1:{serveur.server_port}/", flush=True)
    serveur.serve_forever()


if __name__ == "__main__":
    main()
