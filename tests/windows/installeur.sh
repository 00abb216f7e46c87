#!/usr/bin/env bash
# The installer as a Windows user meets it, in a fresh Wine prefix: a silent
# install for the whole machine, the Start-menu entry and the "Apps" entry,
# the installed program started, "Calculer" clicked and the ratio read back,
# then the uninstaller, after which nothing of the program is left.
# Usage: installeur.sh INSTALLER ARTEFACTS
set -euo pipefail

installeur=$(realpath "$1")
artefacts=$2
mkdir -p "$artefacts"
artefacts=$(realpath "$artefacts")
source "$(dirname "$0")/wine.sh"
command -v xclip >/dev/null || echec "missing tool: xclip"

demarrer_x
nouveau_prefixe "$artefacts/wine-installation"
c=$WINEPREFIX/drive_c
dossier="$c/Program Files/Impédances en bas de ligne"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Impédances en bas de ligne"
cle='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\impedances-ligne'

# Everything the program leaves on the machine: files under C:\ but Wine's own.
# Wine's restart deletes the uninstaller's copy but not its folder, which
# Windows removes: an empty ~nsuN.tmp folder is not counted.
traces() {
    (cd "$c" && find . -path ./windows -prune -o -path ./users -prune -o -print | sort)
    (cd "$c/users" && find . -not \( -type d -empty -regex '.*/Temp/~nsu[0-9]*\.tmp' \) -print | sort)
}
traces >"$artefacts/avant.txt"

echo "== the installer's screens"
wine "$installeur" </dev/null >/dev/null 2>&1 &
ecrans=$!
processus+=($ecrans)
assistant=$(timeout 30 xdotool search --sync --name '^Installation de Impédances en bas de ligne$' | head -1) ||
    echec "the installer shows no window titled in French"
sleep 1
import -window root "$artefacts/installeur-accueil.png"
xdotool windowfocus --sync "$assistant" key Return
sleep 1
import -window root "$artefacts/installeur-licence.png"
# "Annuler", then "Oui" to the question whether to leave.
xdotool windowfocus --sync "$assistant" key Escape
sleep 1
xdotool key Return
for _ in $(seq 100); do kill -0 "$ecrans" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ecrans" 2>/dev/null && echec "\"Annuler\" did not end the installer"
echo "welcome and licence screens in $artefacts/installeur-*.png"

echo "== silent install"
wine "$installeur" /S </dev/null
for fichier in impedances-ligne.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll translations/qtbase_fr.qm libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll LICENCE.txt \
    Désinstaller.exe; do
    [[ -f $dossier/$fichier ]] || echec "not installed: $fichier"
done
[[ -f "$menu/Impédances en bas de ligne.lnk" ]] || echec "no Start-menu entry: $(ls -R "$c/ProgramData" 2>&1)"
[[ -f $menu/Désinstaller.lnk ]] || echec "no Start-menu entry for the uninstaller"
# Exported in UTF-16, as the console would garble its accents.
inscription() {
    rm -f "$artefacts/inscription.reg"
    wine regedit /E "$(winepath -w "$artefacts/inscription.reg")" "$cle" </dev/null >/dev/null 2>&1 || true
    [[ -s $artefacts/inscription.reg ]] && iconv -f UTF-16 -t UTF-8 "$artefacts/inscription.reg" | tr -d '\r'
}
inscription=$(inscription) || echec "no \"Apps\" entry: $cle"
for valeur in '"DisplayName"="Impédances en bas de ligne"' '"DisplayVersion"="1.0.0"' '"Publisher"="Ulvo"' \
    '"DisplayIcon"="C:\\Program Files\\Impédances en bas de ligne\\impedances-ligne.exe"'; do
    [[ $inscription == *"$valeur"* ]] || echec "the \"Apps\" entry lacks '$valeur': $inscription"
done
echo "installed into C:\\Program Files\\Impédances en bas de ligne, with its Start-menu entries and \"Apps\" entry"

echo "== the installed program"
(cd "$dossier" && exec wine ./impedances-ligne.exe </dev/null >"$artefacts/programme-windows.log" 2>&1) &
processus+=($!)
fenetre=$(timeout 30 xdotool search --sync --name '^Ulvo, Impédances en bas de ligne' | head -1) ||
    echec "the installed program shows no window"
xdotool windowactivate --sync "$fenetre" 2>/dev/null || xdotool windowfocus --sync "$fenetre"
sleep 1

cliquer() { xdotool mousemove --window "$fenetre" "$1" "$2" click 1; sleep 0.3; }
copier() {
    printf 'marque' | xclip -selection clipboard -i
    cliquer "$1" "$2"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 100); do
        texte=$(xclip -selection clipboard -o 2>/dev/null || true)
        [[ $texte != marque && -n $texte ]] && { printf '%s' "$texte"; return; }
        sleep 0.1
    done
    echo "nothing was copied from ($1, $2)" >&2
    return 1
}

# Control centres, in pixels from the client area's top left.
rl=(160 85); calculer=(160 364); ros=(160 421); fin=(88 548)
cliquer "${rl[@]}"
xdotool key ctrl+a
xdotool type --delay 30 50
cliquer "${calculer[@]}"
sleep 1
import -window root "$artefacts/windows-calcul.png"
valeur_ros=$(copier "${ros[@]}")
[[ $valeur_ros == "12.00" ]] || echec "ROS is '$valeur_ros', expected 12.00 (Zc / Rl = 600 / 50)"
echo "RL 50, Calculer: ROS $valeur_ros; screenshot in $artefacts/windows-calcul.png"
cliquer "${fin[@]}"
programme=${processus[-1]}
for _ in $(seq 100); do kill -0 "$programme" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$programme" 2>/dev/null; then echec "\"Fin\" did not end the program"; fi
wait "$programme" || echec "the program ended with status $?"

echo "== silent uninstall"
wine "$dossier/Désinstaller.exe" /S </dev/null
# The uninstaller runs from a copy of itself in Temp and returns at once; that
# copy goes at the next start of Windows.
for _ in $(seq 100); do [[ -e $dossier ]] || break; sleep 0.1; done
for _ in $(seq 100); do ps -eo args | grep -q '[~]nsu.*Un\.exe' || break; sleep 0.1; done
wineboot -r >/dev/null 2>&1
traces >"$artefacts/apres.txt"
diff "$artefacts/avant.txt" "$artefacts/apres.txt" || echec "files left after uninstalling"
! inscription >/dev/null || echec "the \"Apps\" entry is still there"
echo "uninstalled: no file, shortcut or \"Apps\" entry left"
echo "passed"
