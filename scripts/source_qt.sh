#!/usr/bin/env bash
# Unpacks the Qt source of the suite the Debian 13 tree installs from, once,
# into the cache, and prints its folder: the Windows and web builds of Qt
# configure out of it and write nothing into it. Runs in debian13.sh.
# Usage: source_qt.sh   (IMPEDANCES_CACHE overrides ~/.cache/impedances-ligne)
set -euo pipefail

cache=${IMPEDANCES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/impedances-ligne}

# With no cache file of its own: two builds asking at once raced to write
# it, and one of them found no source.
sources=$(apt-cache -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= showsrc qt6-base) ||
    { echo "no source for qt6-base: run in debian13.sh" >&2; exit 1; }
version=$(sed -n 's/^Version: //p' <<<"$sources" | sort -V | tail -1)
[[ -n $version ]] || { echo "no source for qt6-base: run in debian13.sh" >&2; exit 1; }
hote=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
[[ $version == "$hote" ]] || { echo "Qt source $version differs from host tools $hote" >&2; exit 1; }

source=$cache/qt-source-$version
mkdir -p "$cache"
exec {verrou}>"$source.verrou"
flock "$verrou"
if [[ ! -f $source/.complet ]]; then
    echo "Unpacking the source of Qt $version into $source (once)" >&2
    rm -rf "$source"
    mkdir -p "$source"
    (
        cd "$source"
        apt-get source --download-only qt6-base >/dev/null
        dpkg-source --no-check -x qt6-base_*.dsc qt >/dev/null
        rm -f qt6-base_*
    )
    touch "$source/.complet"
fi
echo "$source/qt"
