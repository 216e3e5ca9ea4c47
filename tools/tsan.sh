#!/usr/bin/env bash
# ThreadSanitizer over the navigation tools, whose route controller composes its status
# sentence on the periodic output thread while the main thread feeds it: builds the test
# programs of the "navtools" label (and what they link) with -fsanitize=thread in a build folder
# of their own, and runs them there, in a network namespace with only loopback in it. A data race
# ends the test program that met it (halt_on_error) with the two stacks.
#
#   tools/tsan.sh [ctest arguments...]      e.g. tools/tsan.sh -R navtools_acr_test
#
# KORVAN_BUILD_DIR names another build folder (default build-tsan), KORVAN_JOBS the parallel
# jobs (default all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVAN_BUILD_DIR:-$root/build-tsan}
jobs=${KORVAN_JOBS:-$(nproc)}
label='^navtools$'

"$root/tools/install-deps.sh"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_TSAN=ON \
  -DKORVAN_BENCHMARKS=OFF -DKORVAN_ONLY=navtools
# Only the label's test programs: each is registered under its own target's name.
mapfile -t programs < <(cd "$build" && ctest -N -L "$label" | sed -n 's/^ *Test *#[0-9]*: *//p')
if [ "${#programs[@]}" = 0 ]; then
  echo "tools/tsan.sh: no test program carries the label $label" >&2
  exit 1
fi
cmake --build "$build" -j "$jobs" --target "${programs[@]}"

cd "$build"
in_own_network=(unshare -n)
if [ "$(id -u)" != 0 ]; then
  in_own_network=(unshare -rn)
fi
if ! "${in_own_network[@]}" true 2>/dev/null; then
  echo "tools/tsan.sh: the tests need a network namespace of their own (${in_own_network[*]}), and this" \
    "machine refuses to make one; nothing was run" >&2
  exit 1
fi
# Qt's own libraries are not instrumented: tools/tsan.supp says what that makes TSan report.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tools/tsan.supp ${TSAN_OPTIONS:-}"
"${in_own_network[@]}" sh -c 'ip link set lo up && exec "$@"' sh \
  ctest --output-on-failure -j "$jobs" -L "$label" "$@"
