#!/usr/bin/env bash
# Installs the Debian packages that the project needs and this machine lacks.
# Usage: dependances.sh GROUP...   (construction, tests, paquet, windows, publication, tableur)
set -euo pipefail

declare -A groupes=(
    [construction]="cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n fonts-liberation2 libgtest-dev libbenchmark-dev"
    [tests]="xvfb xdotool xclip imagemagick procps clang libclang-rt-dev clang-format clang-tidy dbus-daemon at-spi2-core python3-pyatspi"
    [paquet]="dpkg-dev file desktop-file-utils appstream lintian binutils man-db"
    [publication]="minisign openssl"
    [tableur]="libreoffice-calc-nogui python3 xvfb xdotool xclip"
    [windows]="qt6-base-dev-tools libgtest-dev dpkg-dev g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis zip unzip osslsigncode openssl xvfb xdotool xclip imagemagick fonts-liberation2"
)

paquets=()
for groupe in "$@"; do
    [[ -n ${groupes[$groupe]+x} ]] || { echo "unknown group: $groupe" >&2; exit 2; }
    for paquet in ${groupes[$groupe]}; do
        if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed'; then
            paquets+=("$paquet")
        fi
    done
done
[[ ${#paquets[@]} -eq 0 ]] && exit 0

echo "Installing: ${paquets[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "run as root, or install sudo, to get: ${paquets[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${paquets[@]}"
