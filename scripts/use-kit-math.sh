#!/usr/bin/env bash
# Points the game's calls of the C library's sin, cos, atan2 and pow at the kit's
# (platform/kit_math.h), which give the same bits on every machine, and includes that header where
# they are now called. Run it after bringing in code that calls the C library's; where every call
# is already the kit's it changes nothing. KitMathTest.GameCodeCallsNoTranscendentalOfTheCLibrary
# fails while a call to any C library transcendental is left in the game's code.
# The tests that work out what the game computes follow it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Every folder of the game's code and of its tests; the kit (platform/) and the archive reader
# keep the C library, and so do the kit's tests.
existing=()
for family in core game objects enemies bosses events background menus app; do
  for folder in "src/$family" "tests/$family"; do
    [ -d "$folder" ] && existing+=("$folder")
  done
done

# Files that call the C library's, and files that call the kit's without its header (a merge
# can keep a renamed call and drop the include).
mapfile -t files < <({
  grep -rlE '\bstd::(sin|cos|atan2|pow)\(' "${existing[@]}" --include='*.cpp' --include='*.h'
  grep -rlE '\bKit(Sin|Cos|Atan2|Pow)\(' "${existing[@]}" --include='*.cpp' --include='*.h' |
    xargs -r grep -L '^#include "platform/kit_math.h"'
} | sort -u || true)
for file in "${files[@]}"; do
  sed -i -E 's/\bstd::sin\(/KitSin(/g; s/\bstd::cos\(/KitCos(/g; s/\bstd::atan2\(/KitAtan2(/g;
             s/\bstd::pow\(/KitPow(/g' "$file"
  if ! grep -q '^#include "platform/kit_math.h"' "$file"; then
    # After the last project include; clang-format puts it in its place within that block.
    last=$({ grep -n '^#include "' "$file" || true; } | tail -n 1 | cut -d: -f1)
    if [ -n "$last" ]; then
      sed -i "${last}a #include \"platform/kit_math.h\"" "$file"
    else
      # Only system includes: a block of its own after them.
      last=$(grep -n '^#include <' "$file" | tail -n 1 | cut -d: -f1)
      awk -v at="$last" '{ print } NR == at { print ""; print "#include \"platform/kit_math.h\"" }' \
        "$file" > "$file.kit-math" && mv "$file.kit-math" "$file"
    fi
  fi
  clang-format -i "$file"
  echo "kit maths: $file"
done
