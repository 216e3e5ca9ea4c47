#!/usr/bin/env bash
# Installs what is missing, builds the programs as users run them (optimised, with debug
# information, in build-run/ or $KORVAN_BUILD_DIR) and starts the main program on its demo setup:
# a demo program folder (under that build folder, or $KORVAN_HOME when set) with the NOAA chart,
# a route and settings for a ship in Chesapeake Bay, fed by the sensor simulator. Arguments pass
# through to the main program. When the main program ends, the simulator is stopped too.
#
#   tools/run.sh [--no-demo] [arguments of Kestrava]
#
# --no-demo starts the main program on the user's own program folder ($KORVAN_HOME, else the
# programs' own folder) without the simulator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVAN_BUILD_DIR:-$root/build-run}
demo=1
if [ "${1:-}" = "--no-demo" ]; then
  demo=0
  shift
fi

"$root/tools/install-deps.sh"
export CCACHE_BASEDIR="$root"
# Builds of one tree in another folder (a fresh clone, a worktree) share the cache.
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KORVAN_BUILD_TYPE:-RelWithDebInfo} \
  -DKORVAN_BENCHMARKS=OFF ${KORVAN_CMAKE_ARGS:-}
cmake --build "$build" -j "${KORVAN_JOBS:-$(nproc)}" --target Kestrava sensorsim demosetup

if [ "$demo" = 0 ]; then
  exec "$build/bin/Kestrava" "$@"
fi

home=${KORVAN_HOME:-$build/demo-home}
"$build/bin/demosetup" "$home" "$root/demo"
export KORVAN_HOME="$home"

simulator=
stop() {
  if [ -n "$simulator" ]; then
    kill "$simulator" 2>/dev/null || true
    wait "$simulator" 2>/dev/null || true
    simulator=
  fi
}
trap stop EXIT
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM

"$build/bin/sensorsim" --port "$home/sensorsim.tty" --route "$home/Routes/Chesapeake Bay.rtz" \
  --water "$home/DemoWater.png" --report "$home/sensorsim.report" &
simulator=$!
for _ in $(seq 50); do [ -e "$home/sensorsim.tty" ] && break; sleep 0.1; done

# The main program runs as a child (not exec'd), so that its end stops the simulator.
"$build/bin/Kestrava" "$@" &
main=$!
trap 'kill -TERM "$main" 2>/dev/null || true' INT TERM
status=0
while kill -0 "$main" 2>/dev/null; do
  status=0
  wait "$main" || status=$?
done
stop
exit "$status"
