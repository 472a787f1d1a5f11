# Thin wrapper over CMake: set-up, both engine builds, tests, the runner.
JOBS ?= $(shell nproc)
NATIVE := build/native
WASM := build/wasm
SANITIZE := build/sanitize
FUZZ := build/fuzz
FUZZ_SOURCES = engine/fuzz/formula_fuzz.cpp \
  $(filter-out %/scene_names.cpp,$(wildcard engine/core/formula/*.cpp)) \
  engine/core/json/number_format.cpp engine/core/json/parse.cpp engine/core/support/translate.cpp
NODE_TEST_FILES = $(shell find engine -path '*/tests/wasm/*.test.mjs' | sort)
PAGE_TEST_FILES = $(sort $(wildcard page/tests/*.test.js))
SERVE_PORT ?= 8000

.PHONY: all setup native wasm sanitize page serve test test-native test-sanitize test-wasm test-page run bench bench-setup bench-page fuzz fuzz-scene fuzz-short clean

all: native wasm

setup:
	@scripts/setup.sh

$(WASM)/CMakeCache.txt:
	cmake -S . -B $(WASM) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-wasi.cmake

# Configured every time: the shell bundles build/page, whose file names
# change with its content.
native: page
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(NATIVE) -j $(JOBS)

wasm: $(WASM)/CMakeCache.txt
	cmake --build $(WASM) -j $(JOBS)

# The engine and its tests with address and undefined-behaviour checks, built
# by clang, which compiles them in about two thirds of g++'s time.
$(SANITIZE)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE) -DLAB_SANITIZE=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14

sanitize: $(SANITIZE)/CMakeCache.txt
	cmake --build $(SANITIZE) -j $(JOBS) --target engine_tests

# The page as served: hashed script, styles, engine and translations in build/page.
page: wasm
	node scripts/build_page.mjs

# For a plain browser; commands of the desktop shell report that they are unavailable.
serve: page
	node scripts/serve_page.mjs build/page $(SERVE_PORT)

test: setup
	$(MAKE) native wasm sanitize
	$(MAKE) test-native test-sanitize test-wasm test-page fuzz-short

test-native:
	ctest --test-dir $(NATIVE) --output-on-failure -j $(JOBS)

test-sanitize:
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

test-wasm:
	node --test $(NODE_TEST_FILES)

test-page: page
	node --test --test-concurrency=1 $(PAGE_TEST_FILES)

run: setup
	@shell/run.sh --display-only
	$(MAKE) native
	@shell/run.sh $(NATIVE)/shell/tessary content/scenes/falling-ball.psim

# The physics libraries the stepping benchmark compares with, from npm.
bench-setup:
	cd bench && npm ci --no-audit --no-fund

bench: setup bench-setup
	$(MAKE) native wasm
	cmake --build $(NATIVE) -j $(JOBS) --target benchmarks
	cmake --build $(WASM) -j $(JOBS) --target benchmarks
	bench/run.sh

# Frames per second and engine time per frame of the 100-box pyramid and 200 circles in Chromium.
bench-page: page
	node bench/page_frames.mjs
	node bench/graph_cards.mjs
	node bench/page_dragging.mjs

# The formula fuzz target: clang's libFuzzer with address and undefined-
# behaviour checks, built apart from the engine (its operator new stays out).
# One object per source, so that its sources compile in parallel.
fuzz:
	$(MAKE) -j $(JOBS) $(FUZZ)/formula_fuzz

FORMULA_FUZZ_OBJECTS = $(patsubst %.cpp,$(FUZZ)/formula_obj/%.o,$(FUZZ_SOURCES))
FORMULA_FUZZ_FLAGS = -std=c++20 -g -O1 -fno-exceptions -ffp-contract=off \
  -fsanitize=address,undefined -fno-sanitize-recover=all \
  -DJSON_HAS_FILESYSTEM=0 -DJSON_HAS_EXPERIMENTAL_FILESYSTEM=0 -Iengine

$(FUZZ)/formula_fuzz: $(FORMULA_FUZZ_OBJECTS)
	clang++-14 $(FORMULA_FUZZ_FLAGS) -fsanitize=fuzzer $^ -o $@

$(FUZZ)/formula_obj/%.o: %.cpp
	@mkdir -p $(@D)
	clang++-14 $(FORMULA_FUZZ_FLAGS) -fsanitize=fuzzer-no-link -MMD -MP -c $< -o $@

-include $(FORMULA_FUZZ_OBJECTS:.o=.d)

# The scene fuzz target: whole documents through the engine and Box2D, all
# built with the same checks (and Box2D's asserts on). The engine's own
# operator new stays out so that the sanitizer's allocator sees every block.
# One object per source so that `make -j` builds it in parallel.
SCENE_FUZZ_SOURCES = engine/fuzz/scene_fuzz.cpp \
  $(filter-out %/lab/exports/initialize.cpp %/support/new_delete.cpp, \
    $(shell find engine -name '*.cpp' -not -path '*/tests/*' -not -path '*/fuzz/*' | sort)) \
  $(filter-out %/common/b2_settings.cpp,$(shell find build/box2d/src -name '*.cpp' 2>/dev/null | sort))
SCENE_FUZZ_OBJECTS = $(patsubst %.cpp,$(FUZZ)/obj/%.o,$(SCENE_FUZZ_SOURCES))
SCENE_FUZZ_FLAGS = -std=c++20 -g -O1 -fno-exceptions -ffp-contract=off -fno-fast-math \
  -fsanitize=address,undefined -fno-sanitize-recover=all \
  -DJSON_HAS_FILESYSTEM=0 -DJSON_HAS_EXPERIMENTAL_FILESYSTEM=0 \
  -Iengine -isystem build/box2d/include -Ibuild/box2d/src

$(FUZZ)/scene_fuzz: $(SCENE_FUZZ_OBJECTS)
	clang++-14 $(SCENE_FUZZ_FLAGS) -fsanitize=fuzzer $^ -o $@

$(FUZZ)/obj/%.o: %.cpp
	@mkdir -p $(@D)
	clang++-14 $(SCENE_FUZZ_FLAGS) -fsanitize=fuzzer-no-link -w -MMD -MP -c $< -o $@

-include $(SCENE_FUZZ_OBJECTS:.o=.d)

# A few seconds of fuzzing; FUZZ_SECONDS runs longer. New inputs go to
# corpora under build/fuzz, never to the seeds. `make test` runs only the
# formula target: building the scene target takes minutes of compiling,
# and its reproducers run in the engine tests anyway.
FUZZ_SECONDS ?= 5
fuzz-short: fuzz
	@mkdir -p $(FUZZ)/corpus
	$(FUZZ)/formula_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=512 \
	  -dict=engine/fuzz/formula.dict $(FUZZ)/corpus engine/fuzz/seeds

fuzz-scene: $(FUZZ)/scene_fuzz
	@mkdir -p $(FUZZ)/scene_corpus
	$(FUZZ)/scene_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	  -dict=engine/fuzz/scene.dict $(FUZZ)/scene_corpus engine/fuzz/scene_seeds

clean:
	rm -rf $(NATIVE) $(WASM) $(SANITIZE)
