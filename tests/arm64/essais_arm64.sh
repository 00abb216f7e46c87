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
"$(dirname "$0")/../releve/memes_octets.sh" arm64 "$artefacts" "$amd64/tests/releve_calcul" "$aleatoires" \
    qemu-aarch64-static "$arm64/tests/releve_calcul"
echo "passed"
