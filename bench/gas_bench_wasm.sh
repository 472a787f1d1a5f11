#!/bin/sh
# Builds bench/gas_bench.cpp as a WASI command against the wasm engine
# library (make wasm first) and runs it under node's WASI.
set -e
cd "$(dirname "$0")/.."
out=build/wasm/gas_bench.wasm
clang++-14 --target=wasm32-wasi -std=c++20 -O2 -fno-exceptions -ffp-contract=off -DLAB_WASI_BENCH \
  -DJSON_HAS_FILESYSTEM=0 -DJSON_HAS_EXPERIMENTAL_FILESYSTEM=0 -Iengine \
  bench/gas_bench.cpp build/wasm/engine/libengine.a -o "$out"
node --no-warnings bench/run_wasi.mjs "$out"
