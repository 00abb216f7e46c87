# Sourced by the Windows test scripts: an X server and Wine prefixes of their
# own, and nothing left running when the script ends.
# Needs: $artefacts (a folder for logs and screenshots).

export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko to offer; and no menu entries of the installed program
# written into the machine's own menus (winemenubuilder), whose XDG folders
# are the test's besides.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME=$artefacts/xdg/donnees XDG_CONFIG_HOME=$artefacts/xdg/configuration

processus=()
prefixes=()
arreter_wine() {
    for prefixe in "${prefixes[@]}"; do WINEPREFIX=$prefixe wineserver -k 2>/dev/null || true; done
    for pid in "${processus[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap arreter_wine EXIT

echec() { echo "FAILED: $*"; exit 1; }

for outil in Xvfb xdotool import wine wineserver wineboot; do
    command -v "$outil" >/dev/null || echec "missing tool: $outil (make windows installs it)"
done

# The X server as the other end-to-end tests start theirs, stopped with Wine.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xvfb.sh"
demarrer_x() {
    demarrer_xvfb "$artefacts/xvfb.log"
    processus+=("$xvfb")
}

# A new prefix, with a fixed-pitch face under the name Windows has and Wine
# lacks, and a server that lives until the script ends.
nouveau_prefixe() {
    export WINEPREFIX=$1
    rm -rf "$WINEPREFIX"
    prefixes+=("$WINEPREFIX")
    wineboot -i >"$artefacts/wineboot.log" 2>&1 || { cat "$artefacts/wineboot.log"; echec "wineboot"; }
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f >/dev/null 2>&1 || echec "font substitute"
    wineserver -w
    wineserver -p
    # Helpers that Wine starts on first use would otherwise hold a caller's pipes.
    wine cmd /c exit >/dev/null 2>&1 </dev/null
}

# Programs run from the build find Qt's DLLs (under $1, the Qt and GoogleTest
# folder) and the compiler's runtime. Once the prefix is made.
chemins_du_build() {
    local chemins=("$1/qt/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
        "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")
    WINEPATH=$(for chemin in "${chemins[@]}"; do winepath -w "$chemin"; done | paste -sd ';')
    export WINEPATH
}
