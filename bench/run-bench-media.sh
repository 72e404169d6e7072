#!/bin/sh
# Builds the media benchmark in a Release tree without sanitizers and runs it.
# Usage: bench/run-bench-media.sh [work directory for the generated clips]
set -e
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build/bench"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQAZVEL_SANITIZE=OFF >/dev/null
cmake --build "$build_dir" -j6 --target bench_media_videoplayer
"$build_dir/bin/bench_media_videoplayer" "$@"
