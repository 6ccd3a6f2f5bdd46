#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the unit tests on
# the headless backend, the real backend under Xvfb, and each fuzz target for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# JOBS caps the build and test jobs on a shared machine.
jobs=${JOBS:-$(nproc)}
bash "$root/scripts/install-deps.sh" --tests

build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"

xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [ -f "$root/fuzz/run_fuzzers.sh" ]; then
  fuzz_build="$root/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVRA_BUILD_FUZZ=ON -DTOVRA_BUILD_TESTS=OFF -DTOVRA_BUILD_BENCH=OFF
  cmake --build "$fuzz_build" -j "$jobs" --target fuzzers
  bash "$root/fuzz/run_fuzzers.sh" "$fuzz_build" "${FUZZ_SECONDS:-30}"
fi
