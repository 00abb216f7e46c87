#!/usr/bin/env bash
# The published source rebuilds the published package: the release tarball
# of the last commit, made as make release makes it, extracted where there is
# no .git, must give by `make package` the same .deb, byte for byte, as the
# checkout gave (build/paquet, from `make package` at the same commit).
set -euo pipefail
projet=$(cd "$(dirname "$0")/../.." && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec() { echo "FAILED: $*"; exit 1; }

cd "$projet"
version=$(sed -n 's/^project(impedances-ligne VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
paquet=build/paquet/impedances-ligne_${version}_amd64.deb
[[ -f $paquet ]] || echec "no $paquet: make package first"
git archive --format=tar --prefix="impedances-ligne-$version/" HEAD | gzip -9n >"$travail/source.tar.gz"
tar -xzf "$travail/source.tar.gz" -C "$travail"
source=$travail/impedances-ligne-$version
[[ ! -e $source/.git ]] || echec "the tarball holds a .git"
[[ $(cat "$source/packaging/date-source") == "$(git log -1 --format=%ct)" ]] ||
    echec "the tarball's date is '$(cat "$source/packaging/date-source")', not the commit's"
(cd "$source" && GIT_DIR=/nonexistent make package >"$travail/make.log" 2>&1 </dev/null) ||
    { tail -30 "$travail/make.log"; echec "make package from the tarball"; }
! grep -q "not a git repository" "$travail/make.log" || echec "make package from the tarball asked git"
cmp "$source/$paquet" "$paquet" || echec "the tarball's package differs from the checkout's"
echo "$paquet: the same bytes from the tarball ($(sha256sum <"$paquet" | cut -c1-16)…)"
echo "1 passed, 0 failed"
