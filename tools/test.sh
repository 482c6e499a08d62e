#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
# Usage: tools/test.sh [build-dir] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${1:-build}
shift || true
args=("$@")
# CI treats warnings as errors.
[ "${CI:-}" = "true" ] && args+=(-DTESMAR_WERROR=ON)
cmake -S . -B "$build" -G Ninja "${args[@]}"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j2
