#!/usr/bin/env bash
# The window as Windows 10 and Windows 11 users see it: Wine set to report
# each version, in the light and the dark theme, at 100 % and 150 %. Each
# time: the window as it opens (focus on "Calculer"), after a run, and the
# report of a run that stops. The screenshots are for a person to look at.
# What is checked: each screen shows; every caption fits its box and every
# text stands out from what is behind it (the window test's own checks, run
# in the style); and the window as it opens is the window with the focus
# brought back to "Calculer" from the keyboard, where every style draws its
# focus frame.
# Usage: styles.sh WINDOWS_BUILD QT_AND_GTEST_FOLDER ARTEFACTS
set -euo pipefail

windows=$(cd "$1" && pwd)
racines=$2
artefacts=$3
mkdir -p "$artefacts"
artefacts=$(realpath "$artefacts")
source "$(dirname "$0")/wine.sh"

programme=$windows/window/impedances-ligne.exe
XVFB_ECRAN=1920x1200x24 demarrer_x # room for the window at 150 %
nouveau_prefixe "$artefacts/wine-styles"
chemins_du_build "$racines"

regler() { # windows version, theme (1 light, 0 dark), dots per inch
    wine winecfg -v "$1" </dev/null >/dev/null 2>&1 || echec "winecfg -v $1"
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
        /v AppsUseLightTheme /t REG_DWORD /d "$2" /f >/dev/null 2>&1 || echec "theme"
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$3" /f >/dev/null 2>&1 || echec "dpi"
    # The desktop takes its scale when it starts: a new Wine session each time.
    wineserver -k
    wineserver -w
}

ecran() { import -window root "$artefacts/$1.png"; }
# A window that is closing while the search reads it fails the search: ask again.
attendre_fenetre() { # name
    for _ in $(seq 600); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 | grep . && return
        sleep 0.1
    done
    return 1
}
fenetres() { xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l; }

# How many pixels differ between two screenshots.
pixels_differents() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

for version in win10 win11; do
    for theme in clair sombre; do
        for ppp in 96 144; do
            cas=$version-$theme-$ppp
            regler "$version" "$([[ $theme == clair ]] && echo 1 || echo 0)" "$ppp"
            # The window test's own checks, in this style, theme and scale:
            # the faces the platform gives, the captions against their
            # boxes, the texts against what is drawn behind them.
            essai=$artefacts/$cas-form1.txt
            wine "$windows/tests/window/form1_test.exe" polices legendesEntieres textesLisibles textesLisiblesSousLaSouris \
                -o "$(winepath -w "$essai"),txt" </dev/null >/dev/null 2>&1 ||
                { cat "$essai"; echec "$cas: a caption does not fit its box, or a text does not stand out"; }
            wine "$programme" </dev/null >"$artefacts/$cas.log" 2>&1 &
            processus+=($!)
            fenetre=$(attendre_fenetre '^Ulvo, ') || echec "$cas: no window"
            xdotool windowactivate --sync "$fenetre" 2>/dev/null || xdotool windowfocus --sync "$fenetre"
            sleep 2
            ecran "$cas-depart"
            xdotool key --delay 80 Tab
            sleep 0.5
            ecran "$cas-focus-fin"
            xdotool key --delay 80 shift+Tab
            sleep 0.5
            ecran "$cas-focus-calculer"
            [[ $(pixels_differents "$artefacts/$cas-depart.png" "$artefacts/$cas-focus-fin.png") != 0 ]] ||
                echec "$cas: the focus moving to \"Fin\" changed nothing on screen"
            ecart=$(pixels_differents "$artefacts/$cas-depart.png" "$artefacts/$cas-focus-calculer.png")
            [[ $ecart == 0 ]] || echec "$cas: \"Calculer\" as the window opens differs from \"Calculer\" focused from the keyboard ($ecart pixels)"
            # From "Calculer": Tab to RL (Fin, Lmax, Rl), 50, back, and run.
            xdotool key --delay 80 Tab Tab Tab ctrl+a
            xdotool type --delay 30 50
            xdotool key --delay 80 shift+Tab shift+Tab shift+Tab space
            sleep 2
            ecran "$cas-calcul"
            # Then K (seven Tabs on) at 0: the run stops at its first row.
            xdotool key --delay 80 Tab Tab Tab Tab Tab Tab Tab ctrl+a
            xdotool type --delay 30 0
            xdotool key --delay 80 Tab Tab Tab Tab
            avant=$(fenetres)
            xdotool key space
            sleep 2
            ecran "$cas-compte-rendu"
            [[ $(fenetres) -gt $avant ]] || echec "$cas: no report of the stopped run"
            xdotool key Return
            sleep 1
            xdotool key alt+F4
            for _ in $(seq 100); do kill -0 "${processus[-1]}" 2>/dev/null || break; sleep 0.1; done
            ! kill -0 "${processus[-1]}" 2>/dev/null || echec "$cas: the window did not close"
            wait "${processus[-1]}" || true
            unset 'processus[-1]'
            echo "$cas: $artefacts/$cas-{depart,calcul,compte-rendu}.png"
        done
    done
done
echo "passed"
