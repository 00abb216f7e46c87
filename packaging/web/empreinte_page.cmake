# Run at install, once the page's files are in DOSSIER: writes into
# index.html the module's size (the loading bar counts against it, whatever
# the host's compression) and the release's mark, and into the offline
# worker the mark and every file's SHA-256, which it checks before keeping a
# release. The mark is the digest of every file, so another release has
# another one. Reproducible: nothing but the files' bytes goes in.
set(fichiers LICENSE icone.svg icone-32.png icone-192.png icone-512.png icone-masquable-512.png
             manifeste.webmanifest page.css page.js verifier.js qtloader.js impedances-ligne.js impedances-ligne.wasm
             DejaVuSans.ttf LiberationSans-Regular.ttf LiberationMono-Regular.ttf)

set(empreintes "")
foreach(fichier IN LISTS fichiers)
    file(SHA256 "${DOSSIER}/${fichier}" empreinte)
    string(APPEND empreintes "${fichier} ${empreinte}\n")
endforeach()
file(READ "${DOSSIER}/index.html" page)
file(READ "${DOSSIER}/hors-ligne.js" travailleur)
string(SHA256 marque "${empreintes}${page}${travailleur}")
string(SUBSTRING "${marque}" 0 16 marque)

file(SIZE "${DOSSIER}/impedances-ligne.wasm" octets)
string(REPLACE "%OCTETS_MODULE%" "${octets}" page "${page}")
string(REPLACE "%MARQUE%" "${marque}" page "${page}")
file(WRITE "${DOSSIER}/index.html" "${page}")
file(SHA256 "${DOSSIER}/index.html" empreinte)
string(APPEND empreintes "index.html ${empreinte}\n")

string(REGEX REPLACE "([^ \n]+) ([0-9a-f]+)\n" "    \"\\1\": \"\\2\",\n" liste "${empreintes}")
string(REPLACE "%MARQUE%" "${marque}" travailleur "${travailleur}")
string(REPLACE "%FICHIERS%" "{\n${liste}}" travailleur "${travailleur}")
file(WRITE "${DOSSIER}/hors-ligne.js" "${travailleur}")
