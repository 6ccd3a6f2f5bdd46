#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the unit tests on
# the headless backend, the real backend under Xvfb, the replay checker's recordings played by
# other builds, and each fuzz target for a bounded time.
#
# Every stage runs even when an earlier one failed, so that one broken test does not hide what
# the replays and the fuzzers would have said; a stage whose build failed is counted as failed.
# The end lists the stages that failed, and the exit status is non-zero if any did.
# TOVRA_SANITIZE=1 adds the tests under AddressSanitizer and UndefinedBehaviorSanitizer (at the
# end), TOVRA_REPLAY_AARCH64=1 a replay checker for 64-bit ARM: CI leaves both out for time.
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
# run_tests <tree>: the unit and program tests of a tree. -noreset: the server stays up between
# tests; by default it resets whenever its last client leaves, and turns away the next test's
# window while it does. The replay comparison below records the checker's games and plays them
# with this build's checker and four others: the test that does the same with this build's alone
# is left to it.
run_tests() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$1" --output-on-failure -j "$jobs" \
    -E '^ReplayCheck\.RecordingsPlayBackToTheSameHashes$'
}
if [ "$main_built" -eq 1 ]; then
  stage tests run_tests "$build"
else
  not_run tests "the build failed"
fi

# ---- one replay, several builds and machines ----
# The replay checker built otherwise must play the recordings of the build above to the very
# hashes it printed: with clang, at -O0 and for a CPU with FMA (x86-64-v3), and this build's
# checker with the C library's maths for a CPU without FMA. Small trees: the checker only, on
# precompiled standard headers, without the program and its SDL backend. TOVRA_REPLAY_AARCH64=1
# adds a checker cross-built for 64-bit ARM and played under emulation on the arm64 loader and
# libraries, as an arm64 machine runs it; it installs the cross tools and the arm64 libraries
# first, and CI leaves it out for time.
replay_options=(-G Ninja -DTOVRA_BUILD_TESTS=OFF -DTOVRA_BUILD_BENCH=OFF -DTOVRA_BUILD_PROGRAM=OFF
  -DTOVRA_PRECOMPILE_STD_HEADERS=ON)
replay_checkers=()
# The checker trees whose game library the state lists are checked against (below).
listed_trees=()
# replay_tree <tree> <CC> <CXX> <cmake options...>: configures and builds one checker tree.
replay_tree() {
  local tree="$root/$1" cc=$2 cxx=$3
  shift 3
  CC=$cc CXX=$cxx cmake -S "$root" -B "$tree" "${replay_options[@]}" "$@" &&
    cmake --build "$tree" -j "$jobs" --target replaycheck
}
# replay_build <tree> <CC> <CXX> <cmake options...>: a checker tree whose checker plays here.
replay_build() {
  replay_tree "$@" && replay_checkers+=("$root/$1/tools/replaycheck/replaycheck")
}
# wrap_checker <folder> <command...>: a replaycheck in the folder that runs the command with the
# checker's arguments added.
wrap_checker() {
  local folder="$root/$1"
  shift
  mkdir -p "$folder" &&
    { echo '#!/bin/sh'; echo "exec $(printf '%q ' "$@")\"\$@\""; } > "$folder/replaycheck" &&
    chmod +x "$folder/replaycheck" &&
    replay_checkers+=("$folder/replaycheck")
}
v3_built=0
build_replay_checkers() {
  local status=0
  replay_build build-replay-clang clang clang++ -DCMAKE_BUILD_TYPE=Release &&
    listed_trees+=(build-replay-clang) || status=1
  replay_build build-replay-O0 cc c++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 && listed_trees+=(build-replay-O0) ||
    status=1
  replay_build build-replay-v3 cc c++ -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-march=x86-64-v3 -DCMAKE_C_FLAGS=-march=x86-64-v3 && v3_built=1 || status=1
  wrap_checker build-replay-glibc-nofma env GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA \
    "$build/tools/replaycheck/replaycheck" || status=1
  if [ "${TOVRA_REPLAY_AARCH64:-0}" = 1 ]; then
    { bash "$root/scripts/install-deps.sh" --aarch64 &&
      replay_tree build-replay-aarch64 cc c++ -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" &&
      wrap_checker build-replay-aarch64/emulated qemu-aarch64 -L / \
        "$root/build-replay-aarch64/tools/replaycheck/replaycheck"; } || status=1
  fi
  return "$status"
}
compare_replays() {
  TOVRA_REPLAY_JOBS="$jobs" sh "$root/tools/replaycheck/compare_replays.sh" "$build/run" \
    "$build/tools/replaycheck/replaycheck" "${replay_checkers[@]}"
}
# Not in a subshell: the builds that succeed are what the comparison plays with.
stage "replay builds" build_replay_checkers
# No compiler may fuse a multiply with an add where the CPU offers it.
if [ "$v3_built" -eq 1 ]; then
  stage "no FMA" bash "$root/scripts/check-no-fma.sh" "$root/build-replay-v3"
