#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the main program on its demo setup.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVAN_BUILD_DIR:-$root/build}

"$root/tools/install-deps.sh"
export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KORVAN_BUILD_TYPE:-Debug} ${KORVAN_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

if [ ! -x "$build/bin/Kestrava" ]; then
  echo "The main program Kestrava is not built yet: only the libraries and their tests exist so far." >&2
  exit 1
fi
demo="$build/demo-home"
mkdir -p "$demo"
if [ -d "$root/demo" ]; then cp -rn "$root/demo/." "$demo/"; fi
export KORVAN_HOME="$demo"
exec "$build/bin/Kestrava" "$@"
