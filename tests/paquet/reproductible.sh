#!/usr/bin/env bash
# Builds the last commit twice with `make TARGET`, in two folders of different
# names and depths, a few seconds apart, under other umasks and time zones,
# and checks that each file named is the same bytes from both builds.
# With --deja, the first build is the one the project's own folder holds,
# just made from that commit (as CI does): one build fewer.
# Usage: reproductible.sh [--deja] TARGET FILE...   (paths in the project, globs allowed)
#   reproductible.sh package 'build/paquet/*.deb'
#   reproductible.sh windows 'build/windows/*.exe' 'build/windows/*.zip' build/windows/window/impedances-ligne.exe
set -euo pipefail

deja=0
if [[ ${1:-} == --deja ]]; then
    deja=1
    shift
fi
cible=$1
shift
projet=$(cd "$(dirname "$0")/../.." && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

construire() { # folder, umask, time zone
    git clone -q --no-hardlinks "$projet" "$1"
    (
        cd "$1" && umask "$2" && export TZ=$3
        # What is shipped, without the tests: its bytes must not depend on them.
        make "$cible" WITH_TESTS=OFF >make.log 2>&1 </dev/null || { tail -30 make.log; exit 1; }
    )
}
a=$travail/a
b=$travail/un/chemin/plus/long
if ((deja)); then
    [[ -z $(git -C "$projet" status --porcelain --untracked-files=no) ]] ||
        { echo "FAILED: --deja needs the project's tree as its last commit"; exit 1; }
    a=$projet
else
    construire "$a" 022 UTC
    sleep 2
fi
construire "$b" 077 Pacific/Auckland

echec=0
for motif in "$@"; do
    fichiers=()
    for fichier in "$a"/$motif; do fichiers+=("${fichier#"$a"/}"); done
    [[ -f $a/${fichiers[0]} ]] || { echo "FAILED: nothing built as $motif"; exit 1; }
    for fichier in "${fichiers[@]}"; do
        somme_a=$(sha256sum "$a/$fichier" | cut -d' ' -f1)
        somme_b=$(sha256sum "$b/$fichier" | cut -d' ' -f1)
        if [[ $somme_a == "$somme_b" ]]; then
            echo "$fichier: the same bytes from both builds (sha256 $somme_a)"
        else
            echo "FAILED: $fichier differs between the two builds: $somme_a, $somme_b"
            if command -v diffoscope >/dev/null; then
                diffoscope --text - "$a/$fichier" "$b/$fichier" | head -200 || true
            else
                cmp -l "$a/$fichier" "$b/$fichier" | head -20 || true
            fi
            echec=1
        fi
    done
done
exit $echec
