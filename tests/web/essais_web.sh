#!/usr/bin/env bash
# The web build's core under node: the same runs as the Linux build, which
# must give the same bytes, then every n-th float through both number
# patterns and the reading, against the model.
# Usage: essais_web.sh WEB_BUILD LINUX_BUILD [RANDOM_CASES [EVERY]]
set -euo pipefail

web=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
aleatoires=${3:-300}
chaque=${4:-997}

echo "== the same runs as the Linux build, under node"
"$(dirname "$0")/../releve/memes_octets.sh" web "$web/artefacts" "$linux/tests/releve_calcul" "$aleatoires" \
    node "$web/tests/releve_calcul.js"

echo "== every ${chaque}th float through the patterns and the reading, under node"
node "$web/tests/exhaustif.js" "$chaque" 1
echo "passed"
