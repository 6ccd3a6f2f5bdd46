#!/bin/sh
# Runs every fuzz target of a build for a given time each, from a small seed corpus, and fails
# when one of them finds a crash (the input is kept in <build-dir>/fuzz/artifacts). FUZZ_JOBS
# targets run at a time (2 by default).
#   fuzz/run_fuzzers.sh <build-dir> <seconds>
set -eu

if [ $# -ne 2 ]; then
    echo "usage: $0 <build-dir> <seconds>" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"

# Seeds for the archive reader: a small folder packed in every version, stored and compressed,
# and with the other keys.
packer="$build/tools/packer/packer"
seeds="$work/seeds/archive_fuzz"
mkdir -p "$work/tree/Img/Sub" "$seeds"
printf 'first line\r\nsecond line\r\n' > "$work/tree/ReadMe.TXT"
: > "$work/tree/Empty.bin"
i=0
while [ $i -lt 12 ]; do
    printf 'img/Enemy/Zako%02d.png,%d,4,32,32,0\r\n' $i $((i % 3)) >> "$work/tree/Img/Table.csv"
    i=$((i + 1))
done
printf '\211PNG\r\n\032\n\000\000\000\rIHDR' > "$work/tree/Img/Sub/x.png"
for version in 0 1 2 3 4 5 6; do
    "$packer" --quiet --version "$version" "$work/tree" "$seeds/v$version.vorn"
    "$packer" --quiet --store --version "$version" "$work/tree" "$seeds/v${version}s.vorn"
done
"$packer" --quiet --fallback-key "$work/tree" "$seeds/fallback.vorn"
"$packer" --quiet --no-key --version 4 "$work/tree" "$seeds/nokey.vorn"
"$packer" --quiet --codepage 1200 "$work/tree" "$seeds/utf16.vorn"

# The targets of the game's own files write valid files of their own kind as seeds, made by the
# game code, when TOVRA_FUZZ_SEED_DIR names a folder (the archive target ignores it and, with
# -runs=0, does nothing).
for target in "$build"/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    TOVRA_FUZZ_SEED_DIR="$work/seeds/$name" "$target" -runs=0 < /dev/null > /dev/null 2>&1 || true
done

# Two targets at a time (FUZZ_JOBS): each is one process on one core for its time.
jobs=${FUZZ_JOBS:-2}
fuzz_one() {
    target=$1
    name=$(basename "$target")
    corpus="$work/corpus/$name"
    mkdir -p "$corpus" "$work/seeds/$name"
    [ -d "$source_dir/fuzz/corpus/$name" ] && cp -r "$source_dir/fuzz/corpus/$name/." "$corpus/"
    if "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$name-" "$corpus" "$work/seeds/$name" \
        < /dev/null > "$work/$name.log" 2>&1; then
        echo passed > "$work/$name.result"
    else
        echo failed > "$work/$name.result"
    fi
}

found=0
running=0
for target in "$build"/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    found=1
    echo "== $(basename "$target"): $seconds s"
    fuzz_one "$target" &
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait
if [ $found -eq 0 ]; then
    echo "no fuzz targets in $build/fuzz (configure with -DTOVRA_BUILD_FUZZ=ON)" >&2
    exit 2
fi

status=0
for target in "$build"/fuzz/*_fuzz; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    if [ "$(cat "$work/$name.result" 2>/dev/null)" = passed ]; then
        grep -E "stat::number_of_executed_units|stat::new_units_added" "$work/$name.log" || true
        echo "== $name: no crash"
    else
        tail -n 60 "$work/$name.log"
        echo "== $name: FAILED (inputs in $artifacts)"
        status=1
    fi
done
exit $status
