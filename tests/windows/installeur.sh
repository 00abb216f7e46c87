#!/usr/bin/env bash
# The installer as Windows users meet it, in a fresh Wine prefix: its French
# screens, an install for the current user through them, the program started
# from the last page; then silent installs of the other kind over it, and of
# the first kind again, each of which leaves no trace of the one before; the
# copy with the administrator's rights, which leaves the user's own install to
# its caller; an install into new nested folders, all removed again; the
# installed program used; and the uninstallers, after which nothing of the
# program is left, for either kind.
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
nom="Impédances en bas de ligne"
utilisateur=$c/users/$(id -un)
declare -A dossier=([moi]="$utilisateur/AppData/Local/Programs/$nom" [tous]="$c/Program Files/$nom")
declare -A menu=([moi]="$utilisateur/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$nom"
    [tous]="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/$nom")
declare -A ruche=([moi]=HKEY_CURRENT_USER [tous]=HKEY_LOCAL_MACHINE)
declare -A windows=([moi]="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\$nom" [tous]="C:\\Program Files\\$nom")
cle='Software\Microsoft\Windows\CurrentVersion\Uninstall\impedances-ligne'

# Everything the program leaves on the machine: files under C:\ but Wine's own.
# Wine's restart deletes the uninstaller's copy but not its folder, which
# Windows removes: an empty ~nsuN.tmp folder is not counted.
traces() {
    (cd "$c" && find . -path ./windows -prune -o -path ./users -prune -o -print | sort)
    (cd "$c/users" && find . -not \( -type d -empty -regex '.*/Temp/~nsu[0-9]*\.tmp' \) -print | sort)
}
# Whether a registry key exists.
cle_existe() { wine reg query "$1" </dev/null >/dev/null 2>&1; }
liste_utilisateur='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# What the current user's install makes above its own folder, in a new prefix.
[[ ! -e $utilisateur/AppData/Local/Programs ]] || echec "the new prefix already has AppData/Local/Programs"
! cle_existe "$liste_utilisateur" || echec "the new prefix already has $liste_utilisateur"

