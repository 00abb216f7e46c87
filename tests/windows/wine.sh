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

# The fonts a Windows user has: Wine's own, whose Tahoma is the desktop's
# font, and for the table one fixed-pitch face where Windows has Courier New
# and Wine has none. Wine would find every other font of this machine through
# fontconfig (Liberation Sans, which a Windows user lacks, among them).
polices_windows() {
    local dossier=$artefacts/polices-windows
    mkdir -p "$dossier" "$artefacts/cache-fontconfig"
    ln -sf /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf "$dossier/"
    cat >"$artefacts/fonts.conf" <<FIN
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$dossier</dir>
  <cachedir>$artefacts/cache-fontconfig</cachedir>
</fontconfig>
FIN
    export FONTCONFIG_FILE=$artefacts/fonts.conf
}
polices_windows

# A new prefix, with text smoothed as Windows smooths it unless told not to
# (ClearType, in RGB order), and a server that lives until the script ends.
# Wine smooths nothing by default, and then draws Qt's text with gaps in its
# stems at 96 dpi ("Im pédance"), whether Qt draws through DirectWrite or
# GDI; Qt's own FreeType renderer draws the same glyphs whole.
nouveau_prefixe() {
    export WINEPREFIX=$1
    rm -rf "$WINEPREFIX"
    prefixes+=("$WINEPREFIX")
    wineboot -i >"$artefacts/wineboot.log" 2>&1 || { cat "$artefacts/wineboot.log"; echec "wineboot"; }
    local cle='HKCU\Control Panel\Desktop'
    wine reg add "$cle" /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null 2>&1 || echec "font smoothing"
    wine reg add "$cle" /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1 || echec "ClearType"
    wine reg add "$cle" /v FontSmoothingOrientation /t REG_DWORD /d 1 /f >/dev/null 2>&1 || echec "RGB order"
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
