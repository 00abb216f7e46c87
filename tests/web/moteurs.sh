#!/usr/bin/env bash
# The page in Firefox and in WebKit, Debian's own, in French: WebKit needs
# an X display, which this starts. Runs outside the Debian 13 tree, with
# Debian's Python and its websocket module.
# Usage: moteurs.sh WEB_FOLDER LINUX_BUILD ARTEFACTS [ENGINE...]
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
web=$1 linux=$2 artefacts=$3
shift 3
mkdir -p "$artefacts"
source "$ici/../e2e/xvfb.sh"
demarrer_xvfb "$artefacts/xvfb-moteurs.log"
trap 'kill $xvfb 2>/dev/null || true' EXIT
moteurs=("$@")
[[ ${#moteurs[@]} -gt 0 ]] || moteurs=(firefox webkit)
/usr/bin/python3 "$ici/moteurs_test.py" "$web" "$linux" "$artefacts" "${moteurs[@]}"
