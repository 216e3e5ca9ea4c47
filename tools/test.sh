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
# The tests run in a network namespace of their own with only loopback in it, so that nothing
# they send can leave the machine (the network guard of the test programs refuses it besides):
# as root a plain one, else one inside a user namespace of this user's.
in_own_network=(unshare -n)
if [ "$(id -u)" != 0 ]; then
  in_own_network=(unshare -rn)
fi
if ! "${in_own_network[@]}" true 2>/dev/null; then
  echo "tools/test.sh: the tests need a network namespace of their own (${in_own_network[*]}), and this" \
    "machine refuses to make one; nothing was run" >&2
  exit 1
fi
"${in_own_network[@]}" sh -c 'ip link set lo up && exec "$@"' sh \
  ctest --output-on-failure -j "$jobs" "$@"
