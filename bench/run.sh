#!/usr/bin/env bash
# Runs every benchmark script; each prints its figures side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
node bench/scene_codec.mjs 2>&1 | grep -v ExperimentalWarning | grep -v 'trace-warnings'
echo "gas, default container at 1x, per frame (native, then wasm):"
build/native/bench/gas_bench --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_'
node --no-warnings bench/run_wasi.mjs build/wasm/bench/gas_bench.wasm
echo "circuit, 40 reactive parts, per frame (native, then wasm):"
build/native/bench/circuit_bench --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_'
node --no-warnings bench/run_wasi.mjs build/wasm/bench/circuit_bench.wasm
echo "optics, white lamp among five glass polygons, per trace (native, then wasm):"
build/native/bench/optics_bench --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_'
node --no-warnings bench/run_wasi.mjs build/wasm/bench/optics_bench.wasm
echo "ripple tank, default grid at 1x, per frame: lab_step(2), lab_tank read-out, one tank step (native, then wasm):"
build/native/bench/waves_bench --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_'
node --no-warnings bench/run_wasi.mjs build/wasm/bench/waves_bench.wasm
node --no-warnings bench/formula.mjs
node --no-warnings bench/stepping.mjs
node --no-warnings bench/frame_readouts.mjs
node --no-warnings bench/forces.mjs
node --no-warnings bench/analysis.mjs
node --no-warnings bench/liquid.mjs
node --no-warnings bench/drawing_snapping.mjs
node --no-warnings bench/mcp_round_trip.mjs
node --no-warnings bench/long_run_memory.mjs
node --no-warnings bench/scene_building.mjs
node --no-warnings bench/scene_editing.mjs
