# Thin wrapper over CMake: set-up, both engine builds, tests, the runner.
JOBS ?= $(shell nproc)
NATIVE := build/native
WASM := build/wasm
NODE_TEST_FILES = $(shell find engine -path '*/tests/wasm/*.test.mjs' | sort)

.PHONY: all setup native wasm test test-native test-wasm run bench bench-setup clean

all: native wasm

setup:
	@scripts/setup.sh

$(NATIVE)/CMakeCache.txt:
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release

$(WASM)/CMakeCache.txt:
	cmake -S . -B $(WASM) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake

native: $(NATIVE)/CMakeCache.txt
	cmake --build $(NATIVE) -j $(JOBS)

wasm: $(WASM)/CMakeCache.txt
	cmake --build $(WASM) -j $(JOBS)

test: setup
	$(MAKE) native wasm
	$(MAKE) test-native test-wasm

test-native:
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)

test-wasm:
	node --test $(NODE_TEST_FILES)

# The desktop application over the built page, on the sample scene.
RUN_PAGE_DIR ?= $(CURDIR)/build/page
run: setup
	@shell/run.sh --display-only
	$(MAKE) wasm
	@if $(MAKE) -n page >/dev/null 2>&1; then $(MAKE) page; fi
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release -DTESSARY_PAGE_DIR=$(RUN_PAGE_DIR)
	cmake --build $(NATIVE) -j $(JOBS)
	@shell/run.sh $(NATIVE)/shell/tessary content/scenes/falling-ball.psim

# The physics libraries the stepping benchmark compares with, from npm.
bench-setup:
	cd bench && npm ci --no-audit --no-fund

bench: setup bench-setup
	$(MAKE) native wasm
	bench/run.sh

clean:
	rm -rf $(NATIVE) $(WASM)
