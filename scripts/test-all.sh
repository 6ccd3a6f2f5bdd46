#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the unit tests on
# the headless backend, the real backend under Xvfb, one replay played by three builds, and each
# fuzz target for a bounded time.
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

# One replay, three builds: the replay checker built with clang and at -O0 must play the
# recordings of the build above to the very hashes it printed. Small trees: the checker only.
replay_start=$SECONDS
replay_options=(-G Ninja -DTOVRA_BUILD_TESTS=OFF -DTOVRA_BUILD_BENCH=OFF)
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-replay-clang" "${replay_options[@]}" \
  -DCMAKE_BUILD_TYPE=Release
cmake -S "$root" -B "$root/build-replay-O0" "${replay_options[@]}" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
for tree in "$root/build-replay-clang" "$root/build-replay-O0"; do
  cmake --build "$tree" -j "$jobs" --target replaycheck
done
sh "$root/tools/replaycheck/compare_replays.sh" "$build/run" \
  "$build/tools/replaycheck/replaycheck" \
  "$root/build-replay-clang/tools/replaycheck/replaycheck" \
  "$root/build-replay-O0/tools/replaycheck/replaycheck"
echo "replays compared across builds in $((SECONDS - replay_start)) s"

if [ -f "$root/fuzz/run_fuzzers.sh" ]; then
  fuzz_build="$root/build-fuzz"
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVRA_BUILD_FUZZ=ON -DTOVRA_BUILD_TESTS=OFF -DTOVRA_BUILD_BENCH=OFF
  cmake --build "$fuzz_build" -j "$jobs" --target fuzzers
  bash "$root/fuzz/run_fuzzers.sh" "$fuzz_build" "${FUZZ_SECONDS:-30}"
fi