# The "Apps" entry of one kind, exported in UTF-16 (the console would garble
# its accents); fails when there is none.
inscription() {
    rm -f "$artefacts/inscription.reg"
    # Asked for a key that is not there, regedit waits on a message box.
    cle_existe "${ruche[$1]}\\$cle" || return 1
    wine regedit /E "$(winepath -w "$artefacts/inscription.reg")" "${ruche[$1]}\\$cle" </dev/null >/dev/null 2>&1 || true
    [[ -s $artefacts/inscription.reg ]] && iconv -f UTF-16 -t UTF-8 "$artefacts/inscription.reg" | tr -d '\r'
}
# One kind is installed, whole, with its shortcuts and "Apps" entry; the other
# is not there at all.
installe() {
    local sorte=$1 autre=${2:-}
    for fichier in impedances-ligne.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
        styles/qmodernwindowsstyle.dll translations/qtbase_fr.qm libstdc++-6.dll libgcc_s_seh-1.dll \
        libwinpthread-1.dll LICENCE.txt Désinstaller.exe; do
        [[ -f ${dossier[$sorte]}/$fichier ]] || echec "$sorte: not installed: $fichier"
    done
    [[ -f ${menu[$sorte]}/$nom.lnk ]] || echec "$sorte: no Start-menu entry in ${menu[$sorte]}"
    # Uninstalling belongs to "Apps", not to the Start menu.
    [[ ! -e ${menu[$sorte]}/Désinstaller.lnk ]] || echec "$sorte: an uninstaller entry in the Start menu"
    local entree
    entree=$(inscription "$sorte") || echec "$sorte: no \"Apps\" entry under ${ruche[$sorte]}"
    for valeur in "\"DisplayName\"=\"$nom\"" '"DisplayVersion"="1.0.0"' '"Publisher"="Ulvo"' \
        "\"DisplayIcon\"=\"${windows[$sorte]//\\/\\\\}\\\\impedances-ligne.exe\""; do
        [[ $entree == *"$valeur"* ]] || echec "$sorte: the \"Apps\" entry lacks '$valeur': $entree"
    done
    if [[ -z $autre ]]; then
        echo "$sorte: installed into ${windows[$sorte]}, with its Start-menu and \"Apps\" entries"
        return
    fi
    [[ ! -e ${dossier[$autre]} && ! -e ${menu[$autre]} ]] || echec "$autre: files left: $(ls "${dossier[$autre]}" "${menu[$autre]}" 2>&1)"
    ! inscription "$autre" >/dev/null || echec "$autre: its \"Apps\" entry is left"
    if [[ $sorte == tous ]]; then
        [[ ! -e $utilisateur/AppData/Local/Programs ]] || echec "moi: AppData/Local/Programs is left, empty"
        ! cle_existe "$liste_utilisateur" || echec "moi: $liste_utilisateur is left, empty"
    fi
    echo "$sorte: installed into ${windows[$sorte]}, with its Start-menu and \"Apps\" entries; nothing of $autre"
}
# Waits up to 30 s for a window whose title matches; its id. A window that
# closes while xdotool reads it makes it fail (BadWindow): it is asked again.
premiere_fenetre() {
    local id
    for _ in $(seq 150); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
# Waits for a window by its exact title; its id.
fenetre_nommee() { premiere_fenetre "^$1\$"; }
ecran() { sleep 1; import -window root "$artefacts/installeur-$1.png"; }
desinstaller() { # kind
    wine "${dossier[$1]}/Désinstaller.exe" /S </dev/null
    # The uninstaller runs from a copy of itself in Temp and returns at once;
    # that copy goes at the next start of Windows.
    for _ in $(seq 100); do [[ -e ${dossier[$1]} ]] || break; sleep 0.1; done
    for _ in $(seq 100); do ps -eo args | grep -q '[~]nsu.*Un\.exe' || break; sleep 0.1; done
    wineboot -r >/dev/null 2>&1
}

traces >"$artefacts/avant.txt"

echo "== the wait for a program started with the administrator's rights, as the installer waits for its copy"
# Wine gives every program the rights, so the installer never asks for them
# here: its waiting function, taken from the template, runs in a script of its own.
essai=$artefacts/lancer
mkdir -p "$essai"
{
    printf '%s\n' 'Unicode true' 'Target amd64-unicode' '!include "LogicLib.nsh"' '!include "WinMessages.nsh"' \
        "OutFile \"$essai/lancer.exe\"" 'RequestExecutionLevel user' 'SilentInstall silent'
    sed -n '/^!macro LancerAvecLesDroits UN/,/^!macroend/p' "$(dirname "$0")/../../packaging/windows/NSIS.template.in"
    cat <<'FIN'
!insertmacro LancerAvecLesDroits ""
Section
  FileOpen $9 "$EXEDIR\codes.txt" w
  StrCpy $R8 "$SYSDIR\cmd.exe"
  StrCpy $R9 "/c exit 7"
  Call LancerAvecLesDroits
  FileWrite $9 "$R0 "
  StrCpy $R8 "$EXEDIR\absent.exe"
  Call LancerAvecLesDroits
  FileWrite $9 "$R0"
  FileClose $9
SectionEnd
FIN
} >"$essai/lancer.nsi"
makensis -V2 -WX "$essai/lancer.nsi" >"$essai/makensis.log" || { cat "$essai/makensis.log"; echec "makensis lancer.nsi"; }
timeout 60 wine "$essai/lancer.exe" </dev/null || echec "lancer.exe did not end"
codes=$(cat "$essai/codes.txt")
[[ $codes == "7 2" ]] || echec "exit codes '$codes', expected '7 2' (a program's own 7; 2 for one that does not start)"
echo "a program's exit code comes back (7), and 2 for one that does not start"

echo "== through the installer's screens, for the current user, and the program started from the last"
wine "$installeur" </dev/null >/dev/null 2>&1 &
processus+=($!)
assistant=$(fenetre_nommee "Installation d'$nom") || echec "no installer window titled \"Installation d'$nom\""
touche() { xdotool windowfocus --sync "$assistant" key "$1"; }
ecran accueil
touche Return
ecran licence
touche Return # J'accepte
ecran utilisateurs
touche Return # "Pour moi seulement", as it stands
ecran dossier
touche Return # Installer
for _ in $(seq 100); do [[ -f ${dossier[moi]}/Désinstaller.exe ]] && break; sleep 0.1; done
ecran fin
touche alt+l # "Lancer Impédances en bas de ligne"
touche Return # Fermer
fenetre=$(fenetre_nommee "Ulvo, $nom.*") || echec "the last page did not start the program"
echo "screens in $artefacts/installeur-*.png; the program started from the last page"
xdotool mousemove --window "$fenetre" 88 548 click 1 # Fin
for _ in $(seq 100); do xdotool search --name "^Ulvo, $nom" >/dev/null 2>&1 || break; sleep 0.1; done
installe moi tous

echo "== silent install for every user, over it"
wine "$installeur" /S /AllUsers </dev/null
installe tous moi

echo "== silent install for the current user again, over that"
wine "$installeur" /S /CurrentUser </dev/null
installe moi tous

echo "== the copy with the administrator's rights that a user's installer starts: the user's install is left to its caller"
wine "$installeur" /S /AllUsers /Eleve </dev/null
installe tous
installe moi
desinstaller moi # what the caller then runs, with the user's rights
installe tous moi

echo "== silent install into a folder of three new levels, and its uninstall"
profond=$c/Outils/Radio/Lignes
wine "$installeur" /S /CurrentUser "/D=C:\\Outils\\Radio\\Lignes" </dev/null
[[ -f $profond/impedances-ligne.exe ]] || echec "/D=: not installed into $profond"
inscription moi | grep -q 'Lignes' || echec "/D=: the \"Apps\" entry does not name C:\\Outils\\Radio\\Lignes"
wine "$profond/Désinstaller.exe" /S </dev/null
for _ in $(seq 100); do [[ -e $c/Outils ]] || break; sleep 0.1; done
[[ ! -e $c/Outils ]] || echec "/D=: left after uninstall: $(cd "$c" && find Outils)"
for _ in $(seq 100); do ps -eo args | grep -q '[~]nsu.*Un\.exe' || break; sleep 0.1; done
wine "$installeur" /S /CurrentUser </dev/null
installe moi tous

echo "== the installed program"
(cd "${dossier[moi]}" && exec wine ./impedances-ligne.exe </dev/null >"$artefacts/programme-windows.log" 2>&1) &
processus+=($!)
fenetre=$(premiere_fenetre "^Ulvo, $nom") || echec "the installed program shows no window"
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

echo "== silent uninstall, of each kind"
desinstaller moi
traces >"$artefacts/apres.txt"
diff "$artefacts/avant.txt" "$artefacts/apres.txt" || echec "files left after uninstalling for the current user"
! inscription moi >/dev/null || echec "the current user's \"Apps\" entry is still there"
wine "$installeur" /S /AllUsers </dev/null
installe tous moi
desinstaller tous
traces >"$artefacts/apres.txt"
diff "$artefacts/avant.txt" "$artefacts/apres.txt" || echec "files left after uninstalling for every user"
! inscription tous >/dev/null || echec "the machine's \"Apps\" entry is still there"
echo "uninstalled, either kind: no file, shortcut or \"Apps\" entry left"
echo "passed"