else
  not_run "no FMA" "the x86-64-v3 checker build failed"
fi
if [ "$main_built" -eq 1 ] && [ "${#replay_checkers[@]}" -gt 0 ]; then
  stage "replay comparison" compare_replays
else
  not_run "replay comparison" "the main build or every checker build failed"
fi

# ---- the state lists in the trees built otherwise ----
# The state hash's lists name every writable global of the game library, also as clang and -O0
# build it: a function's static that the optimiser folds away elsewhere, a form llvm-nm alone
# prints. The main build's test reads each checker tree's symbol table, listed by that tree's nm.
# The layouts the lists are set beside come from the sources alone, the same for every tree, and
# the tests above checked them.
check_lists_in() {
  local tree="$root/$1"
  cmake --build "$tree" --target game_symbols &&
    TOVRA_GAME_SYMBOLS="$tree/game_symbols.txt" ctest --test-dir "$build" --output-on-failure \
      --no-tests=error -R '^StateHashFieldsTest\.TheListsNameEveryWritableGlobalOfTheGameLibrary$'
}
check_lists() {
  local status=0 tree
  for tree in "${listed_trees[@]}"; do
    echo "--- $tree"
    check_lists_in "$tree" || status=1
  done
  if [ "${#listed_trees[@]}" -lt 2 ]; then
    echo "the clang or the -O0 checker tree did not build: its lists are not checked"
    status=1
  fi
  return "$status"
}
if [ "$main_built" -eq 1 ] && [ "${#listed_trees[@]}" -gt 0 ]; then
  stage "state lists" check_lists
else
  not_run "state lists" "the main build or both the clang and -O0 checker builds failed"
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

# ---- the tests under AddressSanitizer and UndefinedBehaviorSanitizer ----
# TOVRA_SANITIZE=1 builds the game, its tools and its tests instrumented (gcc, -O1) and runs the
# unit and program tests there, as the tests stage does; CI leaves it out for time. Leaks are not
# looked for: the program tests would fail on what SDL and the GL driver never free (SDL's D-Bus
# connection and thread storage, the driver's own).
sanitized_build="$root/build-sanitize"
sanitize_flags="-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer \
-fno-sanitize-recover=undefined"
build_sanitized() {
  CC=gcc CXX=g++ cmake -S "$root" -B "$sanitized_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="$sanitize_flags" -DCMAKE_C_FLAGS_DEBUG="$sanitize_flags" \
    -DTOVRA_BUILD_BENCH=OFF &&
    cmake --build "$sanitized_build" -j "$jobs"
}
if [ "${TOVRA_SANITIZE:-0}" = 1 ]; then
  # The data-set builder and the packer run instrumented in the build too.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
  if stage "sanitizer build" build_sanitized; then
    stage "sanitizer tests" run_tests "$sanitized_build"
  else
    not_run "sanitizer tests" "the sanitizer build failed"
  fi
fi

echo
if [ "${#failed[@]}" -eq 0 ]; then
  echo "test-all: every stage passed"
  exit 0
fi
echo "test-all: failed stages: $(printf '%s; ' "${failed[@]}" | sed 's/; $//')"
exit 1
