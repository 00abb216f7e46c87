// What the page needs of the browser, asked in a script that any browser
// can read: on one too old, it says so instead of showing nothing.
(function () {
    var possible = typeof WebAssembly === "object" && typeof Promise === "function" && typeof fetch === "function";
    if (possible) {
        try {
            new Function("let a = null; a ??= 1; return async () => a;");
        } catch (e) {
            possible = false;
        }
    }
    if (!possible) {
        var avis = document.getElementById("avis");
        avis.textContent = "Ce navigateur est trop ancien pour ce calculateur, ou WebAssembly y est désactivé. " +
            "Ouvrez la page dans une version récente de Firefox, Chrome, Edge ou Safari.";
        avis.hidden = false;
        document.getElementById("chargement").hidden = true;
    }
    window.impedancesPossible = possible;
})();
