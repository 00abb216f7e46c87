#!/usr/bin/env bash
# The real program under Xvfb, read by a real accessibility client: a D-Bus
# session bus of its own, the AT-SPI bus on it, and lecteur_ecran.py walking
# the program's tree as a screen reader does.
# Usage: lecteur_ecran.sh PROGRAM ARTEFACTS
set -euo pipefail

lanceur=/usr/libexec/at-spi-bus-launcher
if [[ $1 != --dans-la-session ]]; then
    for outil in Xvfb dbus-run-session /usr/bin/python3 "$lanceur"; do
        command -v "$outil" >/dev/null || { echo "skipped: no $outil (make test installs it)"; exit 77; }
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no pyatspi (make test installs it)"; exit 77; }
    exec dbus-run-session -- "$0" --dans-la-session "$(realpath "$1")" "$2"
fi
programme=$2
artefacts=$3
mkdir -p "$artefacts"

source "$(dirname "$0")/xvfb.sh"
processus=()
arreter() { for pid in "${processus[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap arreter EXIT
demarrer_xvfb "$artefacts/xvfb-lecteur.log"
processus+=("$xvfb")
"$lanceur" --launch-immediately >"$artefacts/at-spi.log" 2>&1 &
processus+=($!)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8 "$programme" </dev/null >"$artefacts/programme-lecteur.log" 2>&1 &
fenetre_pid=$!
processus+=($fenetre_pid)

/usr/bin/python3 "$(dirname "$0")/lecteur_ecran.py"
for _ in $(seq 100); do kill -0 "$fenetre_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$fenetre_pid" 2>/dev/null && { echo "FAILED: \"Fin\" pressed through AT-SPI did not end the program"; exit 1; }
wait "$fenetre_pid" || { cat "$artefacts/programme-lecteur.log"; echo "FAILED: the program ended with status $?"; exit 1; }
# What the program said on its way out: under the sanitizers, the leak
# suppressions it used, which `make sanitize` lists.
cat "$artefacts/programme-lecteur.log"
echo "1 passed, 0 failed"
