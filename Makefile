# The project's commands: run the demonstration game, test, benchmark, fuzz, measure on a desktop.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# The tests, benchmarks and examples switched on or off together; make run and make test share build/.
ALL_PARTS = -DVANTEL_BUILD_TESTS=ON -DVANTEL_BUILD_BENCHMARKS=ON -DVANTEL_BUILD_EXAMPLES=ON
DEMO_ONLY = -DVANTEL_BUILD_TESTS=OFF -DVANTEL_BUILD_BENCHMARKS=OFF -DVANTEL_BUILD_EXAMPLES=OFF
# The project's own test runs make warnings errors; a user's build does not.
WERROR = -DVANTEL_WERROR=ON
# The library, the demo and the headless tests with no SDL at all.
NO_SDL = -DVANTEL_WITH_SDL=OFF -DVANTEL_BUILD_TESTS=ON -DVANTEL_BUILD_BENCHMARKS=OFF -DVANTEL_BUILD_EXAMPLES=OFF

.PHONY: deps deps-run build run test test-plain test-portable test-asan bench fuzz measure clean
.PHONY: test-no-sdl deps-web web web-pages test-web

deps:
	@scripts/install-deps.sh test

deps-run:
	@scripts/install-deps.sh run

deps-web:
	@scripts/install-deps.sh web

# The game as a page in build-web/: GAME=demo (the default) or buttons. SDL2, FreeType, libpng, zlib and giflib
# are built for the browser once per machine, into the user's cache folder. emcc's optimizer needs Node.js to
# find Debian's acorn, which lives where Node.js does not look by itself.
GAME ?= demo
WEB_TARGET_demo = vantel-demo
WEB_TARGET_buttons = vantel-example-buttons
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_CONFIGURE = prefix=$$($(WEB_ENV) scripts/web-libs.sh) && $(WEB_ENV) emcmake cmake -S . -B build-web \
	-DCMAKE_BUILD_TYPE=Release -DVANTEL_BUILD_TESTS=OFF -DVANTEL_BUILD_BENCHMARKS=OFF -DVANTEL_BUILD_EXAMPLES=ON \
	-DVANTEL_INSTALL=OFF -DCMAKE_FIND_ROOT_PATH=$$prefix -DCMAKE_PREFIX_PATH=$$prefix $(WERROR) $(CMAKE_FLAGS)
web: deps-web
	@test -n "$(WEB_TARGET_$(GAME))" || { echo "GAME is demo or buttons"; exit 2; }
	$(WEB_CONFIGURE)
	$(WEB_ENV) cmake --build build-web -j $(JOBS) --target $(WEB_TARGET_$(GAME))

# Every page the browser tests and the benchmark play: the demo, the button board, and the tests' games of
# sound and of the joystick; and the check of the build's fill and compare loops, which runs under Node.js.
WEB_PAGES = vantel-demo vantel-example-buttons vantel-web-sound-clock vantel-web-joystick vantel-web-memory-runs
web-pages: deps-web
	$(WEB_CONFIGURE)
	$(WEB_ENV) cmake --build build-web -j $(JOBS) --target $(WEB_PAGES)

# The native build, told where the pages are, adds the browser tests (labelled browser) to its own.
WEB_BUILD = -DVANTEL_WEB_BUILD=$(CURDIR)/build-web

# The browser tests alone: the pages in headless Chromium against the native game on the headless host and the
# golden pictures; make test runs them with the rest.
test-web: deps web-pages
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(ALL_PARTS) $(WERROR) $(WEB_BUILD) $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS) -L browser

# Only the demonstration game and the library it links.
build: deps-run
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(DEMO_ONLY) -DVANTEL_WERROR=OFF $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target vantel-demo

run: build
	./build/vantel-demo

test: deps test-plain test-portable test-asan
test: test-no-sdl

test-plain: web-pages
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(ALL_PARTS) $(WERROR) $(WEB_BUILD) $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)

# The plain C++ loops alone, as a processor without x86 vectors runs them: the library and the tests of the loops.
PORTABLE_TESTS = host_row_kernels_test host_present_test host_vector_level_test test-dsound test-sound test-gdi-dib
test-portable:
	cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTEL_PORTABLE_KERNELS=ON -DVANTEL_BUILD_TESTS=ON \
		-DVANTEL_BUILD_BENCHMARKS=OFF -DVANTEL_BUILD_EXAMPLES=OFF $(WERROR) $(CMAKE_FLAGS)
	cmake --build build-portable -j $(JOBS) --target $(PORTABLE_TESTS)
	cd build-portable && ctest --output-on-failure -j $(JOBS) -R '^($(subst $(eval) ,|,$(PORTABLE_TESTS)))$$'

test-asan:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTEL_SANITIZE=ON -DVANTEL_BUILD_BENCHMARKS=OFF $(WERROR) $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# Its tests include the demo played headless and the check that the library needs no SDL symbol.
test-no-sdl:
	cmake -S . -B build-no-sdl -DCMAKE_BUILD_TYPE=RelWithDebInfo $(NO_SDL) $(WERROR) $(CMAKE_FLAGS)
	cmake --build build-no-sdl -j $(JOBS)
	cd build-no-sdl && ctest --output-on-failure -j $(JOBS)

bench: deps web-pages
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTEL_BUILD_TESTS=OFF $(WEB_BUILD) $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS)
	cd build-bench && ./bench/vantel-bench --benchmark_repetitions=15 --benchmark_min_time=0.2 \
		--benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DVANTEL_FUZZ=ON -DVANTEL_BUILD_BENCHMARKS=OFF -DVANTEL_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	@# New inputs go to build-fuzz/found-<name>, so the committed seed corpus stays as it is.
	@for f in build-fuzz/fuzz/fuzz-*; do name=$$(basename $$f | sed 's/^fuzz-//'); echo "== $$name"; \
		mkdir -p build-fuzz/found-$$name; $$f -max_total_time=60 build-fuzz/found-$$name fuzz/corpus/$$name || exit 1; done

# The demo under Xvfb at 1920 x 1080: CPU running and minimised, the spacing of presents, the restore.
measure: build
	python3 scripts/measure_desktop.py build

clean:
	rm -rf build build-asan build-bench build-fuzz build-portable build-no-sdl
