#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the generated data set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTOVRA_BUILD_TESTS=OFF -DTOVRA_BUILD_BENCH=OFF
cmake --build "$root/build" --target tovraaaaaaak dataset
cd "$root/build/run"
exec ./tovraaaaaaak
