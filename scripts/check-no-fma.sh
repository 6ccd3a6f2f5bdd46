#!/usr/bin/env bash
# Fails when the game library of a build holds a fused multiply-add: a fused result differs from
# the separate multiply and add in the last bits, so such a build plays a replay as another game.
# Give it a build tree made for a CPU with FMA (-march=x86-64-v3), where a compiler would use
# them; it refuses a tree whose code shows no AVX at all, as that proves nothing.
#   check-no-fma.sh <build tree>
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <build tree>" >&2
  exit 2
fi
tree=$1
# The game's own code and the kit under it (the headless kit holds the shared kit code).
libraries=("$tree/libgame.a" "$tree/libkit_headless.a")
for library in "${libraries[@]}"; do
  if [ ! -f "$library" ]; then
    echo "check-no-fma: $library is missing: build the replaycheck target first" >&2
    exit 2
  fi
done

listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
objdump -d --no-show-raw-insn "${libraries[@]}" > "$listing"
# AVX scalar arithmetic: the tree was built for a CPU that has FMA as well.
if ! grep -qE '\bv(add|mul|sub|div)sd\b' "$listing"; then
  echo "check-no-fma: no AVX code in $tree: not a build for an FMA target" >&2
  exit 2
fi
# vfmadd..., vfmsub..., vfnmadd..., vfnmsub..., vfmaddsub..., vfmsubadd... (FMA3 and FMA4).
fused=$(grep -cE '\bvfn?m(add|sub)' "$listing" || true)
if [ "$fused" -ne 0 ]; then
  echo "check-no-fma: $fused fused multiply-add instructions in $tree:" >&2
  awk '/^[^ \t].*>:$/ { fn = $2 } /\tvfn?m(add|sub)/ { print fn; }' "$listing" | sort | uniq -c >&2
  exit 1
fi
echo "check-no-fma: no fused multiply-add in the game library of $tree"
