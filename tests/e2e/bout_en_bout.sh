#!/usr/bin/env bash
# The real program in a real X server, used as a person would: type a load of
# 50 ohm, click "Calculer", copy the ratio and the table out of their boxes,
# check them against the worked values; then a short circuit, whose report
# must appear; then "Fin". Screenshots go to the artefacts folder.
set -euo pipefail

programme=$1
artefacts=$2
mkdir -p "$artefacts"

for outil in Xvfb xdotool xclip import; do
    command -v "$outil" >/dev/null || { echo "skipped: no $outil (make test installs it)"; exit 77; }
done

source "$(dirname "$0")/xvfb.sh"
xvfb=""
fenetre_pid=""
arreter() {
    [[ -n $fenetre_pid ]] && kill "$fenetre_pid" 2>/dev/null || true
    # The xclip processes that hold the clipboard end with their X server.
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
}
trap arreter EXIT
demarrer_xvfb "$artefacts/xvfb.log"

echec() { echo "FAILED: $*"; exit 1; }

# The visible window of that title, given the keyboard focus; its id. On a
# loaded machine a window found by its name may not be mapped yet, or be gone
# when it is focused (BadWindow): each try looks for it anew.
focaliser() {
    local id
    for _ in $(seq 20); do
        id=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        if [[ -n $id ]] && xdotool windowfocus --sync "$id" 2>/dev/null; then
            printf '%s' "$id"
            return
        fi
        sleep 0.5
    done
    echec "no visible window '$1' could take the focus"
}

LC_ALL=C.UTF-8 "$programme" </dev/null >"$artefacts/programme.log" 2>&1 &
fenetre_pid=$!
titre='^Ulvo, Impédances en bas de ligne'
fenetre=$(focaliser "$titre")

cliquer() { xdotool mousemove --window "$fenetre" "$1" "$2" click 1; sleep 0.2; }
saisir() { cliquer "$1" "$2"; xdotool key ctrl+a; xdotool type --delay 20 "$3"; }

# The copy is asynchronous: mark the clipboard, copy, wait until it changes.
copier() {
    printf 'marque' | xclip -display "$DISPLAY" -selection clipboard -i
    cliquer "$1" "$2"
    xdotool key ctrl+a ctrl+c
    for _ in $(seq 100); do
        texte=$(xclip -display "$DISPLAY" -selection clipboard -o 2>/dev/null || true)
        [[ $texte != marque && -n $texte ]] && { printf '%s' "$texte"; return; }
        sleep 0.1
    done
    echo "nothing was copied from ($1, $2)" >&2
    return 1
}

# Control centres, in pixels from the client area's top left.
rl=(160 85); calculer=(160 364); ros=(160 421); resultats=(590 300); fin=(88 548)

saisir "${rl[@]}" 50
cliquer "${calculer[@]}"
import -window root "$artefacts/calcul.png"

# The README's picture of the window is this one, as the window is now. The
# pointer leaves the button, whose hover would show.
xdotool mousemove --window "$fenetre" 600 590
sleep 0.3
import -window "$fenetre" "$artefacts/fenetre.png"
photo="$(dirname "$0")/../../docs/fenetre.png"
differents=$(compare -metric AE "$photo" "$artefacts/fenetre.png" null: 2>&1) || true
[[ $differents == 0 ]] ||
    echec "docs/fenetre.png is not the window as it is now ($differents): see $artefacts/fenetre.png, and make capture"

valeur_ros=$(copier "${ros[@]}")
[[ $valeur_ros == "12.00" ]] || echec "ROS is '$valeur_ros', expected 12.00 (Zc / Rl = 600 / 50)"

table=$(copier "${resultats[@]}")
ligne() { # the length cell, then six cells right-aligned in 8, each followed by 3 spaces
    local texte="$1   "; shift
    for cellule in "$@"; do texte+=$(printf '%8s   ' "$cellule"); done
    printf '%s' "$texte"
}
mapfile -t lignes <<<"$table"
[[ ${lignes[0]} == "Long       Rs         Xs        L+/C-       Rp         Xp        L+/C-" ]] ||
    echec "header is '${lignes[0]}'"
[[ ${#lignes[@]} -eq 352 ]] || echec "${#lignes[@]} lines, expected the header and 351 rows"
attendues=(
    "$(ligne 00.00 50.00 .00 .00 50.00 99999.00 1122.78)"
    "$(ligne 00.10 50.05 18.17 .20 56.64 156.03 1.75)"
    "$(ligne 00.20 50.18 36.37 .41 76.54 105.62 1.19)"
)
for i in 0 1 2; do
    [[ ${lignes[$((i + 1))]} == "${attendues[$i]}" ]] || echec "row $i is '${lignes[$((i + 1))]}'"
done
[[ ${lignes[6]} == "$(ligne 00.50 51.17 91.50 1.03 214.79 120.12 1.35)" ]] || echec "row 00.50 is '${lignes[6]}'"
# The last length is 35.0000381 (350 steps of 0.1 m in single precision); by
# hand, t = tan(2·3.14159·35.0000381·14.175 / (0.974·300)) = 2.9446 and
# Zc (RL + j Zc t) / (Zc + j RL t) = 456.0818 + j 1654.8664 ohm, whose parallel
# pair is 6460.668 and 1780.563 ohm, and 18.5806 and 19.9919 µH at 14.175 MHz.
[[ ${lignes[351]} == "$(ligne 35.00 456.08 1654.87 18.58 6460.67 1780.56 19.99)" ]] ||
    echec "last row is '${lignes[351]}'"

# A short circuit: the run is abandoned and the user is told, in French.
saisir "${rl[@]}" 0
cliquer "${calculer[@]}"
timeout 10 xdotool search --sync --onlyvisible --name '^Calcul abandonné$' >/dev/null || echec "no report of the fault"
sleep 0.5
import -window root "$artefacts/faute.png"
focaliser '^Calcul abandonné$' >/dev/null
xdotool key Return
sleep 0.5
fenetre=$(focaliser "$titre")
valeur_ros=$(copier "${ros[@]}")
[[ $valeur_ros == "12.00" ]] || echec "after the fault ROS is '$valeur_ros', expected the old 12.00"

cliquer "${fin[@]}"
for _ in $(seq 50); do kill -0 "$fenetre_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$fenetre_pid" 2>/dev/null; then echec "\"Fin\" did not end the program"; fi
wait "$fenetre_pid" || echec "the program ended with status $?"
fenetre_pid=""
# What the program said on its way out: under the sanitizers, the leak
# suppressions it used, which `make sanitize` lists.
cat "$artefacts/programme.log"
echo "1 passed, 0 failed"
