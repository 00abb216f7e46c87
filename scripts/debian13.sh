#!/usr/bin/env bash
# Runs a command inside a Debian 13 tree that holds everything the Windows and
# web builds use: Qt 6.8 and its host tools, beside the Qt source of the same
# version; mingw-w64 GCC 14 and its runtime; emscripten, node and Chromium;
# fontTools, which cuts down the page's fonts of last resort, and brotli, which
# the page's server compresses with, as hosts do;
# CMake, Wine and the test tools. dbus-x11 lets debootstrap configure
# Chromium's GTK libraries.
# The tree is made once by debootstrap into the cache, keyed by what it
# holds. The command runs as the caller, in the caller's folder, which is at
# the same path inside as out, as are /tmp, the home folder and the cache.
# Usage: debian13.sh COMMAND...   (IMPEDANCES_CACHE overrides ~/.cache/impedances-ligne)
set -euo pipefail

projet=$(cd "$(dirname "$0")/.." && pwd)
cache=${IMPEDANCES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/impedances-ligne}
suite=trixie
miroir=http://deb.debian.org/debian
paquets=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest
    cmake ninja-build dpkg-dev ca-certificates
    wine wine64 fonts-wine fonts-liberation2 nsis zip unzip osslsigncode openssl
    xvfb xdotool xclip imagemagick procps
    emscripten nodejs libfast-float-dev chromium python3-websocket dbus-x11 python3-fonttools python3-brotli
)

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo --preserve-env)

cle=$(printf '%s\n' "$suite" "$miroir" "${paquets[@]}" | sha256sum | cut -c1-12)
arbre=$cache/debian13-$cle

# Mounts the shared folders at their own paths (in a mount namespace of its
# own, so that nothing stays mounted), then runs the rest as the caller.
dans_arbre() { # user, command...
    local utilisateur=$1
    shift
    "${sudo[@]}" unshare --mount --propagation private -- bash -euc '
        arbre=$1 utilisateur=$2
        shift 2
        for dossier in /proc /sys /dev /tmp "$HOME" "$CACHE" "$PROJET" "$PWD"; do
            [[ -d $dossier ]] || continue
            mkdir -p "$arbre$dossier"
            mount --rbind "$dossier" "$arbre$dossier"
        done
        cp /etc/resolv.conf "$arbre/etc/resolv.conf"
        exec chroot --userspec="$utilisateur" "$arbre" /usr/bin/env -C "$PWD" \
            PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin "$@"
    ' bash "$arbre" "$utilisateur" "$@"
}
export CACHE=$cache PROJET=$projet

# One maker at a time: a second caller waits, then finds the tree made.
if [[ ! -f $arbre/.complet ]]; then
    mkdir -p "$cache"
    exec {verrou}>"$arbre.verrou"
    flock "$verrou"
fi
if [[ ! -f $arbre/.complet ]]; then
    echo "Making the Debian 13 tree for the Windows and web builds in $arbre (once)" >&2
    "${sudo[@]}" rm -rf "$arbre"
    debut=$(date +%s)
    "${sudo[@]}" debootstrap --variant=minbase --include="$(printf '%s,' "${paquets[@]}")" \
        "$suite" "$arbre" "$miroir" >"$cache/debian13-$cle.log" 2>&1 ||
        { tail -30 "$cache/debian13-$cle.log" >&2; exit 1; }
    # The suite's security updates, and its sources for Qt's.
    "${sudo[@]}" tee "$arbre/etc/apt/sources.list" >/dev/null <<EOF
deb $miroir $suite main
deb $miroir $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
deb-src $miroir $suite main
deb-src $miroir $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
    dans_arbre 0:0 bash -c 'export DEBIAN_FRONTEND=noninteractive && apt-get update -q && apt-get -y -q dist-upgrade &&
        apt-get clean' >>"$cache/debian13-$cle.log" 2>&1 || { tail -30 "$cache/debian13-$cle.log" >&2; exit 1; }
    "${sudo[@]}" touch "$arbre/.complet"
    echo "Debian 13 tree made in $(($(date +%s) - debut)) s" >&2
fi

[[ -z ${verrou:-} ]] || exec {verrou}>&-
dans_arbre "$(id -u):$(id -g)" "$@"
