#!/usr/bin/env bash
# Runs a Qt program on an X server of its own, with the screen given.
# Usage: sous_xvfb.sh LxHxPROFONDEUR ARTEFACTS COMMAND...
set -euo pipefail

command -v Xvfb >/dev/null || { echo "skipped: no Xvfb (make test installs it)"; exit 77; }
ecran=$1
artefacts=$2
shift 2
mkdir -p "$artefacts"
source "$(dirname "$0")/xvfb.sh"
xvfb=""
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true' EXIT
XVFB_ECRAN=$ecran demarrer_xvfb "$artefacts/xvfb-$ecran.log"
QT_QPA_PLATFORM=xcb "$@"
