# The one way to build, test, run and measure Orvandel. `make test` and `make run` set up
# everything they need on a fresh Debian 12 machine.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
VERSION := $(shell grep -o -m1 'Orvandel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
BUILD ?= build
CMAKE_GEN := -G Ninja

NATIVE  := $(BUILD)/native
ASAN    := $(BUILD)/asan
TSAN    := $(BUILD)/tsan
RELEASE := $(BUILD)/release
WINDOWS := $(BUILD)/windows
FUZZ    := $(BUILD)/fuzz
PACKAGE := $(BUILD)/package
WINEPREFIX_TEST := $(abspath $(WINDOWS))/wine-test
WINEPREFIX_RUN  := $(abspath $(WINDOWS))/wine-run

.PHONY: all setup build build-native build-windows test test-native test-windows test-asan test-tsan \
        bench fuzz run screenshot screenshot-demo format clean dist test-installer \
        tool-release install uninstall deb test-package

all: build

setup:
	@scripts/setup.sh

# --- configure (only when the build tree is new) -------------------------------------------
$(NATIVE)/build.ninja:
	cmake -S . -B $(NATIVE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g"

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	  -DORV_SANITIZE=ON -DORV_BENCH=OFF

$(TSAN)/build.ninja:
	cmake -S . -B $(TSAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	  -DORV_SANITIZE_THREAD=ON -DORV_BENCH=OFF

$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

# The command-line tool as Debian packages it: optimised, linked against the shared libraries.
$(PACKAGE)/build.ninja:
	cmake -S . -B $(PACKAGE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DORV_STATIC_TOOL=OFF \
	  -DORV_BENCH=OFF

$(FUZZ)/build.ninja:
	cmake -S . -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
	  -DORV_FUZZ=ON -DORV_BENCH=OFF

$(WINDOWS)/build.ninja:
	cmake -S . -B $(WINDOWS) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DORV_WINEPREFIX=$(WINEPREFIX_TEST)

# --- build ---------------------------------------------------------------------------------
build: setup
	@$(MAKE) --no-print-directory build-native build-windows

build-native: setup $(NATIVE)/build.ninja
	cmake --build $(NATIVE) -j $(JOBS)

build-windows: setup $(WINDOWS)/build.ninja
	cmake --build $(WINDOWS) -j $(JOBS)

# --- test ----------------------------------------------------------------------------------
test: setup
	@$(MAKE) --no-print-directory build-native build-windows
	@$(MAKE) --no-print-directory run-native-tests run-windows-tests
	@$(MAKE) --no-print-directory test-fuzz-targets

test-native: build-native
	@$(MAKE) --no-print-directory run-native-tests

test-windows: build-windows
	@$(MAKE) --no-print-directory run-windows-tests

.PHONY: run-native-tests run-windows-tests
run-native-tests:
	cd $(NATIVE) && ctest -j $(JOBS) --output-on-failure

run-windows-tests:
	cd $(WINDOWS) && WINEPREFIX=$(WINEPREFIX_TEST) ../../scripts/wine-session \
	  ctest -j $(JOBS) --output-on-failure

test-asan: setup $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest -j $(JOBS) --output-on-failure

# The tests where threads meet (the worker runner, Stop in every tool, Ctrl-C in the command
# line) under ThreadSanitizer; any report fails. Without address-space randomisation, which
# this ThreadSanitizer cannot map around on newer kernels.
TSAN_FILTER := Runner.*:*Stop*:*CtrlC*:CliCommon.Interrupt*
test-tsan: setup $(TSAN)/build.ninja
	cmake --build $(TSAN) -j $(JOBS) --target orvandel_tests
	TSAN_OPTIONS="halt_on_error=1 exitcode=66" setarch $$(uname -m) -R \
	  $(TSAN)/bin/orvandel_tests --gtest_filter='$(TSAN_FILTER)'

# --- random input --------------------------------------------------------------------------
# Rounds of random clicks, keys, resizes and stops through every window for MINUTES, each with a
# fresh seed, or the one round of SEED (ACTIONS per round, 3000 unless given). Failures and their
# seeds go to MONKEY_DIR/failures.txt. A Wine prefix of its own there, so that it can run beside
# the tests and beside another run with another MONKEY_DIR.
.PHONY: monkey
MINUTES ?= 10
MONKEY_DIR ?= $(BUILD)/monkey
monkey: build-windows
	@WINEPREFIX=$(abspath $(MONKEY_DIR))/wine scripts/wine-session scripts/monkey.sh \
	  $(WINDOWS)/bin/orvandel_guitests.exe "$(MINUTES)" "$(SEED)" "$(ACTIONS)" $(MONKEY_DIR)

# --- measure -------------------------------------------------------------------------------
# BENCH_FILTER=regex runs a subset.
bench: setup $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target orvandel_bench
	$(RELEASE)/bin/orvandel_bench --benchmark_filter='$(or $(BENCH_FILTER),.)'

# --- fuzz --------------------------------------------------------------------------------
# Every libFuzzer target for FUZZ_SECONDS each (one after another; FUZZ_PARALLEL=1 runs them at
# once); fails on any finding. `make test` only replays the committed corpora.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := $(patsubst fuzz/%_fuzz.cpp,fuzz_%,$(wildcard fuzz/*_fuzz.cpp))
fuzz:
	@scripts/setup.sh fuzz
	@$(MAKE) --no-print-directory build-fuzz
	scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(if $(filter 1,$(FUZZ_PARALLEL)),parallel)

.PHONY: build-fuzz test-fuzz-targets
build-fuzz: $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)

# So that the fuzz build cannot rot between campaigns, `make test` builds the libFuzzer targets
# with clang and replays their corpora when clang and its fuzzer runtime are installed; the
# native build (g++) builds the same targets and replays the same corpora in its tests always.
test-fuzz-targets:
	@if scripts/fuzz.sh --can-build; then \
	  $(MAKE) --no-print-directory build-fuzz && scripts/fuzz.sh $(FUZZ) replay; \
	else \
	  echo "clang with libFuzzer not installed: the fuzz targets are built and replayed by g++ only"; \
	fi

# --- run -----------------------------------------------------------------------------------
run: build-windows
	@WINEPREFIX=$(WINEPREFIX_RUN) scripts/run.sh $(WINDOWS)/bin/Orvandel.exe

# The window titles carry the version of the project line in CMakeLists.txt.
VERSION := $(shell sed -n 's/.*Orvandel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# WINDOW="title" shows that window (default: the main window); KEYS="..." are xdotool keys
# typed into the main window first, to open a tool window; DPI=144 (or 120, 192...) runs it at
# that many dots per inch. The picture holds every window shown, a box over the main one too.
screenshot: build-windows
	@WINEPREFIX=$(WINEPREFIX_RUN) scripts/screenshot.sh $(WINDOWS)/bin/Orvandel.exe \
	  $(BUILD)/screenshot.png "$(or $(WINDOW),Orvandel $(VERSION))" "$(KEYS)" "$(DPI)"

# The window library's demonstration dialog (every kind of control) as build/demo.png.
screenshot-demo: build-windows
	@WINEPREFIX=$(WINEPREFIX_RUN) scripts/screenshot.sh $(WINDOWS)/bin/UiDemo.exe \
	  $(BUILD)/demo.png "Orvandel UI demo"

# --- package -------------------------------------------------------------------------------
# build/dist/Orvandel-<version>.zip and Orvandel-<version>-setup.exe from the Windows build.
dist: build-windows
	@scripts/dist.sh $(WINDOWS) $(BUILD)/dist $(VERSION)

# The installer in a fresh Wine prefix: silent install, start through the Start-menu entry,
# silent uninstall.
test-installer: dist
	@scripts/test-installer.sh $(BUILD)/dist/Orvandel-$(VERSION)-setup.exe $(BUILD)/dist/wine-installer

# --- the command-line tool on Linux ---------------------------------------------------------
# `make install PREFIX=/usr/local DESTDIR=`: the release build's tool stripped, its manual page
# and its bash completion; `make uninstall` removes them. `make deb`: build/deb/orvandel_*.deb,
# checked by lintian. `make test-package`: installs into a scratch folder and the package into
# this machine (as root), checks both, and removes the package again.
PREFIX  ?= /usr/local
DESTDIR ?=
tool-release: setup $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target orvandel orvandel_docs

install: tool-release
	@scripts/install_tool.sh $(RELEASE) "$(DESTDIR)" "$(PREFIX)"

.PHONY: tool-package
tool-package: setup $(PACKAGE)/build.ninja
	cmake --build $(PACKAGE) -j $(JOBS) --target orvandel orvandel_docs

uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/orvandel" "$(DESTDIR)$(PREFIX)/share/man/man1/orvandel.1.gz" \
	  "$(DESTDIR)$(PREFIX)/share/bash-completion/completions/orvandel"

deb: tool-package
	@scripts/setup.sh package
	@scripts/make_deb.sh $(PACKAGE) $(BUILD)/deb $(VERSION)

test-package: deb
	@scripts/test_package.sh $(BUILD)/deb/orvandel_$(VERSION)_$$(dpkg --print-architecture).deb \
	  $(BUILD)/deb/install-test

format:
	find src bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
