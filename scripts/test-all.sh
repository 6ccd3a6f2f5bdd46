#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the unit tests on
# the headless backend, the real backend under Xvfb, the replay checker's recordings played by
# other builds, and each fuzz target for a bounded time.
#
# Every stage runs even when an earlier one failed, so that one broken test does not hide what
# the replays and the fuzzers would have said; a stage whose build failed is counted as failed.
# The end lists the stages that failed, and the exit status is non-zero if any did.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# JOBS caps the build and test jobs on a shared machine.
jobs=${JOBS:-$(nproc)}
build="$root/build-test"
fuzz_build="$root/build-fuzz"

# The CPU seconds of every finished child of this script so far, the grandchildren included.
cpu_seconds() {
  local fields
  read -r -a fields < "/proc/$$/stat"
  echo $(((fields[15] + fields[16]) / $(getconf CLK_TCK)))
}

failed=()
# stage <name> <command...>: runs the command as one stage, timed, and records its result.
stage() {
  local name=$1
  shift
  echo "=== $name"
  local status=0 started=$SECONDS cpu
  cpu=$(cpu_seconds)
  "$@" || status=$?
  local took="$((SECONDS - started)) s, $(($(cpu_seconds) - cpu)) CPU-s"
  if [ "$status" -eq 0 ]; then
    echo "=== $name: passed ($took)"
  else
    echo "=== $name: FAILED (status $status; $took)"
    failed+=("$name")
  fi
  return "$status"
}
# not_run <name> <reason>: a stage that cannot run is a failed stage, not a skipped one.
not_run() {
  echo "=== $1: FAILED (not run: $2)"
  failed+=("$1")
}

# ---- install and the main build ----
stage install bash "$root/scripts/install-deps.sh" --tests

configure_main() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
}
build_main() {
  configure_main && cmake --build "$build" -j "$jobs"
}
main_built=0
stage build build_main && main_built=1

# ---- the tests ----
run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
}
if [ "$main_built" -eq 1 ]; then
  stage tests run_tests
else
  not_run tests "the build failed"
fi

# ---- one replay, several builds ----
# The replay checker built otherwise must play the recordings of the build above to the very
# hashes it printed. Small trees: the checker only, on precompiled standard headers.
replay_options=(-G Ninja -DTOVRA_BUILD_TESTS=OFF -DTOVRA_BUILD_BENCH=OFF
  -DTOVRA_PRECOMPILE_STD_HEADERS=ON)
replay_checkers=()
# replay_build <tree> <CC> <CXX> <cmake options...>: configures and builds one checker tree.
replay_build() {
  local tree="$root/$1" cc=$2 cxx=$3
  shift 3
  CC=$cc CXX=$cxx cmake -S "$root" -B "$tree" "${replay_options[@]}" "$@" &&
    cmake --build "$tree" -j "$jobs" --target replaycheck &&
    replay_checkers+=("$tree/tools/replaycheck/replaycheck")
}
build_replay_checkers() {
  local status=0
  replay_build build-replay-clang clang clang++ -DCMAKE_BUILD_TYPE=Release || status=1
  replay_build build-replay-O0 cc c++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 || status=1
  return "$status"
}
compare_replays() {
  sh "$root/tools/replaycheck/compare_replays.sh" "$build/run" \
    "$build/tools/replaycheck/replaycheck" "${replay_checkers[@]}"
}
# Not in a subshell: the builds that succeed are what the comparison plays with.
stage "replay builds" build_replay_checkers
if [ "$main_built" -eq 1 ] && [ "${#replay_checkers[@]}" -gt 0 ]; then
  stage "replay comparison" compare_replays
else
  not_run "replay comparison" "the main build or every checker build failed"
fi

# ---- fuzzing ----
build_fuzzers() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRA_BUILD_FUZZ=ON -DTOVRA_BUILD_TESTS=OFF \
    -DTOVRA_BUILD_BENCH=OFF -DTOVRA_PRECOMPILE_STD_HEADERS=ON &&
    cmake --build "$fuzz_build" -j "$jobs" --target fuzzers
}
if stage "fuzz build" build_fuzzers; then
  stage fuzz env FUZZ_JOBS="${FUZZ_JOBS:-$jobs}" \
    bash "$root/fuzz/run_fuzzers.sh" "$fuzz_build" "${FUZZ_SECONDS:-30}"
else
  not_run fuzz "the fuzz build failed"
fi

echo
if [ "${#failed[@]}" -eq 0 ]; then
  echo "test-all: every stage passed"
  exit 0
fi
echo "test-all: failed stages: $(printf '%s; ' "${failed[@]}" | sed 's/; $//')"
exit 1
