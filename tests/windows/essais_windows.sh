#!/usr/bin/env bash
# The Windows build under Wine: its own tests, then the same runs as the Linux
# build, which must give the same bytes.
# Usage: essais_windows.sh WINDOWS_BUILD LINUX_BUILD QT_AND_GTEST_FOLDER
set -euo pipefail

windows=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
racines=$3
artefacts=$windows/artefacts
mkdir -p "$artefacts"
source "$(dirname "$0")/wine.sh"

demarrer_x
nouveau_prefixe "$windows/wine-essais"
chemins_du_build "$racines"

echo "== the program's file"
programme=$windows/window/impedances-ligne.exe
[[ $(x86_64-w64-mingw32-objdump -p "$programme") == *'(Windows GUI)'* ]] || echec "not a GUI program"
x86_64-w64-mingw32-windres -i "$programme" -o "$artefacts/ressources.rc"
for attendu in 'Type: group icon' 'FILEVERSION 1, 0, 0, 0' 'VALUE "FileVersion", "1.0.0"' \
    'VALUE "ProductName", L"Imp\351dances en bas de ligne"' 'VALUE "CompanyName", "Ulvo"'; do
    grep -qF "$attendu" "$artefacts/ressources.rc" || echec "the program's resources lack: $attendu"
done
echo "a GUI program, with its icon and version information"

echo "== the tests, under Wine"
ctest --preset windows -j "${JOBS:-$(nproc)}" </dev/null || {
    cat "$windows"/tests/window/*.txt 2>/dev/null
    echec "ctest under Wine"
}

echo "== the same runs as the Linux build"
mapfile -t cas < <(grep -v '^#' "$(dirname "$0")/../releve/cas")
for un_cas in "${cas[@]}"; do
    IFS='|' read -r nom separateur entrees <<<"$un_cas"
    read -ra valeurs <<<"$entrees"
    "$linux/tests/releve_calcul" "$artefacts/$nom.linux" "$separateur" "${valeurs[@]}"
    wine "$windows/tests/releve_calcul.exe" "$(winepath -w "$artefacts/$nom.windows")" "$separateur" \
        "${valeurs[@]}" </dev/null
    cmp "$artefacts/$nom.linux" "$artefacts/$nom.windows" || echec "$nom: the Windows run differs from Linux"
    echo "$nom: $(head -c 60 "$artefacts/$nom.linux" | tr '\r\n' '  ')… identical ($(wc -c <"$artefacts/$nom.linux") bytes)"
done
echo "passed"
