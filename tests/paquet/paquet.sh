#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it, and checks that the
# desktop finds everything where it looks, that the launcher entry and the
# metainfo validate, that lintian accepts it, that the program carries Debian's
# hardening, that the package asks for the libraries and font it needs, and
# that the unpacked program starts and keeps running.
set -euo pipefail

construction=$1
# Outside Debian's tools (another distribution's build root) there is no
# Debian package to check: the test says it is skipped.
for outil in dpkg-deb lintian desktop-file-validate appstreamcli readelf objdump file man; do
    command -v "$outil" >/dev/null || { echo "skipped: no $outil (make test installs it)"; exit 77; }
done
travail=$(mktemp -d)
programme_pid=""
arreter() {
    [[ -n $programme_pid ]] && kill "$programme_pid" 2>/dev/null || true
    rm -rf "$travail"
}
trap arreter EXIT
echec() { echo "FAILED: $*"; exit 1; }

cpack --config "$construction/CPackConfig.cmake" -B "$travail/paquet" >"$travail/cpack.log" 2>&1 ||
    { cat "$travail/cpack.log"; echec "cpack"; }
paquets=("$travail"/paquet/*.deb)
[[ ${#paquets[@]} -eq 1 && -f ${paquets[0]} ]] || echec "expected one .deb, found: ${paquets[*]}"
deb=${paquets[0]}
dpkg-deb -x "$deb" "$travail/racine"
racine=$travail/racine/usr

id=fr.ulvo.ImpedancesLigne
attendus=(
    bin/impedances-ligne
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/icons/hicolor/16x16/apps/$id.png
    share/icons/hicolor/48x48/apps/$id.png
    share/icons/hicolor/256x256/apps/$id.png
    share/doc/impedances-ligne/copyright
)
for fichier in "${attendus[@]}"; do
    [[ -f $racine/$fichier ]] || echec "missing /usr/$fichier"
done
[[ -x $racine/bin/impedances-ligne ]] || echec "the program is not executable"

entree=$racine/share/applications/$id.desktop
avis=$(desktop-file-validate "$entree" 2>&1) || echec "desktop-file-validate: $avis"
[[ -z $avis ]] || echec "desktop-file-validate is not clean: $avis"
grep -qx "Exec=impedances-ligne" "$entree" || echec "Exec is not the installed program"
grep -qx "Icon=$id" "$entree" || echec "Icon is not the installed icon's name"
grep -qx "Terminal=false" "$entree" || echec "Terminal=false is missing"
appstreamcli validate --no-net "$racine/share/metainfo/$id.metainfo.xml" || echec "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$racine/share/metainfo/$id.metainfo.xml" ||
    echec "the metainfo does not name the launcher entry"
grep -q "<project_license>MIT</project_license>" "$racine/share/metainfo/$id.metainfo.xml" ||
    echec "the metainfo does not name the licence"

dependances=$(dpkg-deb -f "$deb" Depends)
for paquet in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2 qt6-translations-l10n; do
    [[ $dependances == *"$paquet"* ]] || echec "Depends lacks $paquet: $dependances"
done

# Debian's own checks, with nothing overridden.
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$travail/lintian.log" 2>&1 ||
    { cat "$travail/lintian.log"; echec "lintian"; }
grep -E '^[EW]: ' "$travail/lintian.log" && echec "lintian reports errors or warnings"
[[ -f $racine/share/doc/impedances-ligne/changelog.gz ]] || echec "no changelog.gz"
zcat "$racine/share/doc/impedances-ligne/changelog.gz" | head -1 | grep -q "^impedances-ligne ($(dpkg-deb -f "$deb" Version)) " ||
    echec "the changelog does not begin with the package's version"
page=$racine/share/man/man1/impedances-ligne.1.gz
[[ -f $page ]] || echec "no manual page"
manuel=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>&1 | tr -s ' \n' '  ')
[[ $manuel == *"Le programme ne prend aucun argument."* ]] ||
    echec "the manual page does not say, in French, that the program takes no argument: $manuel"

# Debian's hardening, on the program as shipped: relocations read-only after
# start, every symbol bound at start, position-independent, stack canaries,
# and indirect-branch landing pads. The compile flags say what the binary
# cannot: _FORTIFY_SOURCE leaves no trace where no call needs a check.
programme=$racine/bin/impedances-ligne
dynamique=$(readelf -dW "$programme")
[[ $dynamique =~ \(FLAGS\)\ +BIND_NOW && $dynamique == *"Flags: NOW PIE"* ]] || echec "no BIND_NOW or not PIE: $dynamique"
[[ $(readelf -lW "$programme") == *GNU_RELRO* ]] || echec "no GNU_RELRO segment"
[[ $(readelf -hW "$programme") == *"DYN (Position-Independent Executable file)"* ]] || echec "not a PIE"
[[ $(nm -D "$programme") == *" U __stack_chk_fail"* ]] || echec "no stack protector"
# Control-flow protection is x86's: other architectures have no -fcf-protection.
architecture=$(dpkg-deb -f "$deb" Architecture)
drapeaux=(-fstack-protector-strong -D_FORTIFY_SOURCE=2 -Werror=format-security -O)
if [[ $architecture == amd64 ]]; then
    [[ $(objdump -d --no-show-raw-insn "$programme") == *endbr64* ]] || echec "no -fcf-protection landing pads"
    drapeaux+=(-fcf-protection)
fi
commandes=$construction/compile_commands.json
[[ -f $commandes ]] || echec "no $commandes"
for drapeau in "${drapeaux[@]}"; do
    sans=$(grep '"command"' "$commandes" | grep -E '/(calculation|window)/' | grep -cv -- "$drapeau" || true)
    [[ $sans -eq 0 ]] || echec "$sans compile commands lack $drapeau"
done

# Apt would take it: simulated, since installing belongs to the user.
if compgen -G "/var/lib/apt/lists/*_Packages" >/dev/null; then
    apt-get install --simulate "$deb" >"$travail/apt.log" 2>&1 || { cat "$travail/apt.log"; echec "apt-get"; }
    grep -q "^Inst impedances-ligne " "$travail/apt.log" || { cat "$travail/apt.log"; echec "apt would not install it"; }
else
    echo "note: no apt package lists here, install not simulated"
fi

# Another architecture's program runs under qemu-user.
declare -A qemu=([arm64]=qemu-aarch64-static)
emulateur=()
[[ $architecture == "$(dpkg --print-architecture)" ]] || emulateur=("${qemu[$architecture]}")
QT_QPA_PLATFORM=offscreen "${emulateur[@]}" "$racine/bin/impedances-ligne" </dev/null >"$travail/programme.log" 2>&1 &
programme_pid=$!
sleep 1
kill -0 "$programme_pid" 2>/dev/null || { cat "$travail/programme.log"; echec "the unpacked program did not keep running"; }
kill "$programme_pid"
wait "$programme_pid" 2>/dev/null || true
programme_pid=""
echo "1 passed, 0 failed"
