#!/usr/bin/env bash
# Gathers a release in build/release: the Debian packages (amd64, arm64), the Windows
# installer and zip, the web folder as a zip, a source tarball of the commit, and SHA256SUMS of them;
# with a minisign key (IMPEDANCES_CLE_MINISIGN names its secret key file), a
# detached signature SHA256SUMS.minisig. minisign asks for the key's password
# on the terminal, if it has one; the password never travels in a variable.
# Once the project's public key is in the tree (packaging/impedances-ligne.pub,
# or IMPEDANCES_CLE_PROJET), a secret key that is not its twin is refused.
# Usage: publier.sh (from the project's folder, after make package package-arm64 windows web)
set -euo pipefail

# What is published is the commit: its tarball, and packages built from it alone.
if [[ -n $(git status --porcelain) ]]; then
    git status --short >&2
    echo "the working tree differs from the commit: commit or stash first, then make release" >&2
    exit 1
fi
version=$(sed -n 's/^project(impedances-ligne VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
sortie=build/release
rm -rf "$sortie"
mkdir -p "$sortie"

cp build/paquet/impedances-ligne_"$version"_amd64.deb build/paquet-arm64/impedances-ligne_"$version"_arm64.deb "$sortie"/
cp build/windows/impedances-ligne-"$version"-win64.exe build/windows/impedances-ligne-"$version"-win64.zip "$sortie"/
cp build/impedances-ligne-"$version"-web.zip "$sortie"/
# The commit's tree, its files dated by the commit: the same bytes every time.
git archive --format=tar --prefix="impedances-ligne-$version/" HEAD | gzip -9n >"$sortie/impedances-ligne-$version.tar.gz"

(cd "$sortie" && LC_ALL=C sha256sum -- *.deb *.exe *.zip *.tar.gz >SHA256SUMS)
cle_projet=${IMPEDANCES_CLE_PROJET:-packaging/impedances-ligne.pub}
if [[ -n ${IMPEDANCES_CLE_MINISIGN:-} ]]; then
    # The public key beside them, made again from the secret key (minisign
    # asks for its password), and first held against the project's own.
    minisign -R -s "$IMPEDANCES_CLE_MINISIGN" -p "$sortie/impedances-ligne.pub"
    if [[ -f $cle_projet ]] && [[ $(tail -n 1 "$cle_projet") != "$(tail -n 1 "$sortie/impedances-ligne.pub")" ]]; then
        rm -rf "$sortie"
        echo "$IMPEDANCES_CLE_MINISIGN is not the secret key of $cle_projet, the project's key: nothing published" >&2
        exit 1
    fi
    [[ -f $cle_projet ]] || echo "no $cle_projet in the tree: the key is not held against the project's own"
    minisign -S -s "$IMPEDANCES_CLE_MINISIGN" -m "$sortie/SHA256SUMS" \
        -t "impedances-ligne $version, commit $(git rev-parse --short HEAD)"
    minisign -V -q -p "$sortie/impedances-ligne.pub" -m "$sortie/SHA256SUMS"
else
    echo "SHA256SUMS not signed: set IMPEDANCES_CLE_MINISIGN to a minisign secret key (BUILDING.md, Release)"
fi
ls -l "$sortie"
