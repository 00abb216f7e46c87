#!/usr/bin/env bash
# Builds Qt 6 and GoogleTest for 64-bit Windows, once, from Debian's own Qt
# source, into a cache outside the clone keyed by the Qt version, the
# compiler and every option below. Prints the folder that holds both. Runs in
# the Debian 13 tree, whose Qt host tools are the source's version.
# Usage: debian13.sh qt_windows.sh   (IMPEDANCES_CACHE overrides ~/.cache/impedances-ligne)
set -euo pipefail

projet=$(cd "$(dirname "$0")/.." && pwd)
chaine=$projet/packaging/windows/mingw-w64-x86_64.cmake
cache=${IMPEDANCES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/impedances-ligne}
jobs=${JOBS:-$(nproc)}

# Only what the program and its tests use, as one file per batch of sources
# (a unity build, a fifth less to compile). Debian's source lacks wintab, hence
# no tablet events. Direct2D stays: DirectWrite, which cannot be turned off,
# needs it to compile; its paint engine's plugin is left out.
options=(
    -release -shared -unity-build -nomake tests -nomake examples
    -no-dbus -no-opengl -no-icu -no-zstd -no-libjpeg -no-feature-direct2d1_1
    -qt-zlib -qt-pcre -qt-libpng -qt-harfbuzz -qt-freetype
    -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-xml
    -no-feature-concurrent -no-feature-printsupport -no-feature-tabletevent
    -no-feature-directwrite3
    -no-feature-calendarwidget -no-feature-colordialog -no-feature-fontdialog
    -no-feature-mdiarea -no-feature-lcdnumber -no-feature-dial -no-feature-wizard
    -no-feature-undoview -no-feature-keysequenceedit -no-feature-splashscreen
    -no-feature-pdf -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    # Nor the widgets and formats that neither the window nor its tests have.
    # The Windows styles use graphics view (for shadows), item views, combo
    # and spin boxes, tab widgets, tool bars (so main windows), dock widgets,
    # the input dialog and style sheets: those stay.
    -no-feature-movie -no-feature-gif -no-feature-ico -no-feature-imageformat_bmp -no-feature-imageformat_ppm
    -no-feature-toolbox -no-feature-splitter -no-feature-fontcombobox -no-feature-textbrowser
    -no-feature-filedialog -no-feature-progressdialog -no-feature-errormessage
)

source=$("$projet/scripts/source_qt.sh")
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)

cle=$(printf '%s\n' "$version" "${options[@]}" "$(x86_64-w64-mingw32-g++-posix --version | head -1)" |
    cat - "$chaine" | sha256sum | cut -c1-12)
prefixe=$cache/windows-qt-${version%%+*}-$cle
if [[ -f $prefixe/.complet ]]; then
    echo "$prefixe"
    exit 0
fi

# One build at a time: a second caller (CI builds it ahead, in the
# background) waits for the first, then finds it done.
exec {verrou}>"$prefixe.verrou"
flock "$verrou"
if [[ -f $prefixe/.complet ]]; then
    echo "$prefixe"
    exit 0
fi

echo "Building Qt $version for Windows into $prefixe (once)" >&2
travail=$cache/travail-$cle
rm -rf "$travail" "$prefixe"
mkdir -p "$travail"
(
    cd "$travail"
    mkdir construction && cd construction
    debut=$(date +%s)
    "$source/configure" -prefix "$prefixe/qt" "${options[@]}" -qt-host-path /usr -xplatform win32-g++ -- \
        -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        >configure.log 2>&1 || { tail -50 configure.log; exit 1; }
    cmake --build . --parallel "$jobs" >build.log 2>&1 || { tail -50 build.log; exit 1; }
    cmake --install . --strip >install.log 2>&1 || { tail -50 install.log; exit 1; }
    echo "Qt built in $(($(date +%s) - debut)) s" >&2

    cmake -S /usr/src/googletest -B gtest -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefixe/gtest" -Dgtest_disable_pthreads=OFF \
        >gtest.log 2>&1 && cmake --build gtest --parallel "$jobs" >>gtest.log 2>&1 &&
        cmake --install gtest >>gtest.log 2>&1 || { tail -50 gtest.log; exit 1; }
)
rm -rf "$travail"
touch "$prefixe/.complet"
echo "$prefixe"
