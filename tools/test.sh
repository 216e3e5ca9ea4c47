#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
# Usage: tools/test.sh [ctest arguments...]     e.g. tools/test.sh -L core
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVAN_BUILD_DIR:-$root/build}

"$root/tools/install-deps.sh"
export CCACHE_BASEDIR="$root"
# Debug builds of one tree in another folder (a fresh clone, a worktree) share the cache.
export CCACHE_NOHASHDIR=1
jobs=${KORVAN_JOBS:-$(nproc)}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KORVAN_BUILD_TYPE:-Debug} ${KORVAN_CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
