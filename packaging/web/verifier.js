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
    // The program's exceptions are WebAssembly's own: a module whose one
    // function holds an empty try block.
    possible = possible && WebAssembly.validate(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0,
        1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0, 0x0a, 7, 1, 5, 0, 6, 0x40, 0x0b, 0x0b]));
    if (!possible) {
        var avis = document.getElementById("avis");
        avis.textContent = "Ce navigateur est trop ancien pour ce calculateur, ou WebAssembly y est désactivé. " +
            "Ouvrez la page dans une version récente de Firefox, Chrome, Edge ou Safari.";
        avis.hidden = false;
        document.getElementById("chargement").hidden = true;
    }
    window.impedancesPossible = possible;
})();
