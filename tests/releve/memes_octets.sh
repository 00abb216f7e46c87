#!/usr/bin/env bash
# Another build's core beside this machine's, on the same inputs: the same
# bytes are required. First the cases of tests/releve/cas, then random inputs,
# each field in any form the reading takes (signs, exponents, a decimal comma,
# text that is no number), from a printed seed.
# Usage: memes_octets.sh NAME ARTEFACTS LINUX_RELEVE RANDOM_CASES COMMAND...
#   NAME names the other build in file names and messages; COMMAND... runs its
#   releve_calcul (with the emulator or runtime that runs it), to which the
#   file and the inputs are added.
set -euo pipefail

nom=$1 artefacts=$2 linux=$3 aleatoires=$4
shift 4
autre=("$@")
mkdir -p "$artefacts"
echec() { echo "FAILED: $*"; exit 1; }

comparer() { # case separator F RL XL ZC K LMAX PAS
    local cas=$1
    shift
    "$linux" "$artefacts/$cas.linux" "$@"
    "${autre[@]}" "$artefacts/$cas.$nom" "$@" </dev/null
    cmp -s "$artefacts/$cas.linux" "$artefacts/$cas.$nom" ||
        echec "$cas ($*): the $nom run differs from Linux: $(cmp "$artefacts/$cas.linux" "$artefacts/$cas.$nom")"
}

mapfile -t cas < <(grep -v '^#' "$(dirname "$0")/cas")
for un_cas in "${cas[@]}"; do
    IFS='|' read -r nom_cas separateur entrees <<<"$un_cas"
    read -ra valeurs <<<"$entrees"
    comparer "$nom_cas" "$separateur" "${valeurs[@]}"
    echo "$nom_cas: identical ($(wc -c <"$artefacts/$nom_cas.linux") bytes)"
done

graine=${IMPEDANCES_GRAINE:-$(date +%s)}
echo "random cases from seed $graine (IMPEDANCES_GRAINE=$graine re-runs them)"
python3 - "$graine" "$aleatoires" >"$artefacts/aleatoires.txt" <<'PYTHON'
import random, sys
alea = random.Random(int(sys.argv[1]))
def nombre(petit, grand):
    forme = alea.randrange(8)
    x = alea.uniform(petit, grand) * alea.choice([1, -1, 1, 1])
    if forme == 0:
        return "%d" % round(x)
    if forme == 1:
        return "%.3e" % x
    if forme == 2:
        return ("%.4f" % x).replace(".", ",")
    if forme == 3:
        return alea.choice(["0", "", "abc", "1e-40", "3.4e38", "-0"])
    return "%.*f" % (alea.randrange(7), x)
for i in range(int(sys.argv[2])):
    separateur = alea.choice([".", ",", "\u066b"])
    lmax = "%.2f" % alea.uniform(-60, 60)
    pas = "%.2f" % alea.choice([alea.uniform(0.5, 100), alea.uniform(-100, -0.5), 10])
    champs = [nombre(0.1, 500), nombre(0.1, 1e5), nombre(0, 1e4), nombre(1, 1000), nombre(0.05, 1.2), lmax, pas]
    print("\t".join([separateur] + champs))
PYTHON
n=0
while IFS=$'\t' read -r separateur f rl xl zc k lmax pas; do
    comparer "aleatoire_$n" "$separateur" "$f" "$rl" "$xl" "$zc" "$k" "$lmax" "$pas"
    n=$((n + 1))
done <"$artefacts/aleatoires.txt"
echo "$n random cases: identical"
