#!/usr/bin/env bash
# The arm64 build under qemu-user: its own tests, then runs of its core beside
# the amd64 build's, which must give the same bytes: the cases the Windows
# build is compared on, long sweeps, and random inputs of every form.
# Usage: essais_arm64.sh ARM64_BUILD AMD64_BUILD [RANDOM_CASES]
set -euo pipefail

arm64=$(cd "$1" && pwd)
amd64=$(cd "$2" && pwd)
aleatoires=${3:-300}
artefacts=$arm64/artefacts
mkdir -p "$artefacts"
echec() { echo "FAILED: $*"; exit 1; }

echo "== the tests, under qemu-user"
ctest --preset arm64 -j "${JOBS:-$(nproc)}" </dev/null || echec "ctest under qemu"

echo "== no fused multiply-add in the arm64 code"
# arm64 has fused instructions that x86-64's baseline lacks. The byte
# comparisons below would rarely see them (every stored value is rounded to
# 32 bits from a double), so the code itself is read: with -ffp-contract=fast
# the core holds ten of them.
for binaire in "$arm64/window/impedances-ligne" "$arm64/tests/releve_calcul"; do
    fusions=$(aarch64-linux-gnu-objdump -d --no-show-raw-insn "$binaire" | grep -cE '\sf(n)?m(add|sub)\s' || true)
    [[ $fusions -eq 0 ]] || echec "$binaire holds $fusions fused multiply-add instructions"
done
echo "none in the program or the core's runs"

echo "== the same runs as the amd64 build"
comparer() { # name separator F RL XL ZC K LMAX PAS
    local nom=$1
    shift
    "$amd64/tests/releve_calcul" "$artefacts/$nom.amd64" "$@"
    qemu-aarch64-static "$arm64/tests/releve_calcul" "$artefacts/$nom.arm64" "$@" </dev/null
    cmp -s "$artefacts/$nom.amd64" "$artefacts/$nom.arm64" ||
        echec "$nom ($*): the arm64 run differs from amd64: $(cmp "$artefacts/$nom.amd64" "$artefacts/$nom.arm64")"
}
mapfile -t cas < <(grep -v '^#' "$(dirname "$0")/../releve/cas")
for un_cas in "${cas[@]}"; do
    IFS='|' read -r nom separateur entrees <<<"$un_cas"
    read -ra valeurs <<<"$entrees"
    comparer "$nom" "$separateur" "${valeurs[@]}"
    echo "$nom: identical ($(wc -c <"$artefacts/$nom.amd64") bytes)"
done

# Random inputs, each field in any form the reading takes: signs, exponents,
# a decimal comma, text that is no number; the seed printed, to re-run them.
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
echo "passed"
