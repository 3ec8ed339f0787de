#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
jobs=${BUILD_JOBS:-$(nproc)}
# -l holds back new compile jobs while a shared machine is already saturated.
cmake --build "$build_dir" -j"$jobs" -- -l"$(nproc)"
