#!/usr/bin/env bash
# Installs the Debian packages that the project needs and this machine lacks.
# Usage: dependances.sh GROUP...   (construction, tests, paquet, arbre, arm64, publication, tableur, navigateurs)
set -euo pipefail
source "$(dirname "$0")/apt_attendu.sh"

declare -A groupes=(
    [construction]="cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n fonts-liberation2 libfast-float-dev"
    [tests]="libgtest-dev libbenchmark-dev xvfb xdotool xclip imagemagick procps clang libclang-rt-dev clang-format clang-tidy dbus-daemon at-spi2-core python3-pyatspi"
    [paquet]="dpkg-dev file desktop-file-utils appstream lintian binutils man-db"
    [publication]="minisign openssl"
    [tableur]="libreoffice-calc-nogui python3 xvfb xdotool xclip"
    # The page in Firefox and in WebKit (Safari's engine), in French.
    [navigateurs]="firefox-esr webkit2gtk-driver python3-websocket xvfb xdotool xclip locales"
    # Debian's own arm64 libraries beside the machine's (multiarch), and qemu-user for the tests.
    [arm64]="crossbuild-essential-arm64 qemu-user-static binutils-aarch64-linux-gnu qt6-base-dev:arm64 libgtest-dev:arm64 qt6-base-dev-tools dpkg-dev file python3"
    # The Windows and web builds' tools are in the tree that scripts/debian13.sh makes.
    [arbre]="debootstrap"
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
# WebKit takes the page's language from the C library's locale, which must
# exist: fr_FR.UTF-8, made where the group that needs it is asked for.
locale_francaise() {
    [[ " $* " == *" navigateurs "* ]] || return 0
    locale -a 2>/dev/null | grep -qix 'fr_FR.utf8' && return 0
    echo "Making the locale fr_FR.UTF-8"
    "${sudo[@]}" localedef -i fr_FR -c -f UTF-8 fr_FR.UTF-8
}
sudo=()
if [[ ${#paquets[@]} -eq 0 ]]; then
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    locale_francaise "$@"
    exit 0
fi

echo "Installing: ${paquets[*]}"
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "run as root, or install sudo, to get: ${paquets[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Another architecture's packages need it known to dpkg first.
for paquet in "${paquets[@]}"; do
    architecture=${paquet#*:}
    if [[ $paquet == *:* ]] && ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
        "${sudo[@]}" dpkg --add-architecture "$architecture"
    fi
done
apt_attendu "${sudo[@]}" apt-get update -q
apt_attendu "${sudo[@]}" apt-get install -y -q --no-install-recommends "${paquets[@]}"
locale_francaise "$@"
