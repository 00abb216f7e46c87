#!/usr/bin/env bash
# Builds the Debian package twice from the last commit with `make package`, in
# two folders of different names and depths, a few seconds apart, under
# another umask and time zone, and checks that the two .deb files are the
# same bytes.
set -euo pipefail

projet=$(cd "$(dirname "$0")/../.." && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

construire() { # folder, umask, time zone
    git clone -q --no-hardlinks "$projet" "$1"
    (
        cd "$1" && umask "$2" && export TZ=$3
        make package >make.log 2>&1 </dev/null || { tail -30 make.log; exit 1; }
    )
}
construire "$travail/a" 022 UTC
sleep 2
construire "$travail/un/chemin/plus/long" 002 Pacific/Auckland

a=("$travail"/a/build/paquet/*.deb)
b=("$travail"/un/chemin/plus/long/build/paquet/*.deb)
somme_a=$(sha256sum "${a[0]}" | cut -d' ' -f1)
somme_b=$(sha256sum "${b[0]}" | cut -d' ' -f1)
if [[ $somme_a != "$somme_b" ]]; then
    for x in a b; do
        deb=$([[ $x == a ]] && echo "${a[0]}" || echo "${b[0]}")
        mkdir -p "$travail/$x-deb"
        dpkg-deb -x "$deb" "$travail/$x-deb/racine"
        dpkg-deb -e "$deb" "$travail/$x-deb/controle"
        dpkg-deb -c "$deb" >"$travail/$x-deb/liste"
    done
    diff "$travail/a-deb/liste" "$travail/b-deb/liste" || true
    diff -r "$travail/a-deb" "$travail/b-deb" || true
    echo "FAILED: two builds of one commit differ: $somme_a, $somme_b"
    exit 1
fi
echo "$(basename "${a[0]}"): the same bytes from both builds (sha256 $somme_a)"
