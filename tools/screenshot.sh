#!/usr/bin/env bash
# Makes the README's screenshot docs/kestrava.png: runs the demo (tools/run.sh) on a virtual X
# display (Xvfb, 1600x1200), lets own ship and the traffic run for a while and grabs the screen.
#
#   tools/screenshot.sh [seconds to run before the picture, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The build the demo runs on (tools/run.sh): optimised, with debug information.
build=${KORVAN_BUILD_DIR:-$root/build-run}
export KORVAN_BUILD_TYPE=${KORVAN_BUILD_TYPE:-RelWithDebInfo}
seconds=${1:-60}

"$root/tools/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$KORVAN_BUILD_TYPE" -DKORVAN_BENCHMARKS=OFF ${KORVAN_CMAKE_ARGS:-}
cmake --build "$build" -j "${KORVAN_JOBS:-$(nproc)}" --target Kestrava sensorsim demosetup screengrab

mkdir -p "$root/docs"
export KORVAN_BUILD_DIR="$build" ROOT="$root" BUILD="$build" SECONDS_BEFORE="$seconds"
xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" bash -c '
  set -u
  "$ROOT/tools/run.sh" /NOSPLASH >"$BUILD/screenshot-run.log" 2>&1 &
  demo=$!
  sleep "$SECONDS_BEFORE"
  status=0
  "$BUILD/bin/screengrab" "$ROOT/docs/kestrava.png" || status=$?
  kill -TERM "$demo" 2>/dev/null || true
  wait "$demo" || true
  exit "$status"'
echo "$root/docs/kestrava.png"
