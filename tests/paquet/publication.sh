#!/usr/bin/env bash
# `make release` with a throwaway minisign key: build/release must hold the
# .deb for amd64 and arm64, the Windows installer and zip, the web zip and the source
# tarball, SHA256SUMS must check, its signature must verify with the public
# key published beside it, which must be the key's, and must not once a byte
# of SHA256SUMS changes. A modified working tree is refused, and so is a
# secret key that is not the project's.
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
for fichier in "impedances-ligne_${version}_amd64.deb" "impedances-ligne_${version}_arm64.deb" \
    "impedances-ligne-$version-win64.exe" "impedances-ligne-$version-win64.zip" "impedances-ligne-$version-web.zip" \
    "impedances-ligne-$version.tar.gz" SHA256SUMS SHA256SUMS.minisig impedances-ligne.pub; do
    [[ -s $fichier ]] || echec "no $fichier in build/release"
done
[[ $(wc -l <SHA256SUMS) -eq 6 ]] || echec "SHA256SUMS lists $(wc -l <SHA256SUMS) files, not 6"
sha256sum -c SHA256SUMS || echec "a checksum does not match"
cmp impedances-ligne.pub "$travail/cle.pub" || echec "the published public key is not the signing key's"
minisign -V -p impedances-ligne.pub -m SHA256SUMS || echec "the signature of SHA256SUMS does not verify"
cp SHA256SUMS "$travail/SHA256SUMS"
# Another first digit: a line that began with 0 once went through unchanged.
sed -i '1{s/^0/1/;t;s/^./0/}' "$travail/SHA256SUMS"
! cmp -s SHA256SUMS "$travail/SHA256SUMS" || echec "the copy of SHA256SUMS meant to differ does not"
cp SHA256SUMS.minisig "$travail/SHA256SUMS.minisig"
! minisign -V -p "$travail/cle.pub" -m "$travail/SHA256SUMS" 2>/dev/null || echec "a changed SHA256SUMS still verifies"
# The tarball is the commit's tree, the same bytes whenever it is made.
git -C "$projet" archive --format=tar --prefix="impedances-ligne-$version/" HEAD | gzip -9n | cmp - "impedances-ligne-$version.tar.gz" ||
    echec "the source tarball is not the commit's, byte for byte"
cd "$projet"
# A change not committed never goes out under the commit's name.
echo "# changé" >>README.md
if IMPEDANCES_CLE_MINISIGN=$travail/cle.sec scripts/publier.sh >"$travail/refus.log" 2>&1 </dev/null; then
    git checkout -q README.md
    echec "publier.sh published from a modified working tree"
fi
git checkout -q README.md
grep -q "working tree differs" "$travail/refus.log" || { cat "$travail/refus.log"; echec "the refusal does not say why"; }
# Another secret key than the project's: refused, and nothing is left to publish.
minisign -G -W -f -p "$travail/autre.pub" -s "$travail/autre.sec" >/dev/null
if IMPEDANCES_CLE_PROJET=$travail/cle.pub IMPEDANCES_CLE_MINISIGN=$travail/autre.sec scripts/publier.sh \
    >"$travail/autre.log" 2>&1 </dev/null; then
    echec "publier.sh signed with a key that is not the project's"
fi
grep -q "not the secret key of" "$travail/autre.log" || { cat "$travail/autre.log"; echec "the refusal does not say why"; }
[[ ! -e build/release ]] || echec "build/release left after a refused key: $(ls build/release)"
IMPEDANCES_CLE_PROJET=$travail/cle.pub IMPEDANCES_CLE_MINISIGN=$travail/cle.sec scripts/publier.sh \
    >"$travail/projet.log" 2>&1 </dev/null || { cat "$travail/projet.log"; echec "the project's own key refused"; }
minisign -V -p "$travail/cle.pub" -m build/release/SHA256SUMS >/dev/null || echec "not signed by the project's key"
echo "build/release: 6 files and the public key, SHA256SUMS checked and its signature verified; a modified tree and another key than the project's refused"
echo "passed"
