#!/usr/bin/env bash
# Runs every benchmark script; each prints its figures side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
node bench/scene_codec.mjs 2>&1 | grep -v ExperimentalWarning | grep -v 'trace-warnings'
node bench/stepping.mjs 2>&1 | grep -v ExperimentalWarning | grep -v 'trace-warnings'
