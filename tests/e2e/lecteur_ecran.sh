#!/usr/bin/env bash
# The real program under Xvfb, read by a real accessibility client: on the
# accessibility bus of sous_atspi.sh, lecteur_ecran.py walks the program's
# tree and hears its events as a screen reader does; or another client of
# that folder, which ends by pressing "Fin".
# Usage: lecteur_ecran.sh PROGRAM ARTEFACTS [CLIENT.py]
set -euo pipefail

if [[ $1 != --dans-la-session ]]; then
    command -v /usr/bin/python3 >/dev/null || { echo "skipped: no python3 (make test installs it)"; exit 77; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: no pyatspi (make test installs it)"; exit 77; }
    exec "$(dirname "$0")/sous_atspi.sh" "$2" "$0" --dans-la-session "$(realpath "$1")" "$2" "${3:-lecteur_ecran.py}"
fi
programme=$2
artefacts=$3
client=$4

LC_ALL=C.UTF-8 "$programme" </dev/null >"$artefacts/programme-${client%.py}.log" 2>&1 &
fenetre_pid=$!
trap 'kill "$fenetre_pid" 2>/dev/null || true' EXIT

/usr/bin/python3 "$(dirname "$0")/$client"
for _ in $(seq 100); do kill -0 "$fenetre_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$fenetre_pid" 2>/dev/null && { echo "FAILED: \"Fin\" pressed through AT-SPI did not end the program"; exit 1; }
wait "$fenetre_pid" || { cat "$artefacts/programme-${client%.py}.log"; echo "FAILED: the program ended with status $?"; exit 1; }
# What the program said on its way out: under the sanitizers, the leak
# suppressions it used, which `make sanitize` lists.
cat "$artefacts/programme-${client%.py}.log"
echo "1 passed, 0 failed"
