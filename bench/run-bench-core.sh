#!/bin/sh
# Builds the project-file, publishing and large-pages benchmarks in a Release tree without
# sanitizers and runs them. Usage: bench/run-bench-core.sh [work directory] [runs]
set -e
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build/pbench"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQAZVEL_SANITIZE=OFF \
      -DQAZVEL_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j6 --target bench_core_projectfiles bench_core_publish \
      bench_core_largepages templates
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build_dir/bin/bench_core_projectfiles" "$@"
"$build_dir/bin/bench_core_publish" "$@"
"$build_dir/bin/bench_core_largepages" "$@"
