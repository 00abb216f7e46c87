// The page's offline worker: keeps this release's files, checked against
// their digests, so that once the page has been opened it opens and runs
// with no network. A release is kept whole or not at all: a host caught
// between two releases, or a browser cache holding an older file, fails the
// check, and the release already kept stays.
"use strict";

const MARQUE = "%MARQUE%";
const FICHIERS = %FICHIERS%;
const PREFIXE = "impedances-ligne-";
const CACHE = PREFIXE + MARQUE;

async function Empreinte(octets) {
    const empreinte = new Uint8Array(await crypto.subtle.digest("SHA-256", octets));
    return Array.from(empreinte, (octet) => octet.toString(16).padStart(2, "0")).join("");
}

// The file as this release has it: from the browser's cache if it holds
// that one (the page has just downloaded it), else from the host.
async function Telecharger(nom) {
    for (const mode of ["default", "reload"]) {
        const reponse = await fetch(nom, { cache: mode });
        if (reponse.ok) {
            const octets = await reponse.arrayBuffer();
            if (await Empreinte(octets) === FICHIERS[nom]) {
                return new Response(octets, { headers: reponse.headers });
            }
        }
    }
    throw new Error(`${nom} : ce n’est pas le fichier de cette version`);
}

self.addEventListener("install", (evenement) => {
    evenement.waitUntil((async () => {
        const reponses = await Promise.all(Object.keys(FICHIERS).map(Telecharger));
        const cache = await caches.open(CACHE);
        await Promise.all(Object.keys(FICHIERS).map((nom, i) => cache.put(nom, reponses[i])));
        await self.skipWaiting();
    })());
});

// The older releases' files go; the pages already open have theirs.
self.addEventListener("activate", (evenement) => {
    evenement.waitUntil((async () => {
        for (const nom of await caches.keys()) {
            if (nom.startsWith(PREFIXE) && nom !== CACHE) {
                await caches.delete(nom);
            }
        }
        await self.clients.claim();
    })());
});

self.addEventListener("fetch", (evenement) => {
    const requete = evenement.request;
    if (requete.method !== "GET") {
        return;
    }
    const relatif = new URL(requete.url).pathname.slice(new URL(self.registration.scope).pathname.length);
    const nom = relatif === "" ? "index.html" : relatif;
    if (!(nom in FICHIERS)) {
        return;
    }
    evenement.respondWith((async () => {
        const cache = await caches.open(CACHE);
        return (await cache.match(nom)) ?? fetch(requete);
    })());
});

// The page asks which release this worker keeps.
self.addEventListener("message", (evenement) => {
    if (evenement.data === "marque") {
        evenement.source.postMessage({ marque: MARQUE });
    }
});
