#!/usr/bin/env bash
# `make release` with a throwaway minisign key: build/release must hold the
# .deb, the Windows installer and zip and the source tarball, SHA256SUMS must
# check, its signature must verify with the public key, and must not once a
# byte of SHA256SUMS changes.
set -euo pipefail
projet=$(cd "$(dirname "$0")/../.." && pwd)
cd "$projet"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec() { echo "FAILED: $*"; exit 1; }
scripts/dependances.sh publication

minisign -G -W -f -p "$travail/cle.pub" -s "$travail/cle.sec" >/dev/null
IMPEDANCES_CLE_MINISIGN=$travail/cle.sec make release >"$travail/make.log" 2>&1 </dev/null ||
    { tail -30 "$travail/make.log"; echec "make release"; }

version=$(sed -n 's/^project(impedances-ligne VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
cd build/release
for fichier in "impedances-ligne_${version}_amd64.deb" "impedances-ligne-$version-win64.exe" \
    "impedances-ligne-$version-win64.zip" "impedances-ligne-$version.tar.gz" SHA256SUMS SHA256SUMS.minisig; do
    [[ -s $fichier ]] || echec "no $fichier in build/release"
done
[[ $(wc -l <SHA256SUMS) -eq 4 ]] || echec "SHA256SUMS lists $(wc -l <SHA256SUMS) files, not 4"
sha256sum -c SHA256SUMS || echec "a checksum does not match"
minisign -V -p "$travail/cle.pub" -m SHA256SUMS || echec "the signature of SHA256SUMS does not verify"
cp SHA256SUMS "$travail/SHA256SUMS"
sed -i '1s/^./0/' "$travail/SHA256SUMS"
cp SHA256SUMS.minisig "$travail/SHA256SUMS.minisig"
! minisign -V -p "$travail/cle.pub" -m "$travail/SHA256SUMS" 2>/dev/null || echec "a changed SHA256SUMS still verifies"
# The tarball is the commit's tree, the same bytes whenever it is made.
git -C "$projet" archive --format=tar --prefix="impedances-ligne-$version/" HEAD | gzip -9n | cmp - "impedances-ligne-$version.tar.gz" ||
    echec "the source tarball is not the commit's, byte for byte"
echo "build/release: 4 files, SHA256SUMS checked and its signature verified"
echo "passed"
