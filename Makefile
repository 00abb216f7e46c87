# One word for a newcomer: `make run` starts the program, `make test` runs
# every test. Each installs what the machine lacks, then configures and builds.

# What a release's files are dated by: the last commit's date, also in the
# release tarball, which has no .git.
DATE_SOURCE := $(shell scripts/date_source.sh)

VERSION := $(shell sed -n 's/^project.impedances-ligne VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
DEFAULT := build/default

.PHONY: run test build capture bench fuzz walk exhaustive sanitize lint format package package-arm64 arm64-test plain windows \
        windows-test web web-run web-test bench-web release clean deps-run deps-test deps-package deps-arm64 deps-arbre \
        deps-release

# The program as it ships (the package's build: no bounds checks, no test
# libraries).
run: deps-run
	cmake --preset paquet
	cmake --build --preset paquet --target impedances-ligne
	./build/paquet/window/impedances-ligne

test: deps-test build
	ctest --preset default -j $(JOBS)

build: deps-test
	cmake --preset default
	cmake --build --preset default

# The README's picture of the window after a run, made again by the
# end-to-end test, which holds the committed one to the window as it is.
capture: build
	ctest --preset default -R '^bout_en_bout$$' >/dev/null || true
	mkdir -p docs
	cp build/default/artefacts/fenetre.png docs/fenetre.png

# Rows per second of whole runs, and peak memory beside the text's size, built
# as the program ships.
bench: deps-test
	cmake --preset banc
	cmake --build --preset banc
	./build/banc/bench/bench_calcul --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	if [ -n "$$DISPLAY" ]; then ./build/banc/bench/bench_fenetre; \
	else xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ./build/banc/bench/bench_fenetre; fi

# Every finite float through both number patterns and the reading, against
# the model; EVERY=n checks every n-th bit pattern only.
EVERY ?= 1
exhaustive: deps-test build
	./$(DEFAULT)/tests/exhaustif $(EVERY) $(JOBS)

# Every test built with AddressSanitizer and UndefinedBehaviorSanitizer; then
# which leak suppressions each test used, so that a stale one shows.
sanitize: deps-test
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize -j $(JOBS) --output-junit suppressions.xml
	tests/suppressions_lsan.sh build/sanitize/suppressions.xml

# Each fuzz target for FUZZ_SECONDS, from the committed seeds, against the
# independent model in fuzz/modele.cpp; texts up to 40 000 bytes. Then the
# results box against its model for as long, and against a bare box for a
# tenth of it: from fixed seeds, so that a commit's result is its own, or
# with FRESH=1 from new ones (a failure prints the seed that re-runs it).
FRESH ?=
PREMIERE = $(if $(FRESH),$(shell date +%s),4)
fuzz: deps-test build
	cmake --preset fuzz
	cmake --build --preset fuzz
	for cible in lire_nombre calculer; do \
	    corpus=$$(mktemp -d) && cp fuzz/graines/$$cible/* "$$corpus"/ && \
	    ./build/fuzz/fuzz/$${cible}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 -max_len=40000 \
	        -artifact_prefix=build/fuzz/ "$$corpus" || exit 1; rm -rf "$$corpus"; \
	done
	QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 VUES_PREMIERE=$(PREMIERE) VUES_SEQUENCES=$$(( $(FUZZ_SECONDS) * 4 )) \
	    VUES_ETAPES=100 ./$(DEFAULT)/tests/window/vues_test
	QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
	    SEQUENCES_GRAINES="$$(seq $(PREMIERE) $$(( $(PREMIERE) + $(FUZZ_SECONDS) / 10 - 1 )))" \
	    ./$(DEFAULT)/tests/window/sequences_test commeUneBoiteSimple

# The results box against a bare box from every seed of WALK_SEEDS, each
# table, JOBS walks at once; prints the seeds that fail, and how.
WALK_SEEDS ?= $(shell seq 1 200)
walk: deps-test build
	@printf '%s\n' $(WALK_SEEDS) | xargs -P $(JOBS) -I{} sh -c 'QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
	    SEQUENCES_GRAINE={} ./$(DEFAULT)/tests/window/sequences_test commeUneBoiteSimple >/dev/null 2>&1 || \
	    QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 SEQUENCES_GRAINE={} \
	    ./$(DEFAULT)/tests/window/sequences_test commeUneBoiteSimple 2>&1 | grep -A1 "^FAIL" || true' | tee build/walk.txt
	@echo "$$(grep -c '^FAIL' build/walk.txt) walks of $(words $(WALK_SEEDS)) seeds × 3 tables differ"; \
	    ! grep -q '^FAIL' build/walk.txt

# The Debian package, in build/paquet: the same bytes from the same commit.
package: export SOURCE_DATE_EPOCH = $(DATE_SOURCE)
package: deps-package
	cmake --preset paquet
	cmake --build --preset paquet
	umask 022 && cpack --preset paquet # the .deb's members take their mode from it
	@ls build/paquet/*.deb

# The arm64 Debian package (Raspberry Pi OS, Debian arm64), in
# build/paquet-arm64, cross-built against Debian's multiarch Qt.
package-arm64: export SOURCE_DATE_EPOCH = $(DATE_SOURCE)
package-arm64: deps-arm64 deps-package
	cmake --preset paquet-arm64
	cmake --build --preset paquet-arm64
	umask 022 && cpack --preset paquet-arm64
	@ls build/paquet-arm64/*.deb

# The arm64 build's tests under qemu-user, and its core beside the amd64
# core's: the same bytes, and no fused multiply-add.
arm64-test: deps-arm64 build
	cmake --preset arm64
	cmake --build --preset arm64
	tests/arm64/essais_arm64.sh build/arm64 $(DEFAULT)

# As a packager builds: no preset, every option at its default, warnings not
# errors, with GCC and with clang; then the tests, and an install into a
# staging folder, under the names of no one distribution.
plain: deps-test
	for compilateur in g++ clang++; do \
	    dossier=build/plain-$$compilateur && rm -rf $$dossier && \
	    CXX=$$compilateur cmake -S . -B $$dossier -DCMAKE_BUILD_TYPE=Release && \
	    cmake --build $$dossier -j $(JOBS) && \
	    ctest --test-dir $$dossier -j $(JOBS) --output-on-failure && \
	    DESTDIR=$$PWD/$$dossier/racine cmake --install $$dossier --prefix /usr && \
	    test -x $$dossier/racine/usr/bin/impedances-ligne && \
	    test -f $$dossier/racine/usr/share/doc/impedances-ligne/LICENSE && \
	    test -f $$dossier/racine/usr/share/man/man1/impedances-ligne.1 || exit 1; \
	done

# The Windows installer and zip, in build/windows, cross-built against a Qt for
# Windows that is built once into ~/.cache/impedances-ligne. Every tool of the
# Windows build and its tests comes from one Debian 13 tree, made once there.
DEBIAN13 := scripts/debian13.sh
# WITH_TESTS=OFF builds what is shipped and not its tests.
WITH_TESTS ?= ON
windows: export SOURCE_DATE_EPOCH = $(DATE_SOURCE)
windows: deps-arbre
	@[ -n "$$IMPEDANCES_CERTIFICAT" ] || echo "The Windows build is not signed: no IMPEDANCES_CERTIFICAT (BUILDING.md: Reproducible, and signed)."
	$(DEBIAN13) bash -c 'export IMPEDANCES_WINDOWS=$$(scripts/qt_windows.sh) && \
	    cmake --preset windows -DIMPEDANCES_TESTS=$(WITH_TESTS) && cmake --build --preset windows && cpack --preset windows'
	@ls build/windows/*.exe build/windows/*.zip

# The Windows build's tests under Wine, its runs against the Linux build's, the
# installer installed, used and uninstalled, the build signed with a
# throwaway certificate, and the window in Windows 10's and 11's styles.
windows-test: windows build
	$(DEBIAN13) bash -c 'racines=$$(scripts/qt_windows.sh) && \
	    tests/windows/essais_windows.sh build/windows $(DEFAULT) "$$racines" && \
	    tests/windows/installeur.sh build/windows/impedances-ligne-*-win64.exe build/windows/artefacts && \
	    tests/windows/signature.sh build/windows build/windows/artefacts && \
	    tests/windows/styles.sh build/windows "$$racines" build/windows/artefacts/styles'

# The program as a web page, in build/web: a folder of static files that any
# host can serve, and the same folder as a zip for a release; cross-built by
# emscripten against a Qt for WebAssembly that is built once into
# ~/.cache/impedances-ligne, in the same Debian 13 tree. Configured afresh
# when that Qt is another: the toolchain file is read at the first
# configuration only.
web: export SOURCE_DATE_EPOCH = $(DATE_SOURCE)
web: deps-arbre
	$(DEBIAN13) bash -c 'export IMPEDANCES_WEB=$$(scripts/qt_web.sh) EMSDK=/usr/share/emscripten && \
	    frais=--fresh && [ "$$(cat build/construction-web/qt-web 2>/dev/null)" = "$$IMPEDANCES_WEB" ] && frais=; \
	    cmake --preset web $$frais -DIMPEDANCES_TESTS=$(WITH_TESTS) && echo "$$IMPEDANCES_WEB" >build/construction-web/qt-web && \
	    cmake --build --preset web && rm -rf build/web && cmake --install build/construction-web && \
	    scripts/zipper_web.sh build/web build/impedances-ligne-$(VERSION)-web.zip'
	@ls build/web build/impedances-ligne-$(VERSION)-web.zip

# The page served on 127.0.0.1, as a static host would serve it.
PORT ?= 8000
web-run: web
	@echo "Open the address below in a browser; Ctrl+C stops the server."
	python3 scripts/servir_web.py build/web $(PORT)

# The web build's core under node beside the Linux build's, the same bytes;
# then the page driven as a user drives it: in headless Chromium in French
# and in English, on a phone and a tablet by touch, and in Debian's Firefox
# and WebKit (Safari's engine) in French; opened with no network and after a
# new release, in Chromium and Firefox.
web-test: web build
	$(DEBIAN13) bash -c 'tests/web/essais_web.sh build/construction-web $(DEFAULT) && \
	    python3 tests/web/page_test.py build/web $(DEFAULT) build/construction-web/artefacts && \
	    python3 tests/web/moteurs_test.py build/web $(DEFAULT) build/construction-web/artefacts chromium:en-US && \
	    python3 tests/web/tactile_test.py build/web build/construction-web/artefacts && \
	    python3 tests/web/hors_ligne_test.py build/web build/construction-web/artefacts chromium'
	@scripts/dependances.sh navigateurs
	tests/web/moteurs.sh build/web $(DEFAULT) build/construction-web/artefacts firefox webkit
	/usr/bin/python3 tests/web/hors_ligne_test.py build/web build/construction-web/artefacts firefox

# The web build's figures in headless Chromium beside the native program's,
# rounds interleaved; the native program runs in the same tree, against the
# same Qt as the page. Then the row-cap click in Debian's Firefox and WebKit
# beside the native program on this machine's own Qt; last, the first and
# the next visit on a phone's slow network.
bench-web: web deps-test
	cmake --preset banc
	cmake --build --preset banc --target bench_fenetre
	$(DEBIAN13) bash -c 'source tests/e2e/xvfb.sh && demarrer_xvfb build/banc/xvfb.log && \
	    python3 bench/banc_web.py build/web 7 ./build/banc/bench/bench_fenetre --clic-plafond; \
	    statut=$$?; kill $$xvfb; exit $$statut'
	@scripts/dependances.sh navigateurs
	bash -c 'source tests/e2e/xvfb.sh && demarrer_xvfb build/banc/xvfb-moteurs.log && \
	    /usr/bin/python3 bench/banc_moteurs.py build/web 5 ./build/banc/bench/bench_fenetre --clic-plafond; \
	    statut=$$?; kill $$xvfb; exit $$statut'
	$(DEBIAN13) python3 bench/banc_reseau.py build/web 3

# What a release publishes, in build/release: the .deb, the Windows installer
# and zip, the web zip, the source tarball, SHA256SUMS and, with a key, its
# signature.
release: package package-arm64 windows web deps-release
	scripts/publier.sh

SOURCES = $(shell git ls-files '*.cpp' '*.h')

lint: deps-test build
	clang-format --dry-run --Werror $(SOURCES)
	# The page's own sources need emscripten's headers, which this machine lacks.
	printf '%s\n' $(filter-out %_page.cpp,$(filter %.cpp,$(filter calculation/% window/%,$(SOURCES)))) | \
	    xargs -P $(JOBS) -n 1 clang-tidy -p $(DEFAULT) --quiet

format: deps-test
	clang-format -i $(SOURCES)

deps-run:
	@scripts/dependances.sh construction

deps-test:
	@scripts/dependances.sh construction tests paquet

deps-package:
	@scripts/dependances.sh construction paquet

deps-arm64:
	@scripts/dependances.sh construction paquet arm64

deps-arbre:
	@scripts/dependances.sh arbre

deps-release:
	@scripts/dependances.sh publication

clean:
	rm -rf build
