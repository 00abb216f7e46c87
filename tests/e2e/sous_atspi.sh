#!/usr/bin/env bash
# Runs a command on an X server of its own, with an accessibility bus that
# listens, so that Qt sends its accessibility events as to a screen reader.
# Usage: sous_atspi.sh ARTEFACTS COMMAND...
set -euo pipefail

lanceur=/usr/libexec/at-spi-bus-launcher
if [[ $1 != --dans-la-session ]]; then
    for outil in Xvfb xdotool dbus-run-session "$lanceur"; do
        command -v "$outil" >/dev/null || { echo "skipped: no $outil (make test installs it)"; exit 77; }
    done
    exec dbus-run-session -- "$0" --dans-la-session "$@"
fi
shift
artefacts=$1
shift
mkdir -p "$artefacts"
source "$(dirname "$0")/xvfb.sh"
processus=()
arreter() { for pid in "${processus[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap arreter EXIT
# Logs named after the command: tests that run at once share the folder.
nom=$(basename "$1")
demarrer_xvfb "$artefacts/xvfb-atspi-$nom.log"
processus+=("$xvfb")
"$lanceur" --launch-immediately >"$artefacts/at-spi-$nom.log" 2>&1 &
processus+=($!)
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
