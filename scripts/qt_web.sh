#!/usr/bin/env bash
# Builds Qt 6 for WebAssembly, once, from Debian's own Qt source with Debian's
# emscripten, into a cache outside the clone keyed by the Qt version, the
# compiler and every option below. Prints the folder of that Qt. Runs in the
# Debian 13 tree, whose Qt host tools are the source's version.
# Usage: debian13.sh qt_web.sh   (IMPEDANCES_CACHE overrides ~/.cache/impedances-ligne)
set -euo pipefail

projet=$(cd "$(dirname "$0")/.." && pwd)
cache=${IMPEDANCES_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/impedances-ligne}
jobs=${JOBS:-$(nproc)}
# Qt's check of the compiler's version reads it from here.
export EMSDK=/usr/share/emscripten

# Static and single-threaded: the page needs no special server headers. Only
# what the program uses; the wasm platform plugin needs OpenGL (WebGL). A
# unity build: one file per batch of sources, a fifth less to compile.
# WebAssembly's own exceptions: with emscripten's others, every call that
# may throw goes out to JavaScript and back.
options=(
    -release -static -optimize-size -unity-build -no-feature-thread -feature-wasm-exceptions
    -nomake tests -nomake examples
    -no-dbus -no-icu -no-zstd -no-libjpeg
    -qt-zlib -no-pcre -qt-libpng -qt-harfbuzz -qt-freetype
    -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-xml
    -no-feature-concurrent -no-feature-printsupport -no-feature-testlib -no-feature-tabletevent
    -no-feature-calendarwidget -no-feature-colordialog -no-feature-fontdialog
    -no-feature-mdiarea -no-feature-lcdnumber -no-feature-dial -no-feature-wizard
    -no-feature-undoview -no-feature-keysequenceedit -no-feature-splashscreen
    # What a page downloads: none of the widgets, views, formats and writers
    # that the window does not have.
    -no-feature-pdf -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-movie -no-feature-gif -no-feature-ico -no-feature-imageformat_bmp -no-feature-imageformat_ppm
    -no-feature-graphicsview -no-feature-itemviews -no-feature-spinbox
    -no-feature-tabwidget -no-feature-toolbox -no-feature-dockwidget -no-feature-mainwindow
    -no-feature-splitter -no-feature-fontcombobox -no-feature-textbrowser -no-feature-filedialog
    -no-feature-inputdialog -no-feature-progressdialog -no-feature-errormessage -no-feature-style-stylesheet
    # Nor HTML nor CSS read: the window's texts are plain, its copies write
    # their HTML themselves.
    -no-feature-texthtmlparser -no-feature-cssparser
    # Nor the MIME database, nor calendars other than the Gregorian.
    -no-feature-mimetype -no-feature-hijricalendar -no-feature-islamiccivilcalendar -no-feature-jalalicalendar
    # Nor time zones, dates read from text, undo stacks and models, nor the
    # help and status tips, the XBM images, the fast SHA-3. (Without its
    # painting of 16 bits a channel, Qt 6.8 drops the first letter of the
    # labels' lines.)
    -no-feature-timezone -no-feature-datetimeparser
    -no-feature-undocommand -no-feature-undostack -no-feature-undogroup
    -no-feature-standarditemmodel -no-feature-stringlistmodel -no-feature-proxymodel
    -no-feature-sortfilterproxymodel -no-feature-identityproxymodel -no-feature-transposeproxymodel
    -no-feature-concatenatetablesproxymodel -no-feature-completer -no-feature-fscompleter
    -no-feature-filesystemmodel -no-feature-filesystemwatcher -no-feature-syntaxhighlighter
    -no-feature-whatsthis -no-feature-statustip -no-feature-sizegrip -no-feature-rubberband
    -no-feature-imageformat_xbm -no-feature-image_heuristic_mask
    -no-feature-image_text -no-feature-sha3-fast -no-feature-commandlineparser
    -no-feature-desktopservices -no-feature-systemtrayicon -no-feature-sessionmanager
    -no-feature-graphicsframecapture
    # Nor regular expressions (PCRE2), tab bars, nor settings kept on disk.
    -no-feature-regularexpression -no-feature-tabbar -no-feature-settings
    # Nor its messages to the console, which no user of the page reads.
    -D QT_NO_WARNING_OUTPUT -D QT_NO_INFO_OUTPUT -D QT_NO_DEBUG_OUTPUT
)

# What the page needs of Qt's web platform, beyond Debian's source: a series
# of patches, applied in the order of its file, each mending one thing.
correctifs=$projet/packaging/web/qt
mapfile -t serie < <(grep -v '^#' "$correctifs/series")

source=$("$projet/scripts/source_qt.sh")
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
# Qt's fonts of last resort, cut down to what the program's own do not draw,
# beside that Qt: the program fetches them after its first paint.
secours=$projet/packaging/web/polices_de_secours.py
decoupe=$projet/packaging/web/decoupe_police.py
# The locale tables without the names of dates and languages the page never
# writes.
locales=$projet/packaging/web/locale_sans_noms.py
liberation=/usr/share/fonts/truetype/liberation
cle=$(printf '%s\n' "$version" "${options[@]}" "$(emcc --version | head -1)" |
    cat - "${serie[@]/#/$correctifs/}" "$secours" "$decoupe" "$locales" $liberation/Liberation{Sans,Mono}-Regular.ttf |
    sha256sum | cut -c1-12)
prefixe=$cache/web-qt-${version%%+*}-$cle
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

echo "Building Qt $version for WebAssembly into $prefixe (once)" >&2
travail=$cache/travail-web-$cle
rm -rf "$travail" "$prefixe"
mkdir -p "$travail"
(
    cd "$travail"
    # The shared source stays as Debian has it: patch breaks the links of the
    # files it changes.
    cp -al "$source" qt
    for correctif in "${serie[@]}"; do
        patch -s -d qt -p1 --no-backup-if-mismatch <"$correctifs/$correctif"
    done
    python3 "$locales" qt
    mkdir construction && cd construction
    debut=$(date +%s)
    ../qt/configure -prefix "$prefixe" "${options[@]}" -platform wasm-emscripten -qt-host-path /usr -- \
        -G Ninja -DCMAKE_TOOLCHAIN_FILE=$EMSDK/cmake/Modules/Platform/Emscripten.cmake \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        >configure.log 2>&1 || { tail -50 configure.log; exit 1; }
    cmake --build . --parallel "$jobs" >build.log 2>&1 || { tail -50 build.log; exit 1; }
    cmake --install . >install.log 2>&1 || { tail -50 install.log; exit 1; }
    mkdir "$prefixe/polices-de-secours"
    python3 "$secours" ../qt/src/3rdparty/wasm $liberation "$prefixe/polices-de-secours"
    echo "Qt built in $(($(date +%s) - debut)) s" >&2
)
rm -rf "$travail"
touch "$prefixe/.complet"
echo "$prefixe"
