// Loads the program into the page, with its progress; shows the end page
// when "Fin" closes it; keeps it for offline use. Nothing is fetched but
// the files beside this one.
"use strict";

const ecran = document.getElementById("ecran");
const chargement = document.getElementById("chargement");
const progression = document.getElementById("progression");
const avis = document.getElementById("avis");
const avancement = document.getElementById("avancement");
const note = document.getElementById("note");
const fin = document.getElementById("fin");

function Avertir(texte) {
    chargement.hidden = true;
    ecran.hidden = true;
    avis.textContent = texte;
    avis.hidden = false;
}

// The module's bytes, counted as they arrive against its size, which the
// page knows from the build: a host that compresses them gives no count of
// its own. Said in whole tenths, which a screen reader can follow.
async function Telecharger(adresse) {
    const reponse = await fetch(adresse);
    if (!reponse.ok) {
        throw new Error(`${adresse} : ${reponse.status}`);
    }
    const total = Number(progression.dataset.octets) || Number(reponse.headers.get("Content-Length")) || 0;
    if (!total || !reponse.body) {
        return reponse.arrayBuffer();
    }
    const morceaux = [];
    let recus = 0;
    let dixiemes = 0;
    const lecteur = reponse.body.getReader();
    for (;;) {
        const { done, value } = await lecteur.read();
        if (done) {
            break;
        }
        morceaux.push(value);
        recus += value.length;
        const fraction = Math.min(recus / total, 1);
        progression.max = 1;
        progression.value = fraction;
        progression.setAttribute("aria-valuetext", `${Math.floor(fraction * 100)} %`);
        if (Math.floor(fraction * 10) > dixiemes) {
            dixiemes = Math.floor(fraction * 10);
            avancement.textContent = `Chargement du calculateur… ${dixiemes * 10} %`;
        }
    }
    const octets = new Uint8Array(recus);
    let position = 0;
    for (const morceau of morceaux) {
        octets.set(morceau, position);
        position += morceau.length;
    }
    return octets;
}

// A line at the page's foot for a few seconds, which a screen reader says.
function Noter(texte) {
    note.textContent = texte;
    note.hidden = false;
    setTimeout(() => {
        note.hidden = true;
    }, 8000);
}

// The offline worker, where browsers allow one (HTTPS or this machine),
// once the program runs: it takes the files the page has just downloaded.
// The page says when it is kept, and when a new release replaced the one it
// came from (which the browser may find as soon as the page is asked for).
const horsLigne = "serviceWorker" in navigator && window.isSecureContext ? navigator.serviceWorker : null;
const versionServie = horsLigne?.controller;
horsLigne?.addEventListener("controllerchange", () => {
    Noter(versionServie
        ? "Une nouvelle version du calculateur est installée : elle s’ouvrira à la prochaine visite."
        : "Le calculateur est gardé dans ce navigateur : il s’ouvrira aussi sans réseau.");
});

function GarderHorsLigne() {
    horsLigne?.register("hors-ligne.js").catch((erreur) => console.warn(erreur));
}

// Qt's screen reader support waits behind a button of its own: the page
// turns it on from the start, once the window is drawn (its tree, built at
// once, would hold back the window's first frame on a slow device).
function ActiverAccessibilite(racine) {
    for (const bouton of racine.querySelectorAll("button")) {
        if (bouton.innerText === "Enable Screen Reader") {
            bouton.click();
        }
    }
}

function Terminer() {
    chargement.hidden = true;
    ecran.hidden = true;
    fin.hidden = false;
    document.getElementById("relancer").focus();
}

// "Fin" closes the program's window and leaves it stopped, with no window
// left on its screen: then the page says so.
function GuetterFin(racine) {
    const visible = (fenetre) => getComputedStyle(fenetre).display !== "none";
    let vue = false;
    const observateur = new MutationObserver(() => {
        const ouvertes = [...racine.querySelectorAll(".qt-window")].filter(visible).length;
        vue = vue || ouvertes > 0;
        if (vue && ouvertes === 0) {
            observateur.disconnect();
            Terminer();
        }
    });
    observateur.observe(racine, { subtree: true, childList: true, attributes: true });
}

// Qt's screen, once the program has opened its window on it: the shadow
// root that holds Qt's elements in the page.
function AttendreFenetre() {
    return new Promise((resoudre) => {
        const essayer = () => {
            const racine = ecran.querySelector("#qt-shadow-container")?.shadowRoot;
            if (racine?.querySelector(".qt-window")) {
                resoudre(racine);
                return true;
            }
            return false;
        };
        if (essayer()) {
            return;
        }
        const observateur = new MutationObserver(() => {
            if (essayer()) {
                observateur.disconnect();
            }
        });
        observateur.observe(ecran, { subtree: true, childList: true });
    });
}

// The title bar that Qt draws for its windows in the page, in the window's
// own font and with the title's spaces kept, as a desktop shows it.
function HabillerTitres(racine) {
    const style = document.createElement("style");
    style.textContent = `.title-bar .window-name { font-family: "Liberation Sans", Arial, Helvetica, sans-serif;
        font-size: 13px; white-space: pre; overflow: hidden; text-overflow: clip; }`;
    racine.appendChild(style);
}

async function Demarrer() {
    if (!window.impedancesPossible) {
        return;
    }
    try {
        const module = WebAssembly.compile(await Telecharger("impedances-ligne.wasm"));
        // Kept where the page's tests and benchmark read the heap's size.
        window.impedancesModule = await qtLoad({
            qt: {
                module,
                containerElements: [ecran],
                entryFunction: window.impedances_ligne_entry,
                onLoaded: () => {
                    chargement.hidden = true;
                    AttendreFenetre().then((racine) => {
                        HabillerTitres(racine);
                        GuetterFin(racine);
                        requestAnimationFrame(() => requestAnimationFrame(() => ActiverAccessibilite(racine)));
                        GarderHorsLigne();
                    });
                },
                onExit: Terminer,
            },
        });
    } catch (erreur) {
        console.error(erreur);
        // Chrome, Edge and Safari load no module from a file address.
        Avertir(location.protocol === "file:"
            ? "Ce navigateur n’ouvre pas le calculateur depuis un fichier. Servez son dossier par un serveur web " +
              "(par exemple « python3 -m http.server » dans ce dossier), puis ouvrez l’adresse qu’il donne."
            : "Le calculateur n’a pas pu démarrer dans ce navigateur. Rechargez la page ; si rien ne change, " +
              "ouvrez-la dans une version récente de Firefox, Chrome, Edge ou Safari.");
    }
}

// A press on the page beside the program's windows leaves the focus where
// it is: the browser would give it to the page, and the keys (Enter and
// Escape in a report) would reach the program no more.
document.addEventListener("mousedown", (evenement) => {
    if (!ecran.hidden && !evenement.composedPath().some((element) => element.classList?.contains("qt-window"))) {
        evenement.preventDefault();
    }
}, true);

document.getElementById("relancer").addEventListener("click", () => location.reload());
Demarrer();
